#include "telemetry/RemoteLogger.h"

#include <exception>

namespace korvel {

int RemoteLogger::Entry::Severity(LogType type) {
    switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception:
        return 500;
    case LogType::Warning:
        return 400;
    case LogType::Log:
        return 200;
    }
    return 200;
}

std::string RemoteLogger::Entry::ToJson() const {
    nlohmann::ordered_json body;
    body["logName"] = logName;
    body["message"] = message;
    body["stackTrace"] = stackTrace;
    body["severity"] = Severity(severity);
    if (!logs.empty()) body["logs"] = logs;
    body["info"] = info;
    // A message that is not UTF-8 is sent with replacement characters, never dropped.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

RemoteLogger::RemoteLogger(std::string backendUrl, std::string logName, nlohmann::ordered_json info,
                           StartTask startTask, AdditionalData additionalData, GameTime gameTime)
    : backendUrl(std::move(backendUrl)), logName(std::move(logName)), info(std::move(info)),
      startTask(std::move(startTask)), additionalData(std::move(additionalData)),
      gameTime(std::move(gameTime)), mainThread(std::this_thread::get_id()),
      active(static_cast<bool>(this->startTask)) {}

nlohmann::ordered_json RemoteLogger::Additional() const {
    // An error logged by the provider itself comes back into Log(): that report goes
    // without the facts instead of asking the provider again, and again.
    thread_local bool asking = false;
    if (!additionalData || asking) return nullptr;
    asking = true;
    nlohmann::ordered_json result;
    try {
        result = additionalData();
    } catch (const std::exception&) {
        // Logging here would come straight back into Log(); the report goes without them.
        result = nullptr;
    }
    asking = false;
    return result;
}

void RemoteLogger::Log(const std::string& message, const std::string& stackTrace, LogType type) {
    if (!active) return;
    switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: {
        // Read before any lock: the provider may itself log.
        bool onMain = std::this_thread::get_id() == mainThread;
        nlohmann::ordered_json additional = onMain ? Additional() : nullptr;
        std::lock_guard entriesLock(entriesMutex);
        if (!active) return;
        if (entries.size() >= MAX_ENTRIES) {
            // Reports pile up faster than they go out: stop for the rest of the run.
            active = false;
            return;
        }
        Entry entry{logName, message, stackTrace, type, {}, info, !onMain && additionalData};
        if (additional.is_object() && !additional.empty()) entry.info["additional"] = std::move(additional);
        {
            std::lock_guard logsLock(logsMutex);
            entry.logs.assign(logs.begin(), logs.end());
        }
        entries.push_back(std::move(entry));
        break;
    }
    case LogType::Log: {
        std::lock_guard logsLock(logsMutex);
        logs.push_back(message);
        if (logs.size() > MAX_LOGS) logs.pop_front();
        break;
    }
    case LogType::Warning:
        break;
    }
}

void RemoteLogger::PostMessagesIfAvailable() {
    if (postInProgress || !active) return;
    double now = gameTime ? gameTime() : 0;
    if (posted && now - previousPostTimestamp <= minIntervalBetweenPosts) return;
    Entry entry;
    {
        std::lock_guard entriesLock(entriesMutex);
        if (entries.empty()) return;
        entry = std::move(entries.front());
        entries.pop_front();
    }
    posted = true;
    previousPostTimestamp = now;
    if (entry.needsAdditional) {
        nlohmann::ordered_json additional = Additional();
        if (additional.is_object() && !additional.empty()) entry.info["additional"] = std::move(additional);
        entry.needsAdditional = false;
    }
    // Started outside the locks: the upload may log, and a log line comes back into Log().
    Upload(std::move(entry));
}

void RemoteLogger::Upload(Entry entry) {
    postInProgress = true;
    startTask(entry.ToJson(), [this] { postInProgress = false; });
}

size_t RemoteLogger::WaitingCount() const {
    std::lock_guard lock(entriesMutex);
    return entries.size();
}

size_t RemoteLogger::ContextCount() const {
    std::lock_guard lock(logsMutex);
    return logs.size();
}

} // namespace korvel
