/*
 * Checks the text and type of the messages that GameLog sends through LogStream, with Captured
 * collecting them for as long as it lives. GameLog::enabled is shared by the whole process, so
 * each test sets it first.
 */
#include <gtest/gtest.h>

#include "log/GameLog.h"

namespace korvel {
namespace {

struct Captured {
    std::vector<LogMessage> messages;
    int token;
    Captured() {
        token = LogStream::Subscribe([this](const LogMessage& m) { messages.push_back(m); });
    }
    // The subscribed callback holds this object's address, so it must be removed before the object
    // goes.
    ~Captured() { LogStream::Unsubscribe(token); }
};

TEST(GameLog, LinesEndWithSpaceAndRenderListsAndMissingValues) {
    GameLog::enabled = true;
    Captured captured;
    GameLog::Print(GameLog::DATA(), "File not found");
    GameLog::Print("[RateMe]", std::vector<int>{1, 2}, nullptr, 5);
    GameLog::Error(GameLog::CLOUD(), "boom");
    ASSERT_EQ(captured.messages.size(), 3u);
    EXPECT_EQ(captured.messages[0].text, "[DATA] File not found ");
    EXPECT_EQ(captured.messages[0].type, LogType::Log);
    EXPECT_EQ(captured.messages[1].text, "[RateMe] 1 2 null 5 ");
    EXPECT_EQ(captured.messages[2].type, LogType::Error);
    EXPECT_EQ(GameLog::GetList<int>(nullptr), "null");
}

TEST(GameLog, DisabledEmitsNothing) {
    GameLog::enabled = false;
    Captured captured;
    GameLog::Print(GameLog::GAME(), "quiet");
    GameLog::Error(GameLog::GAME(), "quiet");
    EXPECT_TRUE(captured.messages.empty());
    // Switched back on so that later tests in the same process still get their log lines.
    GameLog::enabled = true;
}

} // namespace
} // namespace korvel
