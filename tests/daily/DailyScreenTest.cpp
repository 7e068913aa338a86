// The daily road on the whole interface, with the clock set: starting days from the daily
// screen and the home card, the restore and tutorial dialogs, the calendar's grid and
// selection, the offered range, and a completed month's cup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "board/Level.h"
#include "core/Wallet.h"
#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyChallengeCell.h"
#include "daily/DailyController.h"
#include "daily/DailySceneHandler.h"
#include "daily/DailyView.h"
#include "daily/RestoreDailyPopup.h"
#include "daily/TutorialDailyPopup.h"
#include "game/DailyAwardPopup.h"
#include "game/PausePopup.h"
#include "platform/Button.h"
#include "platform/GreyOut.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "records/AwardPopup.h"
#include "save/DataController.h"
#include "support/TempFolder.h"
#include "records/GameStats.h"
#include "records/RecordController.h"
#include "startup/GameController.h"
#include "support/TestApp.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

// Each test boots the whole app through Open at a fixed date, puts the day records into the state
// it needs, and then drives the interface by taps on node paths, the back key or direct controller
// calls. Results are read back from the scene name, the open popups, the Wallet counters, the
// daily record and the calendar cells. The controllers are reached through static accessors, so
// they are fetched after Open and belong to the app that is running then. Helpers such as Settled
// and Enter wait out a scene change before the next step, because a check made during the change
// would see a half-finished screen.
TestAppOptions At(DateTime now, std::string dataFolder = {}) {
    TestAppOptions options;
    options.now = now;
    options.gameInterface = true;
    options.dataFolder = std::move(dataFolder);
    return options;
}

class DailyScreen : public ::testing::Test {
protected:
    // Passing tutorialSeen as false leaves "tutorial.scene.daily" unset, so that the first tap on
    // the home card brings up the tutorial. Two calls with the same folder act as two runs of the
    // app on the same saved data. The function returns void because ASSERT_TRUE cannot be used in
    // one that returns a value.
    void Open(DateTime now, bool tutorialSeen = true, std::string folder = {}) {
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, At(now, std::move(folder)));
        ASSERT_TRUE(app->RunUntil([] { return GameController::Loaded() && !GameScene::IsChanging(); }, 10));
        Wallet::Set("tutorial.game.daily", 1);
        app->Advance(1); // the loading dialog goes
        if (tutorialSeen) Wallet::Set("tutorial.scene.daily", 1);
    }
    // Tests that loop over cases have already reset the app by now; resetting an empty pointer
    // does nothing.
    void TearDown() override { app.reset(); }

    DailyController& Daily() { return *DailyController::Instance(); }
    Record& DailyRecord() { return RecordController::Instance()->TryGetOrAddRecord(Mode::Daily, Difficulty::None); }
    DailySceneHandler& Screen() { return *app->App().GetInterface()->Screen<DailySceneHandler>(); }
    // False means the scene change took longer than 10 seconds. The comma operator runs the extra
    // half second and then yields true, so that pause happens after a change that did end.
    bool Settled() {
        return app->RunUntil([] { return !GameScene::IsChanging(); }, 10) && (app->Advance(0.5), true);
    }
    // A refused change gives false at once, without waiting.
    bool Enter(const char* scene) { return GameScene::ChangeTo(scene) && Settled(); }
    // Solves a day without playing its board. PuzzleSolved takes no date, so the call before it
    // has to tell the controller which day is meant; the two must stay together and in this order.
    void Win(int year, int month, int day) {
        Daily().CalculateDailyLevel(year, month, day);
        Daily().PuzzleSolved();
    }
    // Belongs to the page shown at the moment of the call, so it has to be asked for again after
    // paging to another month.
    CalendarController& Calendar() {
        DailyChallengeCell* cell = Screen().CurrentChallenge();
        EXPECT_NE(cell, nullptr);
        return *cell->Calendar();
    }
    // Takes the day of the month, not the position in the grid; the two differ by the blanks
    // before day 1.
    CalendarDateItem* Cell(int day) { return Screen().CurrentChallenge()->ItemOfDay(day); }
    // Leaves the board of the day unfinished, as a left game leaves it.
    void LeaveUnfinished(int year, int month, int day) {
        DailyDay* record = Daily().CalculateDailyLevel(year, month, day);
        ASSERT_TRUE(record && record->level);
        record->level->mode = Mode::Daily;
        // The board is put at its starting position with no move made. Having a current puzzle at
        // all is what marks the day as unfinished, and the fill of 0.4 is set by hand rather than
        // worked out from the tiles.
        record->level->SetCurrentPuzzle(record->level->puzzle);
        record->level->fill = 0.4f;
    }

    std::unique_ptr<TestApp> app;
};

TEST_F(DailyScreen, PuzzlesGoToDaysInTheOrderTheyAreFirstOpenedAndWrap) {
    Open(DateTime(2026, 3, 20, 10));
    int count = GameStats::Instance()->GetTotalLevelCount("daily");
    // With a single puzzle the second day opened would wrap to 0, and the index 1 expected below
    // could not occur.
    ASSERT_GT(count, 1);
    struct Start {
        int day;
        int puzzle;
    };
    // The 20th opened first gets the first puzzle, the 19th the next; reopening changes none.
    for (Start s : {Start{20, 0}, Start{19, 1}, Start{20, 0}}) {
        SCOPED_TRACE(s.day);
        // Going back to the main scene makes each round a real change into the play scene;
        // otherwise the scene check would pass on what the round before had left.
        ASSERT_TRUE(Enter(GameScene::MAIN));
        Daily().PlayDaily(2026, 3, s.day);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
        EXPECT_EQ(Daily().GetDataByDay(2026, 3, s.day)->LevelId(), s.puzzle);
        EXPECT_EQ(GameStats::Instance()->currentLevel->mode, Mode::Daily);
    }
    // After the last puzzle the list starts again.
    Daily().dailyLevelId = count - 1;
    // dailyLevelId is the index handed to the next new day: 1 February takes count - 1, and 2
    // February then wraps to 0. Both days must be ones not opened before, since an opened day
    // keeps its puzzle.
    EXPECT_EQ(Daily().CalculateDailyLevel(2026, 2, 1)->LevelId(), count - 1);
    EXPECT_EQ(Daily().CalculateDailyLevel(2026, 2, 2)->LevelId(), 0);
}

TEST_F(DailyScreen, TheRestoreDialogContinuesRestartsOrStartsNothing) {
    struct Case {
        const char* name;
        const char* tap; // null: the back key
        const char* scene;
        int restarts;
        bool restored;
        bool boardKept;
    };
    // The win streak starts at 3 in every row and is expected to drop to 0 just where restarts is
    // 1.
    const Case cases[] = {
        {"continue", "RestoreDailyPopup/continueButton", GameScene::PLAY, 0, true, true},
        {"restart", "RestoreDailyPopup/restartButton", GameScene::PLAY, 1, false, false},
        {"back key", nullptr, GameScene::MAIN, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row expects a restart count of 0 right after a row that raised it to 1, so each
        // case depends on a fresh app with a fresh wallet.
        Open(DateTime(2026, 3, 20, 10));
        DailyRecord().WinStreak = 3;
        LeaveUnfinished(2026, 3, 20);
        // Keeps a share of the level from before the dialog opens, so the checks at the end look
        // at the same object whatever happens to the day's record meanwhile.
        std::shared_ptr<Level> level = Daily().GetDataByDay(2026, 3, 20)->level;
        Daily().PlayDaily();
        ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<RestoreDailyPopup>() != nullptr; }, 5));
        app->Advance(0.5);
        if (c.tap)
            ASSERT_TRUE(app->Tap(c.tap));
        else
            app->Back();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Popup::GetByType<RestoreDailyPopup>(), nullptr);
        EXPECT_EQ(GameScene::SceneName(), c.scene);
        EXPECT_EQ(Wallet::GetCount("stats.daily.restart", 0), c.restarts);
        EXPECT_EQ(DailyRecord().WinStreak, c.restarts ? 0 : 3) << "a restart breaks the win streak";
        EXPECT_EQ(level->Restored(), c.restored);
        // The back key row is the one that ends on the main scene, so the board is checked there:
        // the current puzzle and the fill of 0.4 must be just as LeaveUnfinished set them.
        if (c.boardKept && c.scene == GameScene::MAIN) {
            EXPECT_TRUE(level->CurrentPuzzle().has_value());
            EXPECT_FLOAT_EQ(level->fill, 0.4f);
        }
        // Open builds the new app before the assignment drops the old one. Without this reset two
        // apps would be alive at once, sharing the static controllers.
        app.reset();
    }
}

TEST_F(DailyScreen, ADayLeftYesterdayOffersItsBoardToday) {
    TempFolder folder;
    Open(DateTime(2026, 3, 19, 22), true, folder.Path());
    LeaveUnfinished(2026, 3, 19);
    // The board has to be in the folder before the first app goes, because the second run learns
    // of the 19th from there.
    DataController::Instance()->SaveData();
    app.reset();

    Open(DateTime(2026, 3, 20, 9), true, folder.Path());
    DailyDay* day = Daily().GetDataByDay(2026, 3, 19);
    ASSERT_TRUE(day && day->level && day->level->CurrentPuzzle());
    ASSERT_TRUE(Enter(GameScene::DAILY));
    // The 20th is playable and unsolved, so the screen would select it by itself; the 19th has to
    // be picked for its board to be offered.
    Calendar().SelecItem(*Cell(19));
    ASSERT_TRUE(app->Tap("DailyScene/buttonPlay"));
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<RestoreDailyPopup>() != nullptr; }, 5));
    app->Advance(0.5);
    ASSERT_TRUE(app->Tap("RestoreDailyPopup/continueButton"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
    // Compares pointers: the game must run on the very level held by the day's record, so that
    // progress made in play lands in that record.
    EXPECT_EQ(GameStats::Instance()->currentLevel, day->level);
    EXPECT_TRUE(day->level->Restored());
}

TEST_F(DailyScreen, TheGridStartsOnSundayAndTheHeadersStandOverTheirWeekdays) {
    struct Month {
        int year, month;
        int blanks;    // cells before day 1
        bool sixthRow; // a day in the sixth row
    };
    // The blanks are the weekday of day 1 counted from Sunday as 0, and day d sits at index blanks
    // + d - 1. For August 2026 that puts the 31st at 6 + 31 - 1 = 36, past the 35 cells of five
    // rows; May ends at 35, February 2026 at 27 and February 2027 at 28.
    const Month months[] = {
        {2026, 2, 0, false}, // starts on a Sunday
        {2026, 8, 6, true},  // starts on a Saturday: 31 days need the sixth row
        {2026, 5, 5, true},  // starts on a Friday, 31 days
        {2027, 2, 1, false}, // starts on a Monday
    };
    Open(DateTime(2026, 3, 20, 10));
    ASSERT_TRUE(Enter(GameScene::DAILY));
    for (const Month& m : months) {
        SCOPED_TRACE(std::to_string(m.year) + "-" + std::to_string(m.month));
        CalendarController& calendar = Calendar();
        calendar.CreateCalendar(DateTime(m.year, m.month, 1));
        const auto& items = calendar.GetItems();
        ASSERT_EQ(items.size(), size_t(CalendarController::TOTAL_DATE_NUM));
        // Blanks in front of the month carry the day -1, which keeps them from being taken for a
        // date.
        for (int i = 0; i < m.blanks; ++i) EXPECT_EQ(items[size_t(i)]->Day, -1) << i;
        EXPECT_EQ(items[size_t(m.blanks)]->Day, 1);
        int days = DateTime::DaysInMonth(m.year, m.month);
        EXPECT_EQ(items[size_t(m.blanks + days - 1)]->Day, days);
        bool sixth = false;
        // With seven cells to a row, indices 35 to 41 are the sixth row. One visible cell is
        // enough to count the row as used.
        for (int i = 35; i < 42; ++i) sixth = sixth || items[size_t(i)]->Visible();
        EXPECT_EQ(sixth, m.sixthRow);
        // Cells after the last day must be hidden, which also empties the sixth row in months that
        // end before it.
        for (size_t i = size_t(m.blanks + days); i < items.size(); ++i) EXPECT_FALSE(items[i]->Visible());
    }
    // Header i is weekday i + 1 (Monday first); it stands over the column of that weekday in
    // the Sunday-first grid.
    DailyChallengeCell& cell = *Screen().CurrentChallenge();
    app->Advance(0.5);
    const auto& items = Calendar().GetItems();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Monday is header 0 and goes to column 1; Sunday is header 6 and wraps to column 0. The
        // first seven cells serve as the columns, and just their positions matter here, not the
        // days they hold.
        int column = (i + 1) % 7;
        float header = cell.dayShortText[size_t(i)]->GetNode().WorldRect().Center().x;
        float under = items[size_t(column)]->GetNode().WorldRect().Center().x;
        EXPECT_NEAR(header, under, 1);
    }
    EXPECT_EQ(cell.dayShortText[0]->text, "Mon");
    EXPECT_EQ(cell.dayShortText[6]->text, "Sun");
}

TEST_F(DailyScreen, TheRangeEndsAMonthAfterTodayWithNothingToPlayThere) {
    Open(DateTime(2026, 3, 20, 10));
    ASSERT_TRUE(Enter(GameScene::DAILY));
    DailySceneHandler& screen = Screen();
    ASSERT_EQ(screen.challengeData.size(), size_t(4)); // January … April 2026
    EXPECT_EQ(screen.challengeData.front(), DateTime(2026, 1, 1));
    EXPECT_EQ(screen.challengeData.back(), DateTime(2026, 4, 1));
    EXPECT_EQ(screen.currentIndex, 2) << "the month of the last daily started (at start: now)";
    EXPECT_TRUE(screen.buttonPreviousMonth->interactable);

    ASSERT_TRUE(app->Tap("DailyScene/buttonNextMonth"));
    app->Advance(1);
    EXPECT_EQ(screen.currentIndex, 3);
    // April lies wholly after the 20th of March, so none of its cells may be clicked. Default
    // selection then finds nothing, which is why there is no last clicked item either.
    for (CalendarDateItem* item : Calendar().GetItems()) EXPECT_FALSE(item->Interactable()) << item->Day;
    EXPECT_EQ(Calendar().LastClickItem(), nullptr);
    // The button is taken away through its group, which is made transparent and deaf to input, so
    // both values are checked.
    Group* play = screen.playGroup->Get<Group>();
    EXPECT_FALSE(play->interactable);
    EXPECT_FLOAT_EQ(play->alpha, 0);
    EXPECT_FALSE(screen.buttonNextMonth->interactable) << "no month after the last";
    // The result of the tap is ignored on purpose, since tapping a faded button may well fail;
    // what counts is that the scene stays the same.
    app->Tap("DailyScene/buttonPlay");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(GameScene::SceneName(), GameScene::DAILY) << "a page without a playable day has no play button";
}

TEST_F(DailyScreen, DefaultSelectionRunsFromTheLastCellBackwards) {
    using C = DailyChallengeCell::CellState;
    struct Case {
        const char* name;
        std::vector<C> cells;
        int selected;
    };
    // Each pair reads playable, then solved. In the first row the search from the end passes index
    // 4 (not playable) and index 3 (solved) and stops at 2, although index 0 is unsolved as well.
    const Case cases[] = {
        {"latest unsolved", {{true, false}, {true, true}, {true, false}, {true, true}, {false, false}}, 2},
        {"all solved: the last playable", {{true, true}, {true, true}, {false, false}}, 1},
        {"nothing playable", {{false, false}, {false, false}}, -1},
    };
    // DefaultSelection works on plain values, so these cases run before any app exists; -1 stands
    // for no selection.
    for (const Case& c : cases) EXPECT_EQ(DailyChallengeCell::DefaultSelection(c.cells), c.selected) << c.name;

    // On screen: every day up to today solved → today; the 18th unsolved → the 18th.
    Open(DateTime(2026, 3, 20, 10));
    for (int d = 1; d <= 20; ++d)
        if (d != 18) Win(2026, 3, d);
    ASSERT_TRUE(Enter(GameScene::DAILY));
    // March 2026 starts on a Sunday, so the 18th is at position 17 in GetItems. The expected 18
    // shows that SelectedItemIndex is not that zero-based position but matches the day number
    // here.
    EXPECT_EQ(Calendar().SelectedItemIndex, 18);
    EXPECT_EQ(Screen().CurrentChallenge()->medalText->text, "19/31");
    Win(2026, 3, 18);
    // The win went through the controller, so the page is rebuilt to take it in and to choose its
    // selection anew. With every playable day solved, the choice falls to the last playable one,
    // the 20th.
    Calendar().CreateCalendar();
    EXPECT_EQ(Calendar().SelectedItemIndex, 20);
    EXPECT_TRUE(Cell(20)->HasMedal);
}

TEST_F(DailyScreen, TheSmallMarkShowsOnlyForAPartlyFilledRing) {
    Open(DateTime(2026, 3, 20, 10));
    ASSERT_TRUE(Enter(GameScene::DAILY));
    struct Case {
        float fill;
        bool ring;
        bool small;
    };
    for (Case c : {Case{0, false, false}, Case{0.4f, true, true}, Case{1, true, false}}) {
        SCOPED_TRACE(c.fill);
        CalendarDateItem& item = *Cell(3);
        // From the second round on the cell is still selected from the round before. Deselecting
        // it first makes every round go through a full selection with the new progress.
        Calendar().DeselectItem();
        app->Advance(0.3);
        item.SetProgress(c.fill, false);
        Calendar().SelecItem(item);
        EXPECT_EQ(item.fillObject->active, c.ring);
        EXPECT_EQ(item.activeSmallGraphic->active, c.small);
        // The two marks exclude each other: the large one stands for both an empty and a full
        // ring, the small one leaves room for a partly filled ring.
        EXPECT_EQ(item.activeGraphic->active, !c.small);
        EXPECT_EQ(item.TextColorKey(), "dateSelect");
    }
    // A started, unsolved day shows its ring from the progress store.
    LeaveUnfinished(2026, 3, 10);
    // The cells read the stored progress when the calendar is built, so the day left unfinished
    // above shows its ring after this call.
    Calendar().CreateCalendar();
    EXPECT_TRUE(Cell(10)->fillObject->active);
    EXPECT_FLOAT_EQ(Cell(10)->fill->fillAmount, 0.4f);
    // Clicking a blank or a future cell selects nothing, but the click is reported.
    int clicks = 0;
    auto token = Calendar().onItemClick.Subscribe([&](CalendarDateItem&) { ++clicks; });
    CalendarDateItem* selected = Calendar().LastClickItem();
    // March 2026 has no blanks in front and 31 days, so index 41, the last cell, is a blank one.
    // The 25th is a real day but lies after the 20th.
    Calendar().OnDateItemClick(*Calendar().GetItems()[41]);
    Calendar().OnDateItemClick(*Cell(25));
    EXPECT_EQ(Calendar().LastClickItem(), selected);
    EXPECT_EQ(clicks, 2);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    Calendar().onItemClick.Unsubscribe(token);
}

TEST_F(DailyScreen, ACompletedMonthRaisesTheCupCountAtOnceAndPresentsItOnceWhenPagedTo) {
    Open(DateTime(2026, 3, 20, 10));
    // Stops one day short of the end, to show that 27 of 28 days give no cup and that the 28th win
    // alone brings it.
    for (int d = 1; d < 28; ++d) Win(2026, 2, d);
    EXPECT_EQ(DailyRecord().CupsWon, 0);
    Win(2026, 2, 28);
    EXPECT_EQ(DailyRecord().CupsWon, 1) << "counted at the win";
    DailyMonth* february = Daily().GetDataByMonth(2026, 2);
    // Two separate facts are kept: CupsWon counts the completed month, while HasTrophy says that
    // its cup has been presented. The flag stays false until the dialog opens, and that lets the
    // screen still present the cup later.
    EXPECT_FALSE(february->HasTrophy());

    ASSERT_TRUE(Enter(GameScene::DAILY));
    EXPECT_EQ(Popup::GetByType<AwardPopup>(), nullptr) << "March is shown; February is not paged to";
    ASSERT_TRUE(app->Tap("DailyScene/buttonPreviousMonth"));
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<AwardPopup>() != nullptr; }, 6));
    EXPECT_TRUE(february->HasTrophy()) << "set when the dialog opens";
    AwardPopup* popup = Popup::GetByType<AwardPopup>();
    EXPECT_EQ(popup->cup->sprite, "art/cup_02.svg");
    app->Advance(1.5);
    EXPECT_NE(popup->messageText->text.find("February 2026"), std::string::npos) << popup->messageText->text;
    ASSERT_TRUE(app->Tap("AwardPopup/buttonNext"));
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<AwardPopup>() == nullptr; }, 3));
    app->Advance(1);
    DailyChallengeCell& cell = *Screen().CurrentChallenge();
    // White leaves the picture in its own colours, and with the grey effect off the cup no longer
    // looks locked.
    EXPECT_EQ(cell.cupGraphic->color, Color::White()) << "the cup arrives unlocked";
    EXPECT_FALSE(cell.grayEffect->enabled);

    // Paging away and back presents nothing again.
    ASSERT_TRUE(app->Tap("DailyScene/buttonNextMonth"));
    app->Advance(1);
    ASSERT_TRUE(app->Tap("DailyScene/buttonPreviousMonth"));
    app->Advance(3);
    EXPECT_EQ(Popup::GetByType<AwardPopup>(), nullptr);
    // Presenting the cup must not count it a second time.
    EXPECT_EQ(DailyRecord().CupsWon, 1);
}

TEST_F(DailyScreen, TheHomeCardBreaksItsTitleAndShowsADashBeforeTheFirstYear) {
    // The input holds a backslash followed by the letter n, two characters as a text table would
    // store them; the result holds one real line break.
    EXPECT_EQ(DailyView::BreakLines("Daily\\nChallenge"), "Daily\nChallenge");
    EXPECT_EQ(DailyView::BreakLines("a\\nb\\nc"), "a\nb\nc");
    EXPECT_EQ(DailyView::BreakLines("no break"), "no break");

    struct Case {
        DateTime now;
        const char* date;
        bool play;
    };
    // June 2021 lies before the first month the screen offers, January 2026, so the card has no
    // date to name and hides its play part.
    for (Case c : {Case{DateTime(2021, 6, 1, 10), "-", false}, Case{DateTime(2026, 3, 5, 10), "March 5", true}}) {
        SCOPED_TRACE(c.date);
        Open(c.now);
        ASSERT_TRUE(Enter(GameScene::DAILY));
        ASSERT_TRUE(Enter(GameScene::MAIN));
        DailyView* view = app->Find("MainScene/dailyView")->Get<DailyView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->dateText->text, c.date);
        EXPECT_EQ(view->playHolder->active, c.play);
        EXPECT_FALSE(view->completedHolder->active);
        // Shows that the card really passes its title through BreakLines; a title left as stored
        // would have no line break in it.
        EXPECT_NE(view->titleText->text.find('\n'), std::string::npos) << view->titleText->text;
        app.reset();
    }
}

TEST_F(DailyScreen, TheTutorialFromTheHomeCardStartsTodaysDailyWhicheverWayItCloses) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "back key");
        Open(DateTime(2026, 3, 20, 10), false);
        ASSERT_TRUE(app->Tap("MainScene/dailyView/playHolder"));
        ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<TutorialDailyPopup>() != nullptr; }, 5));
        app->Advance(0.5);
        // The tutorial counts as seen once it is open, not once it is read to the end, so closing
        // it with the back key does not bring it up again.
        EXPECT_EQ(Wallet::GetCount("tutorial.scene.daily", 0), 1);
        TutorialDailyPopup* tutorial = Popup::GetByType<TutorialDailyPopup>();
        if (byButton) {
            // The same button serves both pages, and its label tells them apart: the first tap
            // turns the page, the second closes the dialog.
            EXPECT_EQ(tutorial->nextText->text, "Next");
            ASSERT_TRUE(app->Tap("TutorialDailyPopup/buttonNext"));
            app->Advance(0.5);
            EXPECT_EQ(tutorial->nextText->text, "OK");
            ASSERT_TRUE(app->Tap("TutorialDailyPopup/buttonNext"));
        } else {
            app->Back();
        }
        ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<TutorialDailyPopup>() == nullptr; }, 5));
        ASSERT_TRUE(Settled());
        // Closing the tutorial carries on with what the tap on the card had asked for, so both
        // ways must end in today's game.
        EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
        EXPECT_EQ(Daily().CurrentDay(), 20);
        app.reset();
    }
}

// The play screen's two faults around dailies: a daily win dropped the ordinary unfinished
// game, and a restart from the pause dialog was not counted.
TEST_F(DailyScreen, ADailyWinKeepsTheOrdinaryGameAndAPauseRestartCountsAsALoss) {
    Open(DateTime(2026, 3, 5, 10));
    Wallet::Set("tutorial.game.classic", 1);
    GameStats& stats = *GameStats::Instance();
    std::shared_ptr<Level> ordinary = stats.GetLevelByIndex(0, "default");
    // The 0 is the gap. This board stands for the ordinary game in progress and must come through
    // the whole daily game below untouched.
    ordinary->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,0,6", "7,5,8"});
    stats.lastLevelsByType[0] = ordinary;
    stats.lastType = GameType::Classic;

    // Today's daily, one slide from solved, through the restore dialog's continue.
    DailyDay* day = Daily().CalculateDailyLevel(2026, 3, 5);
    std::shared_ptr<Level> level = stats.GetLevelByIndex(0, "default");
    // The gap is left of the 8, so sliding the 8 into it gives 7, 8, 0 in the last row, the solved
    // order.
    level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
    day->level = level;
    Daily().ContinueDay(*day);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(GameScene::SceneName(), GameScene::PLAY);
    // Starting a daily must not change which ordinary type was played last.
    EXPECT_EQ(stats.lastType, GameType::Classic);

    // A restart from pause: counted, the streak broken.
    DailyRecord().WinStreak = 2;
    ASSERT_TRUE(app->Tap("PlayScene/buttonPause"));
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<PausePopup>() != nullptr; }, 5));
    app->Advance(0.5);
    ASSERT_TRUE(app->Tap("PausePopup/buttonRestart")); // asks first
    app->Advance(0.3);
    ASSERT_TRUE(app->Tap("PausePopup/buttonRestart"));
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<PausePopup>() == nullptr; }, 5));
    app->Advance(1);
    // This is the same counter the restore dialog's restart raises, so both ways of restarting
    // count alike.
    EXPECT_EQ(Wallet::GetCount("stats.daily.restart", 0), 1);
    EXPECT_EQ(DailyRecord().WinStreak, 0);

    // Win it (the restarted board: back to one slide from solved).
    level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
    // A continued board is marked as restored and a restarted one is not. The mark is set here so
    // that StartDay carries on with the board just prepared.
    level->SetRestored(true);
    Daily().StartDay(*day);
    ASSERT_TRUE(Settled());
    Node* tile = ScriptRunner::FindTile(app->Root(), 8);
    // The tile is dereferenced in the next step, so a board without an 8 has to stop the test
    // here.
    ASSERT_NE(tile, nullptr);
    app->GetEngine().GetInput().Tap(*tile);
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<DailyAwardPopup>() != nullptr; }, 10));
    EXPECT_EQ(day->Wins(), 1);
    // Compares pointers, so the slot must still hold the same level object and not just an equal
    // board.
    ASSERT_EQ(stats.lastLevelsByType[0], ordinary) << "the ordinary unfinished game survives a daily win";
    EXPECT_TRUE(ordinary->CurrentPuzzle().has_value());
}

// Arrival after a win: continue on the award leads to the daily screen, where the medal
// flies into today's cell.
TEST_F(DailyScreen, TheMedalFliesIntoTodaysCellAfterTheAward) {
    Open(DateTime(2026, 3, 5, 10));
    GameStats& stats = *GameStats::Instance();
    DailyDay* day = Daily().CalculateDailyLevel(2026, 3, 5);
    std::shared_ptr<Level> level = stats.GetLevelByIndex(0, "default");
    level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
    level->SetRestored(true);
    // The prepared board has to be in the day's record before StartDay, which is given nothing but
    // that record.
    day->level = level;
    Daily().StartDay(*day);
    ASSERT_TRUE(Settled());
    app->GetEngine().GetInput().Tap(*ScriptRunner::FindTile(app->Root(), 8));
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<DailyAwardPopup>() != nullptr; }, 10));
    DailyAwardPopup* award = Popup::GetByType<DailyAwardPopup>();
    // The award's circle is still animating when the popup appears, and the continue button is
    // tapped after it has come to rest.
    ASSERT_TRUE(app->RunUntil([award] { return !award->IsCircleTweening(); }, 5));
    app->Advance(0.6);
    ASSERT_TRUE(app->Tap("DailyAwardPopup/buttonContinueDaily"));
    ASSERT_TRUE(app->RunUntil([] { return GameScene::SceneName() == GameScene::DAILY && !GameScene::IsChanging(); }, 10));
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<DailyAwardPopup>() == nullptr; }, 5));
    CalendarDateItem* cell = Cell(5);
    ASSERT_NE(cell, nullptr);
    // No time may pass between the popup's closing and this check. The cell's own medal stays
    // hidden during the flight, and a longer wait could let the flying one land first.
    EXPECT_FALSE(cell->medalGraphic->active) << "mid-flight: the cell waits for its medal";
    ASSERT_TRUE(app->RunUntil([cell] { return cell->medalGraphic->active; }, 3));
    EXPECT_TRUE(cell->HasMedal);
    EXPECT_EQ(Screen().CurrentChallenge()->medalText->text, "1/31");
}

} // namespace
} // namespace korvel
