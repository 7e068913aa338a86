/*
 * Builds the telemetry parts in order of dependence and passes the application root's calls on to
 * them. The two services come first because the starter and the mapper hold references to them.
 * The provider given to InitLogs is kept here too, since SendLocalLog asks it again for fresh
 * facts at upload time.
 */
#include "telemetry/Telemetry.h"

#include "platform/Engine.h"
#include "telemetry/AnalyticsController.h"
#include "telemetry/DesktopRemoteConfigService.h"
#include "telemetry/DeviceFacts.h"
#include "log/GameLog.h"
#include "telemetry/JsonLinesAnalytics.h"
#include "telemetry/LocalLogger.h"
#include "telemetry/RemoteConfig.h"
#include "telemetry/RemoteConfigKeys.h"
#include "telemetry/RemoteLoggerController.h"
#include "telemetry/ServicesController.h"

namespace korvel {

Telemetry::Telemetry(Engine& engine, TelemetrySettings settings,
                     std::unique_ptr<IAnalyticsService> analyticsService,
                     std::unique_ptr<IRemoteConfigService> remoteConfigService)
    : engine(engine), settings(std::move(settings)), analytics(std::move(analyticsService)),
      remoteConfig(std::move(remoteConfigService)) {
    // The parameter settings has been moved from, so the constructor body reads the member through
    // `this->`.
    GameLog::enabled = this->settings.gameLogEnabled;
    if (!analytics) analytics = std::make_unique<JsonLinesAnalytics>();
    if (!remoteConfig)
        remoteConfig = std::make_unique<DesktopRemoteConfigService>(
            this->settings.remoteConfigSource, &engine.GetWeb(), this->settings.remoteConfigTimeoutSeconds);
    services = std::make_unique<ServicesController>(*remoteConfig, *analytics);
    mapper = std::make_unique<AnalyticsController>(*analytics);
    localLogger = std::make_unique<LocalLogger>(engine, this->settings.logUploadUrl,
                                                this->settings.uploadTimeoutSeconds);
    remoteLogger = std::make_unique<RemoteLoggerController>(engine, this->settings.remoteLogUrl,
                                                            this->settings.remoteLogActive,
                                                            this->settings.uploadTimeoutSeconds);
}

// Defined here because the header only declares the owned classes, and unique_ptr needs their full
// types to delete them.
Telemetry::~Telemetry() = default;

void Telemetry::InitAnalytics() {
    mapper->Init();
}

void Telemetry::InitLogs(const std::string& sessionId, AdditionalData provider) {
    additionalData = std::move(provider);
    localLogger->Init(sessionId);
    // When inactive, the remote logger is not initialized and no device facts are collected for
    // it.
    if (remoteLogger->active)
        remoteLogger->Init(sessionId, additionalData,
                           DeviceFacts::Collect(engine.GetDevice(), settings.productName));
}

// Has to come before StartServices, whose chain calls the provider when it reaches the defaults
// step.
void Telemetry::SetRemoteConfigDefaults(std::function<RemoteDefaults()> provider) {
    services->getRemoteConfifDefaults = std::move(provider);
}

void Telemetry::StartServices() {
    services->Init();
}

bool Telemetry::ServicesInitialized() const {
    return services->IsInitialized();
}

void Telemetry::SendLocalLog() {
    if (!RemoteConfig::GetBool(RemoteConfigKeys::LOCAL_LOGGER_ENABLE, true)) return;
    // Calling an empty std::function throws, so without a provider an empty JSON object is sent.
    nlohmann::ordered_json additional = additionalData ? additionalData() : nlohmann::ordered_json::object();
    localLogger->SendLog(additional, DeviceFacts::Collect(engine.GetDevice(), settings.productName));
}

void Telemetry::ResetAnalyticsData() {
    services->ResetData();
}

void Telemetry::DeleteLogs() {
    localLogger->DeleteLogs();
}

} // namespace korvel
