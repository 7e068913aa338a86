#include "telemetry/TelemetrySettings.h"

#include "platform/FileSystem.h"
#include "telemetry/GameLog.h"

namespace korvel {

namespace {
template <class T> void Take(const nlohmann::json& info, const char* key, T& target) {
    auto it = info.find(key);
    if (it == info.end()) return;
    try {
        target = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        GameLog::Error(GameLog::LOADING(), "App configuration value of", key,
                       "has the wrong type; default kept");
    }
}
} // namespace

TelemetrySettings TelemetrySettings::FromGameInfo(const nlohmann::json& info) {
    TelemetrySettings settings;
    if (!info.is_object()) {
        GameLog::Error(GameLog::LOADING(),
                       "App configuration is not a JSON object; telemetry defaults apply");
        return settings;
    }
    Take(info, "PRODUCT_NAME", settings.productName);
    Take(info, "GAME_LOG_ENABLED", settings.gameLogEnabled);
    Take(info, "REMOTE_CONFIG_SOURCE", settings.remoteConfigSource);
    Take(info, "REMOTE_CONFIG_TIMEOUT_SECONDS", settings.remoteConfigTimeoutSeconds);
    Take(info, "LOG_UPLOAD_URL", settings.logUploadUrl);
    Take(info, "REMOTE_LOG_URL", settings.remoteLogUrl);
    Take(info, "REMOTE_LOG_ACTIVE", settings.remoteLogActive);
    Take(info, "UPLOAD_TIMEOUT_SECONDS", settings.uploadTimeoutSeconds);
    return settings;
}

TelemetrySettings TelemetrySettings::Load(const std::string& path) {
    auto text = FileSystem::ReadText(path);
    if (!text) {
        GameLog::Error(GameLog::LOADING(), "App configuration not found; telemetry defaults apply");
        return {};
    }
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
