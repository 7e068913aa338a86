/*
 * Fills the game's descriptive fields from a JSON file, keeping the default for whatever cannot be
 * read, from the whole file down to one field.
 */
#include "core/GameInfo.h"

#include "platform/FileSystem.h"
#include "telemetry/GameLog.h"

namespace korvel {

namespace {
// A missing key is skipped silently, a wrong type is logged. The conversion throws before the
// assignment, so the target keeps its earlier value in both cases.
template <class T> void Read(const nlohmann::json& document, const char* key, T& target) {
    auto it = document.find(key);
    if (it == document.end()) return;
    try {
        target = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        GameLog::Error(GameLog::LOADING(), "GameInfo:", key, "has the wrong type; default kept");
    }
}
} // namespace

GameInfo GameInfo::FromJson(const nlohmann::json& document) {
    GameInfo info;
    if (!document.is_object()) {
        GameLog::Error(GameLog::LOADING(), "GameInfo: not a JSON object; defaults apply");
        return info;
    }
    info.document = document;
    Read(document, "PRODUCT_NAME", info.PRODUCT_NAME);
    Read(document, "VERSION", info.VERSION);
    Read(document, "BUNDLE_VERSION_CODE", info.BUNDLE_VERSION_CODE);
    Read(document, "PACKAGE_NAME", info.PACKAGE_NAME);
    Read(document, "URL_SITE", info.URL_SITE);
    Read(document, "advertiseIsOn", info.advertiseIsOn);
    return info;
}

GameInfo GameInfo::Load(const std::string& path) {
    auto text = FileSystem::ReadText(path);
    if (!text) {
        GameLog::Error(GameLog::LOADING(), "GameInfo: not found; defaults apply", path);
        return {};
    }
    // With exceptions turned off, malformed text parses to a discarded value. That is not an
    // object, so FromJson logs it and returns the defaults.
    return FromJson(nlohmann::json::parse(*text, nullptr, false));
}

std::string GameInfo::DefaultPath() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/gameinfo.json";
}

} // namespace korvel
