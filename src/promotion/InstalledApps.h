#pragma once
// The installed-apps query of the desktop: which of the maker's games count as installed
// on this device, read from "installed_games.json" in the data folder (a JSON list of
// package names). No such file: nothing is installed. A file that cannot be read as such a
// list makes the query fail: the caller logs it and shows no installed marks.

#include <optional>
#include <set>
#include <string>

namespace korvel {

class InstalledApps {
public:
    static constexpr const char* FILE_NAME = "installed_games.json";

    // The packages of a file's text; none (with `error` set) when it is not a list of
    // package names.
    static std::optional<InstalledApps> FromText(const std::string& text, std::string& error);
    // The query for the data folder's file; none (with `error` set) when the file is broken.
    static std::optional<InstalledApps> Query(const std::string& dataFolder, std::string& error);

    bool IsInstalled(const std::string& package) const { return packages.count(package) > 0; }

private:
    std::set<std::string> packages;
};

} // namespace korvel
