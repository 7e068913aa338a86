/*
 * Subscribes to the log stream on construction, keeps a copy of each message in order of arrival
 * and lets a test search them until the destructor unsubscribes.
 */
#pragma once
// Collects the log stream's messages for the life of a test scope.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/LogStream.h"
#include "log/GameLog.h"

namespace korvel {

class CapturedLog {
public:
    CapturedLog() {
        GameLog::enabled = true;
        token = LogStream::Subscribe([this](const LogMessage& m) { messages.push_back(m); });
    }
    ~CapturedLog() { LogStream::Unsubscribe(token); }
    // Copying is deleted because the handler captures this and the token must be given back only
    // once.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    bool HasError() const {
        return std::any_of(messages.begin(), messages.end(),
                           [](const auto& m) { return m.type == LogType::Error; });
    }
    bool Contains(const std::string& part) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const auto& m) { return m.text.find(part) != std::string::npos; });
    }

    std::vector<LogMessage> messages;

private:
    int token;
};

} // namespace korvel
