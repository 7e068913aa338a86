#pragma once
// The engine's log stream: every message of the run, from any thread, goes through here.
// Collectors (console, local log file, remote error log, test capture) subscribe to it.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace korvel {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

struct LogMessage {
    LogType type = LogType::Log;
    std::string text;
    std::string stackTrace;
};

class LogStream {
public:
    using Listener = std::function<void(const LogMessage&)>;

    // Returns a token for Unsubscribe. Listeners are called on the thread that logs.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);

    static void Write(LogType type, const std::string& text, const std::string& stackTrace = {});

    // Whether messages also go to stderr (on by default; tests may turn it off).
    static void SetConsoleEcho(bool on);

private:
    struct Entry {
        int token;
        Listener listener;
    };
    static std::mutex& Mutex();
    static std::vector<Entry>& Listeners();
};

} // namespace korvel
