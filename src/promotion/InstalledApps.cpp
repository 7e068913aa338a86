/*
 * Reads the installed packages from a JSON file in the data folder: Query finds and reads it,
 * FromText checks and collects the entries.
 */
#include "promotion/InstalledApps.h"

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"

namespace korvel {

std::optional<InstalledApps> InstalledApps::FromText(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        error = "not a JSON list of packages";
        return std::nullopt;
    }
    InstalledApps apps;
    for (const auto& item : list) {
        if (!item.is_string() || item.get<std::string>().empty()) {
            // One bad entry rejects the whole list: ["a.b", 5] gives no result and the error "not
            // a package name: 5".
            error = "not a package name: " + item.dump();
            return std::nullopt;
        }
        apps.packages.insert(item.get<std::string>());
    }
    return apps;
}

std::optional<InstalledApps> InstalledApps::Query(const std::string& dataFolder, std::string& error) {
    const std::string path = FileSystem::Join(dataFolder, FILE_NAME);
    // A missing file is no failure: it means an empty list.
    if (!FileSystem::Exists(path)) return InstalledApps{};
    auto text = FileSystem::ReadText(path, 1024 * 1024);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto apps = FromText(*text, error);
    if (!apps) error = path + ": " + error;
    return apps;
}

} // namespace korvel
