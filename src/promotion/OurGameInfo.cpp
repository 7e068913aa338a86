/*
 * Reads the games list out of a parsed configuration document. FromJson takes the host first, then
 * goes through the entries in order, completing their store addresses and picking out the app's
 * own entry, and last copies the badge ids. A document that is not an object gives an empty
 * config, and a field of the wrong type reads as empty.
 */
#include "promotion/OurGameInfo.h"

#include "log/GameLog.h"

namespace korvel {

namespace {

std::string Field(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string StoreHost(const nlohmann::json& document) {
    auto it = document.find("STORE_HOST");
    // The trailing slashes go because the store paths joined to the host begin with one: "host//"
    // and "/game" give "host/game".
    std::string host = it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

} // namespace

OurGamesConfig OurGamesConfig::FromJson(const nlohmann::json& document, const std::string& ownPackage) {
    OurGamesConfig config;
    if (!document.is_object()) return config;
    const std::string host = StoreHost(document);
    if (auto games = document.find("ourGames"); games != document.end()) {
        if (!games->is_array()) {
            GameLog::Error(GameLog::LOADING(), "GameInfo: ourGames is not a list; no other games");
        } else {
            for (const auto& entry : *games) {
                OurGameInfo game;
                if (entry.is_object()) {
                    game = {Field(entry, "title"), Field(entry, "locKey"), Field(entry, "storeUrl"),
                            Field(entry, "package"), Field(entry, "icon")};
                }
                // An entry that is not an object leaves the package empty too, so both cases end
                // here.
                if (game.package.empty()) {
                    GameLog::Error(GameLog::LOADING(), "GameInfo: an entry of ourGames without a package is left out",
                                   entry.dump());
                    continue;
                }
                if (!game.storeUrl.empty() && game.storeUrl.front() == '/') game.storeUrl = host + game.storeUrl;
                // Copied before the move below empties the entry. The first match wins, and the
                // own game stays in the list as well.
                if (game.package == ownPackage && !config.currentGame) config.currentGame = game;
                config.ourGames.push_back(std::move(game));
            }
        }
    }
    if (auto badges = document.find("ourGamesBadges"); badges != document.end() && badges->is_array()) {
        for (const auto& id : *badges)
            if (id.is_string() && !id.get<std::string>().empty()) config.badges.push_back(id.get<std::string>());
    }
    return config;
}

} // namespace korvel
