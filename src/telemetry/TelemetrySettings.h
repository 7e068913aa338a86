#pragma once
// The telemetry settings of the app configuration (assets/gameinfo.json): where remote
// configuration comes from and where logs go. Endpoints live there, never in code; an
// empty endpoint means nothing is sent to it.

#include <string>

#include <nlohmann/json.hpp>

namespace korvel {

struct TelemetrySettings {
    std::string productName = "Korvel";
    bool gameLogEnabled = true;
    // An http(s) address, or a file (relative: in the data folder).
    std::string remoteConfigSource;
    double remoteConfigTimeoutSeconds = 5;
    std::string logUploadUrl;
    std::string remoteLogUrl;
    bool remoteLogActive = false;
    double uploadTimeoutSeconds = 10;

    // Missing keys keep their defaults; a value of the wrong type is logged and skipped.
    static TelemetrySettings FromGameInfo(const nlohmann::json& gameInfo);
    // Reads the app configuration file; a missing or broken file is logged and gives defaults.
    static TelemetrySettings Load(const std::string& path = DefaultPath());
    static std::string DefaultPath();
};

} // namespace korvel
