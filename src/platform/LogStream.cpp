/*
 * Passes each log message to stderr, when echo is on, and then to the subscribed listeners in
 * subscription order, on the calling thread. One mutex guards the listener list and the token
 * counter; the echo flag is atomic because Write reads it unlocked.
 */
#include "platform/LogStream.h"

#include <atomic>
#include <cstdio>

namespace korvel {

namespace {
std::atomic<bool> consoleEcho{true};
int nextToken = 1;
} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

std::mutex& LogStream::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogStream::Entry>& LogStream::Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

int LogStream::Subscribe(Listener listener) {
    std::lock_guard lock(Mutex());
    int token = nextToken++;
    Listeners().push_back({token, std::move(listener)});
    return token;
}

void LogStream::Unsubscribe(int token) {
    std::lock_guard lock(Mutex());
    auto& list = Listeners();
    std::erase_if(list, [token](const Entry& e) { return e.token == token; });
}

void LogStream::SetConsoleEcho(bool on) { consoleEcho = on; }

void LogStream::Write(LogType type, const std::string& text, const std::string& stackTrace) {
    if (consoleEcho) std::fprintf(stderr, "%s\n", text.c_str());
    std::vector<Entry> snapshot;
    {
        // Only the copy is made under the lock. The mutex is not recursive, so calling listeners
        // while holding it would deadlock one that subscribes or unsubscribes.
        std::lock_guard lock(Mutex());
        snapshot = Listeners();
    }
    LogMessage message{type, text, stackTrace};
    for (auto& entry : snapshot) entry.listener(message);
}

} // namespace korvel
