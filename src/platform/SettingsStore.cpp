/*
 * Keeps settings in a map of typed values: the constructor fills it from the JSON file, getters
 * and setters touch memory alone, and Save turns the whole map back into a document. Setters and
 * deletions raise the dirty flag; a successful Save or an Erase lowers it. The destructor writes
 * nothing, so changes not saved by then are lost.
 */
#include "platform/SettingsStore.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/JsonInteger.h"
#include "platform/LogStream.h"

namespace korvel {

namespace {
// A store a test installed in place of the engine's; null follows the running engine.
SettingsStore* installed = nullptr;
} // namespace

SettingsStore::SettingsStore(std::string path) : path(std::move(path)) {
    Load();
}

SettingsStore::~SettingsStore() {
    // Only the installed store clears the pointer, so Current() never returns a destroyed store
    // and destroying another one leaves the installed one in place.
    if (installed == this) installed = nullptr;
}

// One source of truth: the settings are those of the running engine, so they come and go
// with it in whatever order engines are made and destroyed.
SettingsStore* SettingsStore::Current() {
    if (installed) return installed;
    Engine* engine = Engine::Current();
    return engine ? &engine->Settings() : nullptr;
}
void SettingsStore::SetCurrent(SettingsStore* store) {
    installed = store;
}

void SettingsStore::Load() {
    values.clear();
    auto text = FileSystem::ReadText(path, MAX_FILE_BYTES);
    if (!text) return;
    try {
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        for (auto& [key, value] : doc.items()) {
            // An integer that Read<int> gives no value for is not a float to the JSON library
            // either, so it falls through to the warning instead of being rounded.
            std::optional<int> whole =
                value.is_number_integer() ? JsonInteger::Read<int>(value) : std::nullopt;
            if (whole)
                values[key] = *whole;
            else if (value.is_number_float())
                values[key] = value.get<float>();
            else if (value.is_string())
                values[key] = value.get<std::string>();
            else
                LogStream::Write(LogType::Warning,
                                 "[DATA] Settings key " + key + " has an unusable value; ignored");
        }
    } catch (const std::exception& e) {
        values.clear();
        LogStream::Write(LogType::Error, "[DATA] Settings file " + path + " is corrupt (" + e.what() +
                                             "); starting with empty settings");
        std::string aside = path + ".corrupt";
        // The older copy goes first because rename does not replace an existing file on every
        // platform; only the latest corrupt file is kept.
        FileSystem::Delete(aside);
        if (std::rename(path.c_str(), aside.c_str()) != 0)
            LogStream::Write(LogType::Error, "[DATA] Could not keep the corrupt settings file aside");
    }
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto v = std::get_if<float>(&it->second)) return *v;
    // A stored 1 reads as 1.0f, while GetInt on a stored 0.5 returns def. Integers beyond 2^24 may
    // round: 16777217 becomes 16777216.
    if (auto v = std::get_if<int>(&it->second)) return static_cast<float>(*v);
    return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    dirty = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    values[key] = value;
    dirty = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    dirty = true;
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    // Erasing an absent key removes nothing and leaves the flag as it was.
    if (values.erase(key)) dirty = true;
}

void SettingsStore::DeleteAll() {
    values.clear();
    dirty = true;
}

bool SettingsStore::Erase() {
    values.clear();
    // Cleared so that a caller who saves only when dirty does not recreate the file.
    dirty = false;
    return !FileSystem::Exists(path) || FileSystem::Delete(path);
}

bool SettingsStore::Save() {
    // Starts as an object because a default document is null: with no values that would save as
    // "null", which Load rejects, instead of "{}".
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : values)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    // A failed write leaves dirty set, so the changes still count as unsaved.
    if (!FileSystem::WriteAtomic(path, doc.dump(1))) return false;
    dirty = false;
    return true;
}

} // namespace korvel
