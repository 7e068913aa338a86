#pragma once
// One of the maker's games as the app configuration lists it, and the whole list with the
// badge ids (the packages the home badge draws attention to) and this game's own entry.
// Read from the configuration record's "ourGames", "ourGamesBadges" and "STORE_HOST": a
// store address starting with "/" is put after the host, so the host stays a setting.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvel {

struct OurGameInfo {
    std::string title;    // in logs and the tap's analytics event
    std::string locKey;   // the cell's name in the string table
    std::string storeUrl; // empty: the game has no store page yet
    std::string package;  // also its badge id
    std::string icon;     // a picture under assets/

    bool operator==(const OurGameInfo&) const = default;
};

struct OurGamesConfig {
    std::vector<OurGameInfo> ourGames;
    std::vector<std::string> badges;
    std::optional<OurGameInfo> currentGame; // the entry whose package is the app's own

    // An entry that is not an object or has no package is logged and left out; a missing
    // list gives none.
    static OurGamesConfig FromJson(const nlohmann::json& document, const std::string& ownPackage);
};

} // namespace korvel
