// The game services over the web games platform's bridge: without a platform (every build
// but the browser's) each call fails at once and nothing signs in; over a platform, the slot
// and the leaderboard answer as the desktop's folder does.

#include "save/WebGameServices.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "core/SaveText.h"

namespace korvel {
namespace {

TEST(NoGameServicesBridge, EveryCallAnswersNotAvailableBeforeItReturns) {
    NoGameServicesBridge bridge;
    EXPECT_FALSE(bridge.IsAvailable());
    EXPECT_FALSE(bridge.ShowLeaderboard(""));
    // The five calls take callbacks of different shapes. Each row wraps its call so that only the
    // BridgeAnswer comes through, and one loop can check them all.
    struct Case {
        const char* call;
        std::function<void(std::function<void(const BridgeAnswer&)>)> make;
    } cases[] = {
        {"sign in", [&](auto done) { bridge.SignIn(true, [done](const BridgeAnswer& a, const std::string&) { done(a); }); }},
        {"read", [&](auto done) { bridge.ReadSlot("data_cloud", [done](const BridgeAnswer& a, const BridgeSlot&) { done(a); }); }},
        {"write", [&](auto done) { bridge.WriteSlot("data_cloud", {"{}", 5, "now"}, done); }},
        {"delete", [&](auto done) { bridge.DeleteSlot("data_cloud", done); }},
        {"score", [&](auto done) { bridge.SubmitScore("board", 42, done); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // A count rather than a flag, so a callback run twice fails as well. It is read right
        // after the call returns, so a late answer would leave it at 0.
        int answers = 0;
        BridgeAnswer got;
        c.make([&](const BridgeAnswer& answer) {
            ++answers;
            got = answer;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got.status, BridgeStatus::NotAvailable);
        EXPECT_FALSE(got.error.empty());
    }
}

TEST(WebGameServices, OnThisBuildEveryCallFailsAtOnceAndNothingSignsIn) {
    WebGameServices services(GameServicesBridge::ForThisBuild());
    EXPECT_FALSE(services.IsAvailable());
    std::optional<SignInStatus> signIn;
    services.Authenticate(SignInInteractivity::CanPromptOnce, [&](SignInStatus s) { signIn = s; });
    ASSERT_TRUE(signIn);
    // Any status but Success will do; which failure it is stays open here.
    EXPECT_NE(*signIn, SignInStatus::Success);
    EXPECT_FALSE(services.IsAuthenticated());
    EXPECT_EQ(services.UserName(), "");

    // An empty optional means the callback has not run, which keeps "no answer" apart from
    // "answered with an error" in the loop below.
    std::optional<SavedGameRequestStatus> opened, read, committed;
    services.OpenWithLongestPlaytime("data_cloud", [&](SavedGameRequestStatus s, auto game) {
        opened = s;
        EXPECT_FALSE(game);
    });
    // The metadata is written out by hand, since the failed open above gives none to pass on.
    services.ReadBinaryData({"data_cloud", 0, "", "data_cloud"}, [&](SavedGameRequestStatus s, std::string bytes) {
        read = s;
        EXPECT_TRUE(bytes.empty());
    });
    services.CommitUpdate({"data_cloud", 0, "", "data_cloud"}, {3, "now"}, "{}",
                          [&](SavedGameRequestStatus s, auto) { committed = s; });
    for (auto* status : {&opened, &read, &committed}) {
        ASSERT_TRUE(*status);
        EXPECT_EQ(**status, SavedGameRequestStatus::AuthenticationError);
    }
    std::optional<bool> scored;
    services.ReportScore(10, "board", [&](bool ok) { scored = ok; });
    ASSERT_TRUE(scored);
    EXPECT_FALSE(*scored);
    EXPECT_FALSE(services.ShowLeaderboardUI());
}

// The page's side as the browser keeps it: slots in storage, a sign-in that answers as it is
// told, answers held back until the test lets them go when `deferred`.
class FakeBridge final : public GameServicesBridge {
public:
    // The state lives apart from the bridge because the services take the bridge over as a
    // unique_ptr. Through its own shared_ptr the test can still set the answers, look at what
    // arrived, and outlive the services.
    struct Shared {
        std::map<std::string, BridgeSlot> slots;
        std::map<std::string, std::vector<int64_t>> scores;
        BridgeAnswer signIn{BridgeStatus::Ok, ""};
        // Deletes and scores do not look at this; they answer Ok whatever it holds.
        BridgeAnswer slotAnswer{BridgeStatus::Ok, ""}; // for reads and writes that find their slot
        // The mayPrompt flag of each sign-in, in the order the calls came.
        std::vector<bool> prompts;
        bool deferred = false;
        // Oldest first. The test takes an answer out and runs it itself; clearing `deferred` later
        // does not release what is already here.
        std::deque<std::function<void()>> held;
        // Without `deferred` the answer runs before this returns, so the caller's callback has
        // finished by the time the bridge call is over.
        void Answer(std::function<void()> answer) {
            if (deferred)
                held.push_back(std::move(answer));
            else
                answer();
        }
    };
    explicit FakeBridge(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    bool IsAvailable() override { return true; }
    void SignIn(bool mayPrompt, SignInDone done) override {
        shared->prompts.push_back(mayPrompt);
        // The closure holds the shared state and not the bridge, so it can still run after the
        // bridge is destroyed. The status is read when the answer runs, not when the sign-in was
        // asked for.
        shared->Answer([s = shared, done] { done(s->signIn, "Ada"); });
    }
    void ReadSlot(const std::string& name, SlotDone done) override {
        shared->Answer([s = shared, name, done] {
            auto found = s->slots.find(name);
            // A missing slot is NotFound whatever slotAnswer says, so a test of failing reads has
            // to store a slot first.
            if (found == s->slots.end()) return done({BridgeStatus::NotFound, "no slot"}, {});
            done(s->slotAnswer, s->slotAnswer.Ok() ? found->second : BridgeSlot{});
        });
    }
    void WriteSlot(const std::string& name, const BridgeSlot& slot, Done done) override {
        // Name and slot are captured by value: they arrive as references, and the caller's objects
        // may be gone when a held answer runs. The slot is stored at that moment too, and only if
        // the answer is Ok.
        shared->Answer([s = shared, name, slot, done] {
            if (s->slotAnswer.Ok()) s->slots[name] = slot;
            done(s->slotAnswer);
        });
    }
    // Answers at once even when `deferred` is set. Erasing a name that is not there changes
    // nothing and is still Ok.
    void DeleteSlot(const std::string& name, Done done) override {
        shared->slots.erase(name);
        done({BridgeStatus::Ok, ""});
    }
    void SubmitScore(const std::string& id, int64_t score, Done done) override {
        shared->scores[id].push_back(score);
        done({BridgeStatus::Ok, ""});
    }
    bool ShowLeaderboard(const std::string&) override { return true; }

private:
    std::shared_ptr<Shared> shared;
};

class WebGameServicesOverAPlatform : public ::testing::Test {
protected:
    // Expects success, so page->signIn has to be Ok when this is called.
    void SignIn(SignInInteractivity mode = SignInInteractivity::CanPromptOnce) {
        services.Authenticate(mode, [](SignInStatus s) { EXPECT_EQ(s, SignInStatus::Success); });
    }
    // Declared before the services, because members are built in this order and the bridge below
    // is given this pointer.
    std::shared_ptr<FakeBridge::Shared> page = std::make_shared<FakeBridge::Shared>();
    WebGameServices services{std::make_unique<FakeBridge>(page)};
};

TEST_F(WebGameServicesOverAPlatform, ASlotCommittedOpensWithItsPlayedTimeAndReadsItsBytes) {
    SignIn();
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.UserName(), "Ada");

    // Never written: it opens with no played time and reads as no bytes.
    std::optional<SavedGameMetadata> game;
    // The bridge says NotFound for this name, yet the open must succeed: the metadata it hands
    // over is what the read and the first commit below work with.
    services.OpenWithLongestPlaytime("data_cloud", [&](SavedGameRequestStatus s, auto opened) {
        EXPECT_EQ(s, SavedGameRequestStatus::Success);
        game = opened;
    });
    ASSERT_TRUE(game);
    EXPECT_EQ(game->totalTimePlayedSeconds, 0);
    services.ReadBinaryData(*game, [](SavedGameRequestStatus s, std::string bytes) {
        EXPECT_EQ(s, SavedGameRequestStatus::Success);
        EXPECT_EQ(bytes, "");
    });

    services.CommitUpdate(*game, {125.5, "Today"}, "{\"wins\":3}", [](SavedGameRequestStatus s, auto written) {
        EXPECT_EQ(s, SavedGameRequestStatus::Success);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->totalTimePlayedSeconds, 125.5);
    });
    ASSERT_EQ(page->slots.count("data_cloud"), 1u);
    // Opens afresh instead of using the metadata the commit returned, so the time and the
    // description checked here have been through the page.
    services.OpenWithLongestPlaytime("data_cloud", [&](SavedGameRequestStatus, auto opened) { game = opened; });
    ASSERT_TRUE(game);
    EXPECT_EQ(game->totalTimePlayedSeconds, 125.5);
    EXPECT_EQ(game->description, "Today");
    std::string read;
    services.ReadBinaryData(*game, [&](SavedGameRequestStatus, std::string bytes) { read = bytes; });
    EXPECT_EQ(read, "{\"wins\":3}");
    // Read again (the open's copy is spent): from the page once more.
    read.clear();
    services.ReadBinaryData(*game, [&](SavedGameRequestStatus, std::string bytes) { read = bytes; });
    EXPECT_EQ(read, "{\"wins\":3}");

    // There is no callback to wait for; the fake erases the slot during the call, so the count can
    // be checked on the next line.
    services.Delete(*game);
    EXPECT_EQ(page->slots.count("data_cloud"), 0u);
    std::optional<bool> scored;
    services.ReportScore(77, "board", [&](bool ok) { scored = ok; });
    // An empty optional does not equal true, so this also fails if the callback never ran.
    EXPECT_EQ(scored, true);
    EXPECT_EQ(page->scores["board"], std::vector<int64_t>{77});
    EXPECT_TRUE(services.ShowLeaderboardUI());
}

TEST_F(WebGameServicesOverAPlatform, ASilentSignInNeverPrompts) {
    SignIn(SignInInteractivity::NoPrompt);
    SignIn(SignInInteractivity::CanPromptAlways);
    // Two entries also show that the second Authenticate went to the page again, although the
    // first had already signed in.
    EXPECT_EQ(page->prompts, (std::vector<bool>{false, true}));
}

// Several bridge statuses fold into one. A cancelled slot call, for example, comes out as
// AuthenticationError, just as NotSignedIn does, while a cancelled sign-in keeps a status of its
// own.
TEST_F(WebGameServicesOverAPlatform, TheBridgesFailuresReadAsTheGamesStatuses) {
    struct Case {
        BridgeStatus bridge;
        SignInStatus signIn;
        SavedGameRequestStatus request;
    } cases[] = {
        {BridgeStatus::Ok, SignInStatus::Success, SavedGameRequestStatus::Success},
        {BridgeStatus::NotAvailable, SignInStatus::InternalError, SavedGameRequestStatus::InternalError},
        {BridgeStatus::NotSignedIn, SignInStatus::NotAuthenticated, SavedGameRequestStatus::AuthenticationError},
        {BridgeStatus::Cancelled, SignInStatus::Canceled, SavedGameRequestStatus::AuthenticationError},
        {BridgeStatus::NetworkError, SignInStatus::NetworkError, SavedGameRequestStatus::TimeoutError},
        {BridgeStatus::Failed, SignInStatus::InternalError, SavedGameRequestStatus::InternalError},
    };
    // The slot must exist for slotAnswer to reach the open. Without it each row would get
    // NotFound, which opens as Success.
    page->slots["data_cloud"] = {"{}", 1, ""};
    for (const auto& c : cases) {
        SCOPED_TRACE(BridgeStatusName(c.bridge));
        page->signIn = {c.bridge, c.bridge == BridgeStatus::Ok ? "" : "refused"};
        std::optional<SignInStatus> signIn;
        services.Authenticate(SignInInteractivity::CanPromptOnce, [&](SignInStatus s) { signIn = s; });
        EXPECT_EQ(signIn, c.signIn);
        // From the second row on, the services are still signed in from the row before, so this
        // also checks that a failed sign-in ends the earlier one.
        EXPECT_EQ(services.IsAuthenticated(), c.bridge == BridgeStatus::Ok);

        // Signs in properly again, so that the statuses below come from the slot answer and not
        // from being signed out.
        page->signIn = {BridgeStatus::Ok, ""};
        SignIn();
        page->slotAnswer = {c.bridge, ""};
        std::optional<SavedGameRequestStatus> opened, committed;
        services.OpenWithLongestPlaytime("data_cloud", [&](SavedGameRequestStatus s, auto) { opened = s; });
        services.CommitUpdate({"data_cloud", 0, "", "data_cloud"}, {2, ""}, "{}",
                              [&](SavedGameRequestStatus s, auto) { committed = s; });
        EXPECT_EQ(opened, c.request);
        EXPECT_EQ(committed, c.request);
        page->slotAnswer = {BridgeStatus::Ok, ""};
    }
}

TEST_F(WebGameServicesOverAPlatform, ASlotLargerThanASaveIsLeftUnread) {
    SignIn();
    // One byte over the limit. The page itself answers Ok, so the refusal has to come from the
    // services, and no metadata comes with it.
    page->slots["data_cloud"] = {std::string(SaveText::MAX_BYTES + 1, 'x'), 9, ""};
    std::optional<SavedGameRequestStatus> opened;
    services.OpenWithLongestPlaytime("data_cloud", [&](SavedGameRequestStatus s, auto game) {
        opened = s;
        EXPECT_FALSE(game);
    });
    EXPECT_EQ(opened, SavedGameRequestStatus::InternalError);
}

TEST(WebGameServicesLateAnswers, AnAnswerAfterTheServicesWentStillReachesItsCaller) {
    auto page = std::make_shared<FakeBridge::Shared>();
    page->deferred = true;
    // Declared outside the block, because the callback writes to it after the services are gone.
    std::optional<SignInStatus> signIn;
    {
        WebGameServices services(std::make_unique<FakeBridge>(page));
        services.Authenticate(SignInInteractivity::NoPrompt, [&](SignInStatus s) { signIn = s; });
        EXPECT_FALSE(signIn); // the page answers later
    }
    // Destroying the services neither dropped the held answer nor ran it.
    ASSERT_EQ(page->held.size(), 1u);
    auto answer = std::move(page->held.front()); // it holds the page: out of its list first
    page->held.pop_front();
    // The services no longer exist here, so what they wrapped around the caller's callback must
    // not touch them.
    answer();
    EXPECT_EQ(signIn, SignInStatus::Success);
}

} // namespace
} // namespace korvel
