/*
 * Turns the configuration file into a GameInfo and builds the store page address from it. Load
 * reads the text and parses it without exceptions, then FromJson copies known keys over the
 * defaults. Each failure on the way is logged and still yields a usable record.
 */
#include "startup/GameInfo.h"

#include "platform/FileSystem.h"
#include "telemetry/ConfigValue.h"
#include "log/GameLog.h"

namespace korvel {

GameInfo GameInfo::FromJson(const nlohmann::json& document) {
    GameInfo info;
    if (!document.is_object()) {
        GameLog::Error(GameLog::LOADING(), "GameInfo: not a JSON object; defaults apply");
        return info;
    }
    // Kept whole, so keys without a field here can still be read from the record.
    info.document = document;
    ReadConfigValue(document, "PRODUCT_NAME", info.PRODUCT_NAME);
    ReadConfigValue(document, "VERSION", info.VERSION);
    ReadConfigValue(document, "BUNDLE_VERSION_CODE", info.BUNDLE_VERSION_CODE);
    ReadConfigValue(document, "PACKAGE_NAME", info.PACKAGE_NAME);
    ReadConfigValue(document, "URL_SITE", info.URL_SITE);
    ReadConfigValue(document, "advertiseIsOn", info.advertiseIsOn);
    ReadConfigValue(document, "ADS_GAME_ID_ANDROID", info.ADS_GAME_ID_ANDROID);
    ReadConfigValue(document, "ADS_GAME_ID_IOS", info.ADS_GAME_ID_IOS);
    ReadConfigValue(document, "ADS_TEST_MODE", info.ADS_TEST_MODE);
    ReadConfigValue(document, "LEADERBOARD_ID", info.LEADERBOARD_ID);
    ReadConfigValue(document, "URL_GOOGLE_PLAY_COMPANY", info.URL_GOOGLE_PLAY_COMPANY);
    ReadConfigValue(document, "STORE_HOST", info.STORE_HOST);
    return info;
}

std::string GameInfo::URL_GOOGLE_PLAY_GAME() const {
    // Trailing slashes are dropped below, so a host ending in "//" still gets a single slash
    // before "store".
    if (STORE_HOST.empty() || PACKAGE_NAME.empty()) return {};
    std::string host = STORE_HOST;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/store/apps/details?id=" + PACKAGE_NAME;
}

GameInfo GameInfo::Load(const std::string& path) {
    auto text = FileSystem::ReadText(path);
    if (!text) {
        GameLog::Error(GameLog::LOADING(), "GameInfo: not found; defaults apply", path);
        return {};
    }
    // With exceptions off, malformed text parses to a discarded value, which is not an object, so
    // FromJson logs it and returns the defaults.
    return FromJson(nlohmann::json::parse(*text, nullptr, false));
}

std::string GameInfo::DefaultPath() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/gameinfo.json";
}

} // namespace korvel
