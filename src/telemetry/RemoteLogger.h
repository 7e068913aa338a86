#pragma once
// Collects the errors, assertion failures and exceptions of a run as reports, each with the
// recent ordinary messages as context and the device facts, and uploads them one at a time,
// at most one start every minIntervalBetweenPosts seconds of game time. When MAX_ENTRIES
// reports are already waiting and another error comes, the logger switches off for the rest
// of the run and sends nothing more.
//
// Log() may be called from any thread. The report list and the message list have a lock
// each, always taken report list first. The additional facts are read on the main thread
// only: a report made on another thread gets them when it is posted.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/LogStream.h"

namespace korvel {

class RemoteLogger {
public:
    static constexpr size_t MAX_LOGS = 500;
    static constexpr size_t MAX_ENTRIES = 6;

    struct Entry {
        std::string logName;
        std::string message;
        std::string stackTrace;
        LogType severity = LogType::Error;
        std::vector<std::string> logs;
        nlohmann::ordered_json info;
        bool needsAdditional = false; // made off the main thread

        std::string ToJson() const;
        // 500 for Error, Assert and Exception, 400 for Warning, 200 for Log.
        static int Severity(LogType type);
    };

    // Starts an asynchronous upload of body; calls finished when the request has ended.
    using StartTask = std::function<void(const std::string& body, std::function<void()> finished)>;
    using AdditionalData = std::function<nlohmann::ordered_json()>;
    using GameTime = std::function<double()>;

    // Made on the main thread.
    RemoteLogger(std::string backendUrl, std::string logName, nlohmann::ordered_json info,
                 StartTask startTask, AdditionalData additionalData, GameTime gameTime);

    void Log(const std::string& message, const std::string& stackTrace, LogType type);
    // Main thread, once per frame.
    void PostMessagesIfAvailable();
    void Upload(Entry entry);

    bool Active() const { return active; }
    bool PostInProgress() const { return postInProgress; }
    size_t WaitingCount() const;
    size_t ContextCount() const;

    double minIntervalBetweenPosts = 3;

private:
    nlohmann::ordered_json Additional() const;

    std::string backendUrl;
    std::string logName;
    nlohmann::ordered_json info;
    StartTask startTask;
    AdditionalData additionalData;
    GameTime gameTime;
    std::thread::id mainThread;

    std::atomic<bool> active;
    std::atomic<bool> postInProgress{false};
    bool posted = false;
    double previousPostTimestamp = 0;

    mutable std::mutex entriesMutex; // taken first
    std::deque<Entry> entries;
    mutable std::mutex logsMutex; // taken second
    std::deque<std::string> logs;
};

} // namespace korvel
