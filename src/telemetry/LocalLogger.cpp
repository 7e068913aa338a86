#include "telemetry/LocalLogger.h"

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Web.h"
#include "telemetry/DeviceFacts.h"
#include "log/GameLog.h"

namespace korvel {

LocalLogger::LocalLogger(Engine& engine, std::string uploadUrl, double timeoutSeconds, std::string folder)
    : engine(engine), uploadUrl(std::move(uploadUrl)), timeoutSeconds(timeoutSeconds),
      path(FileSystem::Join(folder.empty() ? FileSystem::DataFolder() : folder, FILE_NAME)) {}

LocalLogger::~LocalLogger() {
    if (logToken) LogStream::Unsubscribe(logToken);
    if (pauseToken && Engine::Current() == &engine) engine.onApplicationPause.Unsubscribe(pauseToken);
}

std::string LocalLogger::FormatLine(const DateTime& time, LogType type, const std::string& text) {
    return "[" + time.ToString(DATE_FORMAT) + "] [" + LogTypeName(type) + "] " + text;
}

void LocalLogger::Init(const std::string& id) {
    sessionId = id;
    state->active = true;
    std::vector<std::string> kept;
    if (FileSystem::Exists(path)) {
        auto lines = FileSystem::ReadLines(path);
        if (lines && lines->size() >= TRIM_AT) {
            kept.assign(lines->begin() + TRIM_DROP, lines->end());
            if (!FileSystem::WriteLines(path, kept)) GameLog::Error(GameLog::DATA(), "Log file not trimmed");
        }
    }
    {
        std::lock_guard lock(state->mutex);
        state->logs = std::move(kept);
    }
    if (!logToken)
        logToken = LogStream::Subscribe([state = state](const LogMessage& message) {
            if (!state->active) return;
            std::string line = FormatLine(Clock::Now(), message.type, message.text);
            std::lock_guard lock(state->mutex);
            state->logs.push_back(std::move(line));
        });
    if (!pauseToken)
        pauseToken = engine.onApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void LocalLogger::OnApplicationPause(bool paused) {
    if (!paused || !state->active) return;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(state->mutex);
        lines = state->logs;
    }
    if (lines.empty()) return;
    if (!FileSystem::WriteLines(path, lines)) GameLog::Error(GameLog::DATA(), "Log file not written");
}

std::vector<std::string> LocalLogger::Lines() const {
    std::lock_guard lock(state->mutex);
    return state->logs;
}

nlohmann::ordered_json LocalLogger::UploadBody(const std::string& logName,
                                               const nlohmann::ordered_json& additionalData,
                                               const DeviceFacts& facts,
                                               const std::vector<std::string>& lines) {
    nlohmann::ordered_json body;
    body["logName"] = logName;
    body["info"] = facts.UploadInfo(additionalData);
    body["messages"] = lines;
    return body;
}

void LocalLogger::SendLog(const nlohmann::ordered_json& additionalData, const DeviceFacts& facts) {
    if (!FileSystem::Exists(path)) return;
    auto lines = FileSystem::ReadLines(path);
    if (!lines || lines->empty()) return;
    if (uploadUrl.empty()) {
        GameLog::Print(GameLog::LOADING(), "Log upload skipped: no endpoint is configured");
        return;
    }
    // Lines that are not UTF-8 are sent with replacement characters rather than not at all.
    std::string body = UploadBody(sessionId, additionalData, facts, *lines)
                           .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The answer is not looked at; Web has already logged a failure.
    engine.GetWeb().PostJson(uploadUrl, body, {}, timeoutSeconds, lifetime);
}

void LocalLogger::DeActivate() {
    state->active = false;
    {
        std::lock_guard lock(state->mutex);
        state->logs.clear();
    }
    DeleteLogs();
}

void LocalLogger::DeleteLogs() {
    if (!FileSystem::Delete(path)) GameLog::Error(GameLog::DATA(), "Log file not deleted");
}

} // namespace korvel
