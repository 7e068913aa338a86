#pragma once
// Everything telemetry in one owner for the application root: the analytics service and its
// mapper from hub events, the remote-configuration starter, the local log file and the
// remote error log. The root creates one and calls, in its start-up order:
//
//   Telemetry telemetry(engine, TelemetrySettings::Load());
//   telemetry.InitAnalytics();                                  // mapper joins the hub
//   telemetry.InitLogs(sessionId, [&] { return GetAdditionalData(); });
//   telemetry.SetRemoteConfigDefaults(RemoteConfigKeys::Defaults);
//   telemetry.StartServices();                                  // when the root starts
//   ... wait (once per frame) until telemetry.ServicesInitialized()
//   telemetry.SendLocalLog();                                   // once the loading dialog closed
//
// Nothing here blocks a frame: web requests run on workers with timeouts, the services'
// answers arrive in later frames.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "telemetry/IRemoteConfigService.h"
#include "telemetry/TelemetrySettings.h"

namespace korvel {

class AnalyticsController;
class Engine;
class IAnalyticsService;
class LocalLogger;
class RemoteLoggerController;
class ServicesController;

class Telemetry {
public:
    using AdditionalData = std::function<nlohmann::ordered_json()>;

    // Services not given are the desktop ones: analytics as JSON lines in the data folder,
    // remote configuration from the configured file or address.
    Telemetry(Engine& engine, TelemetrySettings settings, std::unique_ptr<IAnalyticsService> analytics = {},
              std::unique_ptr<IRemoteConfigService> remoteConfig = {});
    ~Telemetry();
    Telemetry(const Telemetry&) = delete;
    Telemetry& operator=(const Telemetry&) = delete;

    // The analytics mapper subscribes to the hub.
    void InitAnalytics();
    // The local log file and the remote error log start with the session identifier;
    // additionalData supplies the facts attached to every upload (main thread only).
    void InitLogs(const std::string& sessionId, AdditionalData additionalData);
    void SetRemoteConfigDefaults(std::function<RemoteDefaults()> provider);
    // Starts the analytics and remote-configuration services (runs on its own).
    void StartServices();
    // Start-up waits for this, whatever the services' outcome.
    bool ServicesInitialized() const;
    // Uploads the previous run's log file when "local_logger_enable" reads true (true
    // when the services are unavailable).
    void SendLocalLog();
    // Delete my data: this install's analytics data and the log file.
    void ResetAnalyticsData();
    void DeleteLogs();

    const TelemetrySettings& Settings() const { return settings; }
    IAnalyticsService& Analytics() { return *analytics; }
    ServicesController& Services() { return *services; }
    LocalLogger& Local() { return *localLogger; }
    RemoteLoggerController& Remote() { return *remoteLogger; }

private:
    Engine& engine;
    TelemetrySettings settings;
    AdditionalData additionalData;
    // Services first: they go last, after everything that calls them.
    std::unique_ptr<IAnalyticsService> analytics;
    std::unique_ptr<IRemoteConfigService> remoteConfig;
    std::unique_ptr<ServicesController> services;
    std::unique_ptr<AnalyticsController> mapper;
    std::unique_ptr<LocalLogger> localLogger;
    std::unique_ptr<RemoteLoggerController> remoteLogger;
};

} // namespace korvel
