/*
 * Tests the game's events: the order of calls, removal of subscriptions, a throwing handler and
 * the passing of arguments. The events are static lists shared by all tests in the process, so
 * each test takes out whatever it subscribed; a handler left behind would later write to locals
 * that are gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "board/Level.h"
#include "core/GameNotifications.h"

using namespace korvel;

namespace {

// Writes into a list owned by the test, so several kinds of handler can record their calls in one
// common order.
struct Listener {
    std::vector<std::string>* calls;
    void OnSave() { calls->push_back("member"); }
    void OnStart(const Level& level) { calls->push_back("start " + std::to_string(level.levelNumber)); }
};

// A plain function can capture nothing, so it reaches the test's list through this pointer, which
// must be set before the event is raised.
std::vector<std::string>* freeCalls = nullptr;
void FreeSave() {
    freeCalls->push_back("free");
}

TEST(GameNotificationsTest, RaiseCallsInSubscriptionOrderAndUnsubscribeRemovesTheLast) {
    std::vector<std::string> calls;
    freeCalls = &calls;
    Listener a{&calls};
    GameNotifications::RaiseSave(); // nobody listens: nothing happens
    GameNotifications::onSave.Subscribe(&a, &Listener::OnSave);
    GameNotifications::onSave.Subscribe(FreeSave);
    GameNotifications::onSave.Subscribe(&a, &Listener::OnSave);
    auto token = GameNotifications::onSave.Subscribe([&] { calls.push_back("lambda"); });
    GameNotifications::RaiseSave();
    EXPECT_EQ(calls, (std::vector<std::string>{"member", "free", "member", "lambda"}));

    calls.clear();
    // The same object and method are subscribed twice, at places 1 and 3. Removing one takes place
    // 3, so member, free, member, lambda becomes member, free, lambda; removing the first would
    // give free, member, lambda.
    GameNotifications::onSave.Unsubscribe(&a, &Listener::OnSave); // the second one
    Listener never{&calls};
    GameNotifications::onSave.Unsubscribe(&never, &Listener::OnSave); // never subscribed: no change
    GameNotifications::RaiseSave();
    EXPECT_EQ(calls, (std::vector<std::string>{"member", "free", "lambda"}));

    GameNotifications::onSave.Unsubscribe(token);
    GameNotifications::onSave.Unsubscribe(FreeSave);
    GameNotifications::onSave.Unsubscribe(&a, &Listener::OnSave);
    EXPECT_EQ(GameNotifications::onSave.Count(), 0u);
}

TEST(GameNotificationsTest, AThrowingHandlerEndsTheRaise) {
    std::vector<std::string> calls;
    auto first = GameNotifications::onRateShow.Subscribe([&] { calls.push_back("first"); });
    auto thrower =
        GameNotifications::onRateShow.Subscribe([] { throw std::runtime_error("listener failed"); });
    auto last = GameNotifications::onRateShow.Subscribe([&] { calls.push_back("last"); });
    // The exception passes out through the raise, so the handler subscribed after the thrower is
    // not called.
    EXPECT_THROW(GameNotifications::RaiseRateShow(), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // A throw does not unsubscribe anyone; all three are still in the list and are removed by
    // token.
    for (auto t : {first, thrower, last})
        GameNotifications::onRateShow.Unsubscribe(t);
}

TEST(GameNotificationsTest, ArgumentsArriveUnchanged) {
    std::vector<std::string> calls;
    Listener l{&calls};
    std::string board;
    int64_t score = 0;
    GameNotifications::onLevelStart.Subscribe(&l, &Listener::OnStart);
    auto post = GameNotifications::onPostScore.Subscribe([&](const std::string& id, int64_t v) {
        board = id;
        score = v;
    });
    Level level("0,0|0,0");
    level.levelNumber = 6;
    GameNotifications::RaiseLevelStart(level);
    GameNotifications::RaiseDailyLevelStart(level); // another event: not heard here
    // 2 to the power 40 does not fit in 32 bits, so a score narrowed on its way to the handler
    // would fail the check below.
    GameNotifications::RaisePostScore("board_best_time", int64_t(1) << 40);
    EXPECT_EQ(calls, std::vector<std::string>{"start 6"});
    EXPECT_EQ(board, "board_best_time");
    EXPECT_EQ(score, int64_t(1) << 40);
    GameNotifications::onLevelStart.Unsubscribe(&l, &Listener::OnStart);
    GameNotifications::onPostScore.Unsubscribe(post);
}

TEST(GameNotificationsTest, OpenListsAreRaisedToWhoeverIsInThem) {
    int moves = 0;
    auto token = GameNotifications::onMove.Subscribe([&] { ++moves; });
    GameNotifications::RaiseMove();
    GameNotifications::RaiseMove();
    GameNotifications::onMove.Unsubscribe(token);
    // Raised after the token was removed, so the count stays at 2.
    GameNotifications::RaiseMove();
    EXPECT_EQ(moves, 2);
}

} // namespace
