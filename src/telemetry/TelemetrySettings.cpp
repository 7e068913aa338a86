/*
 * Reads the telemetry settings from the app configuration. Load handles a file that is absent or
 * cannot be parsed, and FromGameInfo handles the parsed value; every failure ends in usable
 * defaults.
 */
#include "telemetry/TelemetrySettings.h"

#include "platform/FileSystem.h"
#include "telemetry/ConfigValue.h"
#include "log/GameLog.h"

namespace korvel {

TelemetrySettings TelemetrySettings::FromGameInfo(const nlohmann::json& info) {
    TelemetrySettings settings;
    // Valid JSON may still be an array or a number, which has no keys to look up.
    if (!info.is_object()) {
        GameLog::Error(GameLog::LOADING(),
                       "App configuration is not a JSON object; telemetry defaults apply");
        return settings;
    }
    // Each call names the member that already holds its default, so a key that is absent leaves
    // that default standing.
    ReadConfigValue(info, "PRODUCT_NAME", settings.productName);
    ReadConfigValue(info, "GAME_LOG_ENABLED", settings.gameLogEnabled);
    ReadConfigValue(info, "REMOTE_CONFIG_SOURCE", settings.remoteConfigSource);
    ReadConfigValue(info, "REMOTE_CONFIG_TIMEOUT_SECONDS", settings.remoteConfigTimeoutSeconds);
    ReadConfigValue(info, "LOG_UPLOAD_URL", settings.logUploadUrl);
    ReadConfigValue(info, "REMOTE_LOG_URL", settings.remoteLogUrl);
    ReadConfigValue(info, "REMOTE_LOG_ACTIVE", settings.remoteLogActive);
    ReadConfigValue(info, "UPLOAD_TIMEOUT_SECONDS", settings.uploadTimeoutSeconds);
    return settings;
}

TelemetrySettings TelemetrySettings::Load(const std::string& path) {
    auto text = FileSystem::ReadText(path);
    if (!text) {
        GameLog::Error(GameLog::LOADING(), "App configuration not found; telemetry defaults apply");
        return {};
    }
    // With false as the last argument the parser does not throw on bad text but returns a
    // discarded value, tested next.
    nlohmann::json info = nlohmann::json::parse(*text, nullptr, false);
    if (info.is_discarded()) {
        GameLog::Error(GameLog::LOADING(), "App configuration is not JSON; telemetry defaults apply");
        return {};
    }
    return FromGameInfo(info);
}

std::string TelemetrySettings::DefaultPath() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/gameinfo.json";
}

} // namespace korvel
