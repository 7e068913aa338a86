#include "core/UserDataIO.h"

#include <nlohmann/json.hpp>

#include "core/Base64.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "telemetry/GameLog.h"

namespace korvel {

namespace {
std::optional<std::string> TryDecode(const std::string& text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) return std::nullopt;
    if (!Base64::IsValidUtf8(*bytes)) return std::nullopt;
    return bytes;
}

// Whether the bytes now in a save file hold a readable document, checked without logging.
bool HoldsDocument(const std::string& raw) {
    if (auto text = TryDecode(raw)) return UserDataIO::IsDocument(*text);
    if (auto text = TryDecode(raw.substr(0, raw.size() - 1))) return UserDataIO::IsDocument(*text);
    return UserDataIO::IsDocument(raw);
}

// The bytes this process last wrote to each file are known to be good; checking them again
// on every save would parse the whole document once more.
std::string lastWrittenPath;
std::string lastWrittenBytes;
} // namespace

UserDataIO::UserDataIO(std::string folder, std::string file)
    : folderName(folder.empty() ? "GameData" : std::move(folder)),
      fileName(file.empty() ? "data" : std::move(file)) {
    std::string place = FileSystem::Join(FileSystem::DataFolder(), folderName);
    FileSystem::MakeFolders(place);
    // A write cut short by a crash leaves its temporary file (".data.tmp…", ".data.bak.tmp…")
    // beside the save; nothing else will ever remove it.
    for (const std::string& prefix : {"." + fileName + ".tmp", "." + fileName + ".bak.tmp"})
        for (const auto& entry : FileSystem::List(place))
            if (entry.rfind(prefix, 0) == 0) {
                GameLog::Print(GameLog::DATA(), "Removed an unfinished write", entry);
                FileSystem::Delete(FileSystem::Join(place, entry));
            }
    // Older versions kept the document in the settings store; it is dropped unread.
    if (SettingsStore* settings = SettingsStore::Current(); settings && settings->HasKey("userData"))
        settings->DeleteKey("userData");
}

std::string UserDataIO::FilePath() const {
    return FileSystem::Join(FileSystem::Join(FileSystem::DataFolder(), folderName), fileName);
}

std::string UserDataIO::DecodeContents(const std::string& raw) {
    if (auto text = TryDecode(raw)) {
        GameLog::Print(GameLog::DATA(), "Read user data success", "Base64");
        return *text;
    }
    GameLog::Error(GameLog::DATA(), "Decrypt user data threw an Exception!", "not Base64 of UTF-8 text");
    if (!raw.empty()) {
        if (auto text = TryDecode(raw.substr(0, raw.size() - 1))) {
            GameLog::Print(GameLog::DATA(), "Read user data success", "Base64");
            return *text;
        }
    }
    GameLog::Error(GameLog::DATA(), "Decrypt user data threw an Exception!", "read as plain text");
    return raw;
}

bool UserDataIO::IsDocument(const std::string& text) {
    // Checked without building the tree: the caller parses the chosen text once more anyway.
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '{') return false;
    return nlohmann::ordered_json::accept(text);
}

std::string UserDataIO::ReadPath(const std::string& path) {
    if (path.empty() || !FileSystem::Exists(path)) {
        GameLog::Print(GameLog::DATA(), "File not found");
        return "";
    }
    auto raw = FileSystem::ReadText(path);
    if (!raw || raw->empty()) {
        GameLog::Print(GameLog::DATA(), "User data empty");
        return "";
    }
    return DecodeContents(*raw);
}

bool UserDataIO::HoldsProgress(const std::string& text) {
    if (!IsDocument(text)) return false;
    auto document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return false;
    auto data = document.find("data");
    return data != document.end() && data->is_object();
}

std::string UserDataIO::ReadWithBackup(const std::string& path, const std::string& backup) {
    std::string text = ReadPath(path);
    // A main file that parses but carries no "data" object has nothing to load; the backup's
    // progress is better than letting the next save replace it.
    if (HoldsProgress(text) || !FileSystem::Exists(backup)) return text;
    std::string saved = ReadPath(backup);
    if (!HoldsProgress(saved)) return text;
    GameLog::Error(GameLog::DATA(), "Save file unreadable, using its backup", backup);
    return saved;
}

std::string UserDataIO::ReadContents() const {
    return ReadWithBackup(FilePath(), BackupPath());
}

bool UserDataIO::WritePath(const std::string& path, const std::string& data) {
    const std::string backup = path + ".bak";
    if (auto current = FileSystem::ReadText(path); current && !current->empty()) {
        bool known = path == lastWrittenPath && *current == lastWrittenBytes;
        if (known || HoldsDocument(*current)) {
            // The previous good document survives as the backup; the backup is replaced
            // atomically before the main file, so at every moment one of them is whole.
            if (!FileSystem::WriteAtomic(backup, *current))
                GameLog::Error(GameLog::DATA(), "Write user data backup failed", backup);
        } else if (!FileSystem::Exists(path + ".unreadable")) {
            GameLog::Error(GameLog::DATA(), "Save file unreadable, kept aside", path + ".unreadable");
            FileSystem::WriteAtomic(path + ".unreadable", *current);
        }
    }
    std::string encoded = Base64::Encode(data);
    if (!FileSystem::WriteAtomic(path, encoded)) {
        GameLog::Error(GameLog::DATA(), "Write user data threw an IOException!", path);
        return false;
    }
    lastWrittenPath = path;
    lastWrittenBytes = std::move(encoded);
    GameLog::Print(GameLog::DATA(), "Write user data success");
    return true;
}

bool UserDataIO::WriteContents(const std::string& data) const {
    return WritePath(FilePath(), data);
}

void UserDataIO::DeleteContents() const {
    for (const auto& path : {FilePath(), BackupPath()})
        if (FileSystem::Exists(path)) FileSystem::Delete(path);
}

void UserDataIO::KeepAside(const std::string& reason) const {
    auto current = FileSystem::ReadText(FilePath());
    if (!current || current->empty()) return;
    GameLog::Error(GameLog::DATA(), "Save file kept aside:", reason, KeptPath());
    FileSystem::WriteAtomic(KeptPath(), *current);
}

} // namespace korvel
