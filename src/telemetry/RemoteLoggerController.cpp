/*
 * Connects a RemoteLogger to the engine: messages reach it from the log stream, its posting runs
 * on the update event, and its uploads go out through Web. Init makes these connections once, and
 * the destructor takes them apart. The logger gets its own copies of the address and timeout at
 * Init, so later changes to backendUrl do not reach it.
 */
#include "telemetry/RemoteLoggerController.h"

#include "platform/Engine.h"
#include "platform/LogStream.h"
#include "platform/Web.h"
#include "telemetry/DeviceFacts.h"

namespace korvel {

RemoteLoggerController::RemoteLoggerController(Engine& engine, std::string backendUrl, bool active,
                                               double timeoutSeconds)
    : backendUrl(std::move(backendUrl)), active(active), engine(engine), timeoutSeconds(timeoutSeconds) {}

RemoteLoggerController::~RemoteLoggerController() {
    lifetime.End();
    if (logToken) LogStream::Unsubscribe(logToken);
    // The handler holds a plain this, so it must go before the controller does; the engine is
    // touched only while it is still the current one.
    if (updateToken && Engine::Current() == &engine) engine.onUpdate.Unsubscribe(updateToken);
}

void RemoteLoggerController::Init(const std::string& sessionId, RemoteLogger::AdditionalData additionalData,
                                  const DeviceFacts& facts) {
    // A second call must not replace the logger or subscribe twice.
    if (!active || postToLog) return;
    Web& web = engine.GetWeb();
    Owner owner(lifetime);
    auto startTask = [&web, url = backendUrl, timeout = timeoutSeconds,
                      owner](const std::string& body, std::function<void()> finished) {
        // The answer is not looked at; a failed report is not sent again.
        web.PostJson(
            url, body, [finished = std::move(finished)](const WebResponse&) { finished(); }, timeout, owner);
    };
    postToLog = std::make_shared<RemoteLogger>(backendUrl, sessionId, facts.RemoteInfo(), startTask,
                                               std::move(additionalData), [this] { return engine.Time(); });
    logToken = LogStream::Subscribe([logger = postToLog](const LogMessage& message) {
        logger->Log(message.text, message.stackTrace, message.type);
    });
    updateToken = engine.onUpdate.Subscribe([this] { postToLog->PostMessagesIfAvailable(); });
}

} // namespace korvel
