// The rating prompt on the whole app, as the root installs it: the counter rule deciding
// each completion, the dialog's three answers (yes and no end the prompts for good, cancel
// does not), the store's own review flow where the device has one, the callback running
// exactly once on every path, and the completion's save waiting for the dialog to close.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Level.h"
#include "core/GameNotifications.h"
#include "core/Wallet.h"
#include "game/CompletePopup.h"
#include "game/CompletionFlow.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "rating/InAppReview.h"
#include "rating/RateMe.h"
#include "rating/RateMePopup.h"
#include "rating/RatingPrompt.h"
#include "save/FakeGameServices.h"
#include "startup/GameInfo.h"
#include "ui/BackButton.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

const std::string STORE_PAGE = "https://store.example/store/apps/details?id=com.korvel.puzzle";

TestAppOptions RecordingLinks(std::vector<std::string>* opened) {
    TestAppOptions options;
    options.device = [opened](Device& device) {
        device.SetUrlOpener([opened](const std::string& url) {
            opened->push_back(url);
            return true;
        });
    };
    return options;
}

// Counts what a hub event raises while it lives.
struct Heard {
    explicit Heard(HubEvent<>& event) : event(event) {
        token = event.Subscribe([this] { ++count; });
    }
    ~Heard() { event.Unsubscribe(token); }
    HubEvent<>& event;
    EventToken token = 0;
    int count = 0;
};

class RatingFlow : public ::testing::Test {
protected:
    explicit RatingFlow(TestAppOptions options) : ui("en", {}, std::move(options)) {}
    RatingFlow() : RatingFlow(RecordingLinks(&opened)) {}

    // A completion as the completion flow asks for it; `done` counts the callbacks.
    void Complete(IRatingPrompt& prompt) {
        prompt.TryShow([this] { ++done; });
    }
    // The dialog once the flow's wait is over and it has opened; null when none came.
    RateMePopup* DialogAfterTheWait() {
        ui.app.Advance(RateMe::POPUP_DELAY + 0.2);
        RateMePopup* popup = Popup::GetByType<RateMePopup>();
        if (popup) ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2);
        ui.app.Advance(BackButton::timeEscapeInterval);
        return popup;
    }
    bool DialogGone() {
        return ui.app.RunUntil([] { return !Popup::GetByType<RateMePopup>(); }, 2);
    }
    static void StartFrom(int gamesStarted, int counter) {
        Wallet::Set("stats.game.total", gamesStarted);
        Wallet::Set(RateMe::COUNTER, counter);
    }
    static int Counter() { return Wallet::GetCount(RateMe::COUNTER, -1); }
    // A tap on the backdrop, beside the card (near the canvas's top left corner).
    void TapBesideTheCard() {
        Rect canvas = ui.app.Root().WorldRect();
        Vec2 point{canvas.x + 60, canvas.Top() - 60};
        ui.app.GetEngine().GetInput().PointerDown(point);
        ui.app.GetEngine().GetInput().PointerUp(point);
        ui.app.Step();
    }

    std::vector<std::string> opened;
    int done = 0;
    UiApp ui;
};

// Each case is a fresh run (a new prompt, nothing allowed yet) from a stored counter: its
// first completion, and after a prompt another one in the same run.
TEST_F(RatingFlow, TheCounterDecidesWhetherACompletionPromptsAndARunPromptsOnce) {
    struct Case {
        const char* what;
        int gamesStarted, counter;
        bool prompts;
        int counterAfterFirst;
    } cases[] = {
        {"no game started: below the first threshold", 0, 0, false, 0},
        {"c = 0 prompts", 1, 0, true, 0},
        {"0 < c < R counts one", 5, 1, false, 2},
        {"c = R - 1 counts one", 5, 9, false, 10},
        {"c = R prompts", 5, 10, true, 0},
        {"c > R prompts", 5, 14, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFrom(c.gamesStarted, c.counter);
        RatingPrompt run(STORE_PAGE);
        done = 0;
        Complete(run);
        RateMePopup* popup = DialogAfterTheWait();
        EXPECT_EQ(popup != nullptr, c.prompts);
        EXPECT_EQ(Counter(), c.counterAfterFirst);
        if (popup) {
            EXPECT_EQ(done, 0) << "the flow is over only when the dialog closes";
            ui.app.Back(); // cancel: asked again later
            ASSERT_TRUE(DialogGone());
        }
        EXPECT_EQ(done, 1);

        // Once a run has prompted, its next completions only count, whatever the counter.
        if (!c.prompts) continue;
        Wallet::Set(RateMe::COUNTER, 10);
        Complete(run);
        EXPECT_EQ(DialogAfterTheWait(), nullptr);
        EXPECT_EQ(done, 2);
        EXPECT_EQ(Counter(), 11);
    }
}

// Yes and no end the prompts for good (the due test still runs and resets the counter);
// cancel leaves them on. Each answer is counted and raised once; only yes opens the store
// page and skips the next advert.
TEST_F(RatingFlow, YesAndNoEndThePromptsForGoodAndCancelDoesNot) {
    struct Case {
        const char* answer; // a control of the dialog, "back", or "beside" the card
        const char* flag;
        bool endsThePrompts;
    } cases[] = {
        {"RateMePopup/buttonYes", RateMePopup::YES, true},
        {"RateMePopup/buttonNo", RateMePopup::NO, true},
        {"RateMePopup/buttonClose", RateMePopup::CANCEL, false},
        {"back", RateMePopup::CANCEL, false},
        {"beside", RateMePopup::CANCEL, false},
    };
    Heard shown(GameNotifications::onRateShow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        for (const char* flag :
             {RateMePopup::YES, RateMePopup::NO, RateMePopup::CANCEL, RateMePopup::SKIP_ADS})
            Wallet::Set(flag, 0);
        opened.clear();
        StartFrom(3, 0);
        RatingPrompt firstRun(STORE_PAGE);
        Complete(firstRun);
        ASSERT_NE(DialogAfterTheWait(), nullptr);
        if (std::string(c.answer) == "back")
            ui.app.Back();
        else if (std::string(c.answer) == "beside")
            TapBesideTheCard();
        else
            ASSERT_TRUE(ui.app.Tap(c.answer));
        ASSERT_TRUE(DialogGone());
        EXPECT_EQ(Wallet::GetCount(c.flag, 0), 1);
        const bool yesAnswer = std::string(c.flag) == RateMePopup::YES;
        EXPECT_EQ(Wallet::GetCount(RateMePopup::SKIP_ADS, 0), yesAnswer ? 1 : 0);
        EXPECT_EQ(opened, yesAnswer ? std::vector<std::string>{STORE_PAGE} : std::vector<std::string>{});

        // A later run whose counter has come round again.
        StartFrom(20, 10);
        RatingPrompt laterRun(STORE_PAGE);
        const int before = done;
        Complete(laterRun);
        RateMePopup* again = DialogAfterTheWait();
        EXPECT_EQ(again == nullptr, c.endsThePrompts);
        EXPECT_EQ(Counter(), 0) << "the due test ran and reset the counter";
        if (again) {
            ASSERT_TRUE(ui.app.Tap("RateMePopup/buttonNo"));
            ASSERT_TRUE(DialogGone());
        }
        EXPECT_EQ(done, before + 1);
    }
    EXPECT_TRUE(ui.app.LogContains("[RateMe] Completed Show RateMe Popup! Yes"));
    EXPECT_TRUE(ui.app.LogContains("[RateMe] Completed Show RateMe Popup! No"));
    EXPECT_EQ(shown.count, 8) << "five answers, and the three cancels asked again";
}

// The hub hears each answer once ever, however often the player gives it.
TEST_F(RatingFlow, EachAnswerIsRaisedOnceEver) {
    Heard no(GameNotifications::onRateNo), cancel(GameNotifications::onRateCancel);
    for (int i = 0; i < 2; ++i) {
        Popup::OpenByType<RateMePopup>();
        ASSERT_NE(DialogAfterTheWait(), nullptr);
        ui.app.Back();
        ASSERT_TRUE(DialogGone());
    }
    for (int i = 0; i < 2; ++i) {
        Popup::OpenByType<RateMePopup>();
        ASSERT_NE(DialogAfterTheWait(), nullptr);
        ASSERT_TRUE(ui.app.Tap("RateMePopup/buttonNo"));
        ASSERT_TRUE(DialogGone());
    }
    EXPECT_EQ(cancel.count, 1);
    EXPECT_EQ(no.count, 1);
    EXPECT_TRUE(opened.empty()) << "a dialog opened without a store page opens nothing";
}

// However the player hammers the dialog, and when the dialog cannot open at all, the flow
// ends once.
TEST_F(RatingFlow, TheCallbackRunsExactlyOnce) {
    StartFrom(1, 0);
    RatingPrompt run(STORE_PAGE);
    Complete(run);
    RateMePopup* popup = DialogAfterTheWait();
    ASSERT_NE(popup, nullptr);
    popup->OnClickNo();
    popup->OnClickCancel();
    popup->OnClickYes();
    ui.app.Back();
    ASSERT_TRUE(DialogGone());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Wallet::GetCount(RateMePopup::YES, 0), 0) << "only the first answer counts";
    EXPECT_EQ(Wallet::GetCount(RateMePopup::CANCEL, 0), 0);

    // A rating dialog already up: the flow's own cannot open, and it still ends.
    Wallet::Set(RateMePopup::NO, 0);
    StartFrom(1, 0);
    RatingPrompt next(STORE_PAGE);
    Popup::OpenByType<RateMePopup>();
    Complete(next);
    ui.app.Advance(RateMe::POPUP_DELAY + 0.2);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(ui.app.LogContains("the rating dialog did not open"));
}

// Through the root's completion flow: the result dialog reveals, the rating dialog follows
// a second later, and the completion's save comes only once it has closed.
TEST_F(RatingFlow, TheSaveAfterTheRevealWaitsForTheRatingDialog) {
    StartFrom(1, 0);
    auto saves = [this] {
        int n = 0;
        for (const std::string& line : ui.app.LogLines())
            n += line.find("Save Game Data") != std::string::npos;
        return n;
    };
    auto level = std::make_shared<Level>();
    level->difficulty = Difficulty::Easy;
    auto shown = ui.app.App().Completion()->ShowComplete(level);
    CompletePopup* result = Popup::GetByType<CompletePopup>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ui.app.RunUntil([result] { return !result->IsCircleTweening() && !result->IsOpening(); }, 5));
    const int before = saves();
    RateMePopup* popup = DialogAfterTheWait();
    ASSERT_NE(popup, nullptr);
    ui.app.Advance(3);
    EXPECT_EQ(saves(), before) << "no save while the player is asked";
    ASSERT_TRUE(ui.app.Tap("RateMePopup/buttonNo"));
    ASSERT_TRUE(DialogGone());
    EXPECT_EQ(saves(), before + 1);
    ui.app.Advance(2);
    EXPECT_EQ(saves(), before + 1);
}

// Game services whose store offers its own review flow, answering when told.
struct ReviewingServices final : FakeGameServices {
    std::vector<int> delays;
    std::function<void()> finish;
    bool fails = false;
    bool IsReviewAvailable() override { return true; }
    void LaunchReview(int delayMs, std::function<void()> done) override {
        delays.push_back(delayMs);
        if (fails) throw std::runtime_error("review service gone");
        finish = std::move(done);
    }
};

class StoreReview : public RatingFlow {
protected:
    StoreReview() : RatingFlow(WithReview(&services)) {}
    static TestAppOptions WithReview(ReviewingServices** out) {
        TestAppOptions options;
        options.gameServices = [out]() -> std::unique_ptr<IGameServicesPlatform> {
            auto made = std::make_unique<ReviewingServices>();
            *out = made.get();
            return made;
        };
        return options;
    }
    // Set while the base builds the app, before this class's own members would be.
    inline static ReviewingServices* services = nullptr;
};

TEST_F(StoreReview, TheStoresFlowReplacesTheDialogAndSetsNoFlag) {
    ASSERT_NE(services, nullptr);
    StartFrom(1, 0);
    RatingPrompt run(STORE_PAGE);
    Complete(run);
    EXPECT_EQ(DialogAfterTheWait(), nullptr) << "the game's own dialog is not used";
    EXPECT_EQ(services->delays, std::vector<int>{RateMe::REVIEW_DELAY_MS});
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(services->finish);
    services->finish();
    services->finish(); // a platform answering twice
    EXPECT_EQ(done, 1);
    for (const char* flag : {RateMePopup::YES, RateMePopup::NO, RateMePopup::CANCEL})
        EXPECT_EQ(Wallet::GetCount(flag, 0), 0) << flag;
    EXPECT_TRUE(ui.app.LogContains("[IAR] Completed Show In-app Review! In-App Review"));

    // A review service that fails: logged, and the flow still ends once.
    services->fails = true;
    StartFrom(1, 0);
    RatingPrompt next(STORE_PAGE);
    Complete(next);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(ui.app.LogContains("LaunchReviewFlow Error:  review service gone"));
}

// On the desktop the store has no review flow: the game's own dialog asks.
TEST(RatingOnTheDesktop, TheStoresReviewIsNotAvailableAndTheGamesPageIsTheStoresAppDetails) {
    UiApp ui;
    EXPECT_FALSE(InAppReview::IsAvailable());
    GameInfo info = GameInfo::Load();
    EXPECT_EQ(info.URL_GOOGLE_PLAY_GAME(), STORE_PAGE);
    GameInfo noHost = info;
    noHost.STORE_HOST.clear();
    EXPECT_EQ(noHost.URL_GOOGLE_PLAY_GAME(), "") << "no store host, no page";
    GameInfo slash = info;
    slash.STORE_HOST = "https://store.example/";
    EXPECT_EQ(slash.URL_GOOGLE_PLAY_GAME(), "https://store.example/store/apps/details?id=com.korvel.puzzle");
}

} // namespace
} // namespace korvel
