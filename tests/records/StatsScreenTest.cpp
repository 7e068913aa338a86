// The statistics screen on the whole framework: the page it opens on, the figures of a
// page, the reset of one page and the day streak dropped on entry, both kept in the save.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/Mode.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "records/GameStats.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "records/StatsSceneHandler.h"
#include "records/StatsView.h"
#include "save/DataController.h"
#include "startup/GameController.h"
#include "themes/ChangeThemeGraphic.h"
#include "themes/ThemeController.h"
#include "ui/AlertPopup.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {

namespace {

// A fixed date makes the streak test's day arithmetic repeatable, and noon leaves room on both
// sides, so the seconds a test advances cannot carry it past midnight.
TestAppOptions AtNoon() {
    TestAppOptions options;
    options.now = DateTime(2026, 3, 18, 12, 0, 0);
    return options;
}

} // namespace

// Runs the real app with the statistics screen's two outside hooks, saving and confirming, set by
// the fixture. Tests change records through the live controllers, enter the screen, then read its
// labels or the written save.
class StatsScreenTest : public ::testing::Test {
protected:
    // The locale is a parameter so that a derived fixture can run the same setup in another
    // language.
    explicit StatsScreenTest(std::string locale = "en") : ui(locale, {}, AtNoon()) {
        stats = ui.ui->Screen<StatsSceneHandler>();
        // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded here and
        // the test still runs on.
        EXPECT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }));
        // As the app wires it: the save keeps the records; the player's answer is ours.
        stats->saveProgress = [] { DataController::Instance()->SaveData(); };
        // Answers at once instead of opening a dialog: asked counts the questions, and agree
        // decides whether the reset runs. A declined question is therefore still counted.
        stats->confirmReset = [this](std::function<void()> reset) {
            ++asked;
            if (agree) reset();
        };
    }

    // Difficulty::None selects the daily record, any other value a normal game's. The record is
    // created if it is missing, and the reference is to the live one, so a change shows after the
    // next entry.
    Record& Page(Difficulty difficulty) {
        return RecordController::Instance()->TryGetOrAddRecord(
            difficulty == Difficulty::None ? Mode::Daily : Mode::Game, difficulty);
    }
    // The screen picks its opening page from these two values, so set them before Enter().
    void LastGame(Mode mode, Difficulty difficulty) {
        GameStats::Instance()->lastMode = mode;
        GameStats::Instance()->lastDifficulty = difficulty;
    }
    // The result is that of the scene change. The labels are filled a little later, so reading
    // them without the wait could give stale text.
    bool Enter() {
        bool entered = ui.Enter(StatsSceneHandler::SCENE);
        ui.app.Advance(0.2); // the labels' texts arrive
        return entered;
    }
    // If no page is shown, the failure is recorded and an empty view is handed back, so that
    // callers do not dereference a null pointer here.
    StatsView& Shown() {
        StatsView* view = stats->ShownView();
        EXPECT_NE(view, nullptr);
        static StatsView none;
        return view ? *view : none;
    }
    // A missing label gives a text that matches no expected figure, so the comparison fails
    // instead of crashing.
    static std::string Of(Text* text) { return text ? text->text : "<none>"; }
    // The "records" array of the save file as it was last written.
    nlohmann::ordered_json SavedRecord(Mode mode, Difficulty difficulty) {
        // Parses the stored text instead of asking the controllers, so a change that was made in
        // memory but never saved is noticed.
        auto document = DataController::GetDataFromJSON(DataController::Instance()->GetLocalString(), "local");
        if (!document) return {};
        // A missing field reads as -9, so an incomplete record is not taken for one whose value is
        // 0.
        for (auto& record : (*document)["data"]["records"])
            if (record.value("mode", -9) == int(mode) && record.value("difficulty", -9) == int(difficulty))
                return record;
        // Not found gives a JSON null, which is why callers assert is_object() before they index
        // the result.
        return {};
    }

    UiApp ui;
    StatsSceneHandler* stats = nullptr;
    int asked = 0;
    bool agree = true;
};

struct EntryCase {
    const char* name;
    Mode mode;
    Difficulty difficulty;
    int page;
};

TEST_F(StatsScreenTest, OpensOnThePageOfTheLastGame) {
    // The mode is weighed before the difficulty: the event was played on Medium and still opens
    // page 0. A normal game without a difficulty also falls back to page 0.
    const EntryCase cases[] = {
        {"nothing played", Mode::Game, Difficulty::Easy, 0},
        {"a daily", Mode::Daily, Difficulty::None, StatsSceneHandler::DAILY_PAGE},
        {"a Hard game", Mode::Game, Difficulty::Hard, 3},
        {"a Legend game", Mode::Game, Difficulty::Legend, 7},
        {"an event", Mode::Event, Difficulty::Medium, 0},
        {"no difficulty", Mode::Game, Difficulty::None, 0},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        LastGame(c.mode, c.difficulty);
        ASSERT_TRUE(Enter());
        EXPECT_EQ(stats->CurrentPage(), c.page);
        EXPECT_EQ(stats->selected, c.page) << "the tab follows the page";
        EXPECT_EQ(Shown().record, stats->statsData[c.page]);
        // Leaving the screen makes the next round a true entry, which is when the page is chosen
        // again.
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    }
    // Every page has a record after the first visit.
    EXPECT_EQ(stats->statsData.size(), size_t(StatsSceneHandler::PAGE_COUNT));
    EXPECT_TRUE(stats->statsData.back()->IsDaily());
}

TEST_F(StatsScreenTest, ANeverPlayedDifficultyShowsZerosAndADisabledReset) {
    ASSERT_TRUE(Enter());
    StatsView& view = Shown();
    for (Text* figure : {view.gameStartedText, view.gamesWonText, view.bestMovesText, view.currentStreakText,
                         view.bestWinStreakText, view.classicValueText, view.snakeValueText, view.spiralValueText})
        EXPECT_EQ(Of(figure), "0");
    EXPECT_EQ(Of(view.winRateText), "0%");
    EXPECT_EQ(Of(view.winRateThisWeekText), "0%");
    EXPECT_EQ(Of(view.bestTimeText), "00:00");
    EXPECT_EQ(Of(view.averageTimeText), "00:00");
    ASSERT_NE(view.buttonResetStats, nullptr);
    EXPECT_FALSE(view.buttonResetStats->interactable);
    // Checks both the colour the label has now and the theme id it is bound to; a colour set by
    // hand would pass the first check but not the second.
    Color divider = ThemeController::Instance()->GetBaseColor("divider");
    EXPECT_EQ(view.resetStatsText->color, divider);
    EXPECT_EQ(view.resetStatsText->GetNode().Get<ChangeThemeGraphic>()->id, "divider") << "it follows the theme";
    // No bars without a win.
    for (NodeRef& bar : view.chartBars) EXPECT_FALSE(bar->active);
}

struct RateCase {
    int started, won;
    const char* shown;
};

TEST_F(StatsScreenTest, WinRatesAndTimesReadAsOnThePlayScreen) {
    const RateCase rates[] = {{3, 2, "66.67%"}, {3, 1, "33.33%"}, {1, 1, "100%"}, {4, 2, "50%"}};
    LastGame(Mode::Game, Difficulty::Medium);
    // The same record is overwritten in every round, so the figures must be refreshed on entry and
    // not kept from the first visit.
    for (const RateCase& c : rates) {
        Record& record = Page(Difficulty::Medium);
        record.GamesStarted = c.started;
        record.GamesWon = c.won;
        // 90000 seconds are 25 hours, one day and 3600 seconds, so the average reads 1:00:00 once
        // the day is dropped. The best time of 75 seconds reads 01:15.
        record.times = {90000};
        record.BestTime = 75;
        ASSERT_TRUE(Enter());
        StatsView& view = Shown();
        EXPECT_EQ(Of(view.winRateText), c.shown) << c.won << " of " << c.started;
        EXPECT_EQ(Of(view.averageTimeText), "1:00:00") << "the day part is not shown";
        EXPECT_EQ(Of(view.bestTimeText), "01:15");
        EXPECT_TRUE(view.buttonResetStats->interactable);
        EXPECT_EQ(view.resetStatsText->GetNode().Get<ChangeThemeGraphic>()->id, "general");
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    }
}

TEST_F(StatsScreenTest, ResetClearsTheShownPageOnlyAndIsSaved) {
    // Two pages get identical figures, so a reset that reaches too far shows up on the Easy page.
    for (Difficulty d : {Difficulty::Easy, Difficulty::Hard}) {
        Record& record = Page(d);
        record.GamesStarted = 5, record.GamesWon = 3, record.BestTime = 40, record.BestMoves = 30;
        record.Classic = 5, record.WinStreak = 2, record.BestWinStreak = 3, record.times = {40, 50, 60};
    }
    LastGame(Mode::Game, Difficulty::Hard);
    ASSERT_TRUE(Enter());
    // The same view is used before and after the reset, which shows that its labels are refreshed
    // in place without a new entry.
    StatsView& view = Shown();
    EXPECT_EQ(Of(view.gameStartedText), "5");
    int bars = 0;
    for (NodeRef& bar : view.chartBars) bars += bar->active ? 1 : 0;
    EXPECT_EQ(bars, 3) << "one bar per win";

    // Declined: nothing changes.
    agree = false;
    view.OnClickReset();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Page(Difficulty::Hard).GamesStarted, 5);

    agree = true;
    view.OnClickReset();
    // Lets one frame pass after the reset before the labels are read.
    ui.app.Step();
    EXPECT_EQ(asked, 2);
    for (Text* figure : {view.gameStartedText, view.gamesWonText, view.bestMovesText, view.classicValueText,
                         view.currentStreakText, view.bestWinStreakText})
        EXPECT_EQ(Of(figure), "0");
    EXPECT_EQ(Of(view.bestTimeText), "00:00");
    EXPECT_FALSE(view.buttonResetStats->interactable);
    EXPECT_EQ(Page(Difficulty::Easy).GamesStarted, 5) << "another page keeps its figures";

    // Both records come from the written save: Hard must be cleared there too, while Easy keeps
    // its 5 games.
    auto hard = SavedRecord(Mode::Game, Difficulty::Hard);
    auto easy = SavedRecord(Mode::Game, Difficulty::Easy);
    ASSERT_TRUE(hard.is_object()) << "the reset was saved";
    EXPECT_EQ(hard["gamesStarted"], 0);
    EXPECT_EQ(hard["times"].size(), 0u);
    EXPECT_EQ(easy["gamesStarted"], 5);
}

TEST_F(StatsScreenTest, TheResetAsksInTheMessageDialogAndItsOkResets) {
    // Without a callback the screen falls back to its own dialog. The saving hook of the fixture
    // stays in place.
    stats->confirmReset = nullptr; // the screen's own question
    Page(Difficulty::Easy).GamesStarted = 4;
    ASSERT_TRUE(Enter());
    Shown().OnClickReset();
    ui.app.Advance(0.5);
    AlertPopup* dialog = Popup::GetByType<AlertPopup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->descriptionText->text, "Reset the statistics of this page? This cannot be undone.");
    EXPECT_EQ(Page(Difficulty::Easy).GamesStarted, 4) << "nothing before the answer";
    // Taps the dialog's button by node name, so the answer travels through the input path and not
    // through a direct call.
    ASSERT_TRUE(ui.app.Tap("buttonClick"));
    ui.app.Advance(0.5);
    EXPECT_EQ(Page(Difficulty::Easy).GamesStarted, 0);
    EXPECT_EQ(Of(Shown().gameStartedText), "0");
}

struct StreakCase {
    const char* name;
    int daysAgo;
    int shown;
};

TEST_F(StatsScreenTest, AnExpiredDayStreakIsDroppedOnEntryAndSaved) {
    // The limit lies between one and two days: with the clock on 18 March, a streak last counted
    // on the 18th or 17th keeps its 4, and one from the 16th becomes 0.
    const StreakCase cases[] = {{"counted today", 0, 4}, {"counted yesterday", 1, 4}, {"two days ago", 2, 0}};
    LastGame(Mode::Daily, Difficulty::None);
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        Record& daily = Page(Difficulty::None);
        DateTime day = Clock::Now().AddDays(-c.daysAgo);
        // Set again in every round, because entering the screen may change the record itself.
        daily.DaysStreak = 4;
        daily.DaysStreakDate = {day.Year(), day.Month(), day.Day()};
        daily.CupsWon = 2;
        ASSERT_TRUE(Enter());
        StatsView& view = Shown();
        EXPECT_TRUE(view.record->IsDaily());
        EXPECT_EQ(Of(view.daysStreakText), std::to_string(c.shown));
        EXPECT_EQ(Of(view.cupsWonText), "2");
        EXPECT_FALSE(view.dailyOff.front()->active) << "no weekly rate on the daily page";
        EXPECT_EQ(daily.DaysStreakDate.day, day.Day()) << "the date stays for the next streak";
        // The save is examined just for the expired case, where entering the screen has to write
        // the change by itself.
        if (c.shown == 0) {
            auto saved = SavedRecord(Mode::Daily, Difficulty::None);
            ASSERT_TRUE(saved.is_object()) << "the expiry was saved";
            EXPECT_EQ(saved["daysStreak"], 0);
        }
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    }
}

TEST_F(StatsScreenTest, TabsAndSwipesMoveThePagerAndTheTabsFollow) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(ui.app.Tap("StatsScene/tab2"));
    // Leaves time for the pager to arrive and for the label colours to finish fading; the colour
    // checks below need the end values.
    ui.app.Advance(0.5);
    EXPECT_EQ(stats->CurrentPage(), 2);
    EXPECT_EQ(stats->selected, 2);
    EXPECT_EQ(stats->tabs[2].label->GetNode().Get<ChangeThemeGraphic>()->id, "general");
    EXPECT_EQ(stats->tabs[0].label->GetNode().Get<ChangeThemeGraphic>()->id, "default");
    ThemeController& theme = *ThemeController::Instance();
    EXPECT_EQ(stats->tabs[2].label->color, theme.GetBaseColor("general")) << "the fade has ended";
    EXPECT_EQ(stats->tabs[0].label->color, theme.GetBaseColor("default"));
    // The marker's left anchor is the page number times one tab's share of the width, so page 2
    // puts it at 2 * share.
    const float share = 1.0f / StatsSceneHandler::PAGE_COUNT;
    EXPECT_NEAR(stats->snapLine->anchorMin.x, 2 * share, 1e-4) << "the marker under the third tab";

    Input& input = ui.app.GetEngine().GetInput();
    Vec2 from = ui.app.Find("StatsScene/pageScroller")->WorldRect().Center();
    input.PointerDown(from);
    ui.app.Step();
    // Ten moves of 30 to the left with a frame after each, 300 in all, so the scroller sees a
    // continuous drag and not a single jump.
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove(from + Vec2{-30.0f * i, 0});
        ui.app.Step();
    }
    // Read while the pointer is still down: the marker must lie between the third and fourth tabs,
    // not wait for the release.
    float during = stats->snapLine->anchorMin.x;
    EXPECT_GT(during, 2 * share) << "the marker follows the drag";
    EXPECT_LT(during, 3 * share);
    input.PointerUp(from + Vec2{-300, 0});
    // After the release the pager needs time to settle on the next page before the tab, marker and
    // shown record are compared.
    ui.app.Advance(0.6);
    EXPECT_EQ(stats->CurrentPage(), 3);
    EXPECT_NEAR(stats->snapLine->anchorMin.x, 3 * share, 1e-4);
    EXPECT_EQ(stats->selected, 3);
    EXPECT_EQ(Shown().record, stats->statsData[3]);
}

TEST_F(StatsScreenTest, APageRemembersItsScrollWhileShownAndOpensAtTheTopOnEntry) {
    ASSERT_TRUE(Enter());
    StatsView& view = Shown();
    // Moving the scroll writes the position through to the page's record at once. The next entry
    // sets it back to 1, the top, so the 0.25 does not outlive the visit.
    view.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(view.record->scrollNormalizedPosition, 0.25f, 1e-3);
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(Enter());
    EXPECT_FLOAT_EQ(Shown().record->scrollNormalizedPosition, 1.0f);
}

// Repeats the whole setup in German, since the locale is fixed when the app is created.
class StatsScreenGermanTest : public StatsScreenTest {
protected:
    StatsScreenGermanTest() : StatsScreenTest("de") {}
};

TEST_F(StatsScreenGermanTest, NumbersFollowTheLanguage) {
    // Two wins of three give 66.666…, rounded to two decimals and written with the German comma
    // and a space before the sign. The tab's name shows that labels are translated as well.
    Record& record = Page(Difficulty::Easy);
    record.GamesStarted = 3, record.GamesWon = 2;
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Of(Shown().winRateText), "66,67 %");
    EXPECT_EQ(Of(stats->tabs[0].label), "Einsteiger");
}

} // namespace korvel
