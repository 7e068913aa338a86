#pragma once
// Owns the remote error log of the run: builds the device facts, creates the RemoteLogger,
// feeds it every message of the engine's log stream and lets it post once per frame.
// With `active` off nothing happens at all.

#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Lifetime.h"
#include "telemetry/RemoteLogger.h"

namespace korvel {

class Engine;
struct DeviceFacts;

class RemoteLoggerController {
public:
    RemoteLoggerController(Engine& engine, std::string backendUrl, bool active, double timeoutSeconds);
    ~RemoteLoggerController();
    RemoteLoggerController(const RemoteLoggerController&) = delete;
    RemoteLoggerController& operator=(const RemoteLoggerController&) = delete;

    void Init(const std::string& sessionId, RemoteLogger::AdditionalData additionalData,
              const DeviceFacts& facts);

    std::string backendUrl;
    bool active;
    // Shared with the log stream's listener, which may still run on another thread while
    // this controller goes away.
    std::shared_ptr<RemoteLogger> postToLog;

private:
    Engine& engine;
    double timeoutSeconds;
    int logToken = 0;
    EventToken updateToken = 0;
    Lifetime lifetime;
};

} // namespace korvel
