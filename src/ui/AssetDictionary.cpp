/*
 * Reads the dialog list from a JSON file: LoadFile fetches the text and Parse checks the
 * document's shape, then each item by itself. An unreadable or misshapen list gives an empty
 * vector and a log line, while a bad item costs only itself. The entries carry a path but no
 * templateBuilder.
 */
#include "ui/AssetDictionary.h"

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/JsonInteger.h"
#include "log/GameLog.h"

namespace korvel {

std::string AssetDictionary::DefaultPath() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/popups.json";
}

std::vector<AssetDictionary> AssetDictionary::LoadFile(const std::string& path) {
    auto text = FileSystem::ReadText(path);
    if (!text) {
        GameLog::Error(GameLog::UI(), "Dialog list not found:", path);
        return {};
    }
    return Parse(*text, path);
}

std::vector<AssetDictionary> AssetDictionary::Parse(const std::string& json, const std::string& source) {
    std::vector<AssetDictionary> entries;
    // The false turns exceptions off, so broken JSON comes back as a discarded value that the next
    // check catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // The contains test must precede the subscript, since operator[] on this non-const object
    // would insert a null member for a missing key.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("popups") || !doc["popups"].is_array()) {
        GameLog::Error(GameLog::UI(), "Dialog list is not {\"popups\": [...]}:", source);
        return entries;
    }
    for (const auto& item : doc["popups"]) {
        if (!item.is_object() || !item.contains("assetId") || !item["assetId"].is_string() ||
            item["assetId"].get<std::string>().empty()) {
            GameLog::Error(GameLog::UI(), "Dialog entry without an assetId in", source, ":", item.dump());
            continue;
        }
        AssetDictionary entry;
        entry.assetId = item["assetId"].get<std::string>();
        if (item.contains("assetPath") && item["assetPath"].is_string())
            entry.assetPath = item["assetPath"].get<std::string>();
        // A bad poolCount is logged but the entry stays, with its default of 0; a missing one is
        // not logged.
        if (item.contains("poolCount")) {
            if (std::optional<int> count = JsonInteger::Read<int>(item["poolCount"]))
                entry.poolCount = *count;
            else
                GameLog::Error(GameLog::UI(), "Dialog entry", entry.assetId,
                               "has a poolCount that is no whole number");
        }
        if (item.contains("preload") && item["preload"].is_boolean())
            entry.preload = item["preload"].get<bool>();
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace korvel
