#pragma once
// The app configuration record (assets/gameinfo.json), read once at start-up. Only the
// fields the running code reads are here; the telemetry reads its own from `document`.

#include <string>

#include <nlohmann/json.hpp>

namespace korvel {

struct GameInfo {
    std::string PRODUCT_NAME = "Korvel";
    std::string VERSION = "0.0.0";
    // The build number: "first_version" and the update alert compare it.
    int BUNDLE_VERSION_CODE = 0;
    std::string PACKAGE_NAME;
    std::string URL_SITE;
    bool advertiseIsOn = false;
    // The game's identifiers at the advertising network, per operating system (the desktop
    // uses the Android one), and whether its SDK starts in test mode.
    std::string ADS_GAME_ID_ANDROID;
    std::string ADS_GAME_ID_IOS;
    bool ADS_TEST_MODE = false;
    // The platform's leaderboard the game posts to (its registration's identifier).
    std::string LEADERBOARD_ID;
    // The maker's page in the store (the about dialog); empty: that button only clicks.
    std::string URL_GOOGLE_PLAY_COMPANY;
    // The app store's address (scheme and host) its pages are found under.
    std::string STORE_HOST;
    // The whole record as read (an empty object when it could not be read).
    nlohmann::json document = nlohmann::json::object();

    std::string URL_PRIVACY() const { return URL_SITE + "/privacy"; }
    std::string URL_TERMS() const { return URL_SITE + "/terms"; }
    // The game's page in the app store; empty without a store host or a package.
    std::string URL_GOOGLE_PLAY_GAME() const;

    // Missing keys keep their defaults; a value of the wrong type is logged and skipped.
    static GameInfo FromJson(const nlohmann::json& document);
    // A missing or broken file is logged and gives the defaults.
    static GameInfo Load(const std::string& path = DefaultPath());
    static std::string DefaultPath();
};

} // namespace korvel
