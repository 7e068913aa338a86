// The home screen through the whole app: the game-type pager and its arrows, the continue
// area (also after the app has been quit and started again on its save), taps ignored
// while the pager moves, the back key, and the look of it in two themes and three locales.

#include <gtest/gtest.h>

#include <filesystem>

#include "HomeFixture.h"
#include "core/GameNotifications.h"
#include "core/Wallet.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "themes/ThemeController.h"
#include "ui/AlertPopup.h"
#include "ui/PageScroller.h"

namespace korvel {
namespace {

// Runs the home screen inside the whole app, acting through taps, a swipe and the back key and
// reading texts, visibility and the handler's fields. HomeTest starts an app and waits until it
// has loaded; a test can then place unfinished games with UnfinishedGame before it enters MAIN,
// where the continue area follows the page the pager stands on. Page numbers equal the game types'
// values: Classic is 0, Snake 1 and Spiral 2. The HomeRestart tests build two apps in turn on one
// save folder, and HomeLooks writes screenshots for several locales.
TEST_F(HomeTest, WithNothingToContinueTheAreaIsHiddenAndTheDialogOffersNoReplay) {
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    EXPECT_TRUE(home->init);
    EXPECT_EQ(TextAt("MainScene/titleText"), "Korvel");
    EXPECT_EQ(TextAt("MainScene/buttonNew/caption"), "New Game");
    EXPECT_FALSE(Visible("MainScene/continueGroup"));
    EXPECT_EQ(TextAt("MainScene/modeSnap/typeText"), "Classic");

    // With no unfinished game of this type there is nothing to restart, so the popup's field and
    // the row on screen must both say so.
    SelectModePopup* popup = OpenNewGame();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt("SelectModePopup/titleText"), "New Game: Classic");
    EXPECT_FALSE(popup->restartActive);
    EXPECT_FALSE(Visible("SelectModePopup/restart"));
    EXPECT_EQ(TextAt("SelectModePopup/diffText[0]"), "Easy");
    EXPECT_EQ(TextAt("SelectModePopup/diffText[7]"), "Legend");
    EXPECT_EQ(TextAt("SelectModePopup/bigSizeText"), "Large Boards");
}

// Walks to the last page, pushes against the end and walks back to the first, checking after each
// tap the stored type, the page and which arrows can be used.
TEST_F(HomeTest, TheArrowsPageThroughTheTypesAndStopAtEitherEnd) {
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    // `button` is what gets tapped; the other fields are what must hold once the pager has
    // settled.
    struct Step {
        const char* button;
        GameType type;
        bool previous, next;
        const char* name;
    };
    // Snake lies in the middle and keeps both arrows, while Spiral loses the next one and Classic
    // the previous one.
    const Step steps[] = {
        {"buttonNextType", GameType::Snake, true, true, "Snake"},
        {"buttonNextType", GameType::Spiral, true, false, "Spiral"},
        {"buttonNextType", GameType::Spiral, true, false, "Spiral"}, // the last page stays
        {"buttonPreviousType", GameType::Snake, true, true, "Snake"},
        {"buttonPreviousType", GameType::Classic, false, true, "Classic"},
    };
    EXPECT_FALSE(home->buttonPreviousType->interactable);
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " → " + step.name);
        // The result of the tap is left unchecked, since the third step taps an arrow that is
        // already disabled.
        ui.app.Tap(std::string("MainScene/") + step.button);
        // Half a second outlasts the snap, so `selecting` has to be false again by the checks
        // below.
        ui.app.Advance(0.5);
        EXPECT_EQ(Stats().lastType, step.type);
        EXPECT_EQ(home->modeSnap->CurrentIndex(), static_cast<int>(step.type));
        EXPECT_EQ(home->buttonPreviousType->interactable, step.previous);
        EXPECT_EQ(home->buttonNextType->interactable, step.next);
        EXPECT_FALSE(home->selecting);
    }
}

// Drags the pager from Classic, which has no game, to Snake, which has one, and checks that the
// continue area appears with the new type's values.
TEST_F(HomeTest, ASwipeOnThePagerChangesTheTypeAndItsContinueArea) {
    UnfinishedGame(GameType::Snake, Difficulty::Medium, 75, 12);
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    EXPECT_FALSE(Visible("MainScene/continueGroup"));
    Input& input = ui.app.GetEngine().GetInput();
    Vec2 from = ui.app.Find("MainScene/modeSnap")->WorldRect().Center();
    input.PointerDown(from);
    ui.app.Step();
    for (int i = 1; i <= 10; ++i) {
        // Offsets count from the start point, not from the last move. Ten steps of 30 reach 300 to
        // the left, which is also where the pointer is released, so there is no jump at the end.
        input.PointerMove(from + Vec2{-30.0f * i, 0});
        ui.app.Step();
        EXPECT_TRUE(home->selecting);
    }
    input.PointerUp(from + Vec2{-300, 0});
    ui.app.Advance(0.5);
    EXPECT_FALSE(home->selecting);
    EXPECT_EQ(Stats().lastType, GameType::Snake);
    EXPECT_TRUE(Visible("MainScene/continueGroup"));
    EXPECT_EQ(TextAt("MainScene/gridSize"), "5x5");
    EXPECT_EQ(TextAt("MainScene/gridSizeCaption"), "Snake");
    // The 75 seconds given to the game are one minute and fifteen.
    EXPECT_EQ(TextAt("MainScene/timeContinue"), "01:15");
    EXPECT_EQ(TextAt("MainScene/movesContinue"), "12");
}

TEST_F(HomeTest, TapsOnNewGameAndContinueWhileThePagerMovesDoNothing) {
    // Both types get a game, so Continue would have something to start whichever of the two pages
    // counted.
    UnfinishedGame(GameType::Classic, Difficulty::Easy, 10, 3);
    UnfinishedGame(GameType::Snake, Difficulty::Easy, 10, 3);
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(ui.app.Tap("MainScene/buttonNextType")); // the snap takes a quarter second
    ASSERT_TRUE(home->selecting);
    // The taps do land, hence true, yet nothing may come of them while `selecting` is set.
    EXPECT_TRUE(ui.app.Tap("MainScene/buttonNew"));
    EXPECT_TRUE(ui.app.Tap("MainScene/buttonContinue"));
    ui.app.Advance(0.5);
    // No dialog, no scene change and no current level: the taps were dropped, not put off until
    // the pager stopped.
    EXPECT_EQ(Popup::GetByType<SelectModePopup>(), nullptr);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
    EXPECT_FALSE(GameScene::IsChanging());
    EXPECT_EQ(Stats().currentLevel, nullptr);
    // Settled, the same taps work.
    EXPECT_NE(OpenNewGame(), nullptr);
}

TEST_F(HomeTest, ContinueMakesTheTypesUnfinishedGameCurrentAndRestoredAndPlaysIt) {
    auto snake = UnfinishedGame(GameType::Snake, Difficulty::Hard, 3725, 140);
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(TapAndSettle("MainScene/buttonNextType"));
    // 3725 seconds are 3600 + 2 x 60 + 5, and the hour is shown without a leading zero.
    EXPECT_EQ(TextAt("MainScene/timeContinue"), "1:02:05");
    EXPECT_EQ(TextAt("MainScene/buttonContinue/caption"), "Continue");
    // Both are set to values that don't fit the game, so the checks below show that Continue takes
    // mode and difficulty from the game itself.
    Stats().lastDifficulty = Difficulty::None; // as after a daily
    Stats().lastMode = Mode::Daily;
    ASSERT_TRUE(ui.app.Tap("MainScene/buttonContinue"));
    // Compares shared pointers: the very object placed for Snake becomes the current level, not a
    // copy, so `snake` also shows the restored mark.
    EXPECT_EQ(Stats().currentLevel, snake);
    EXPECT_TRUE(snake->Restored());
    EXPECT_EQ(Stats().lastMode, Mode::Game);
    EXPECT_EQ(Stats().lastType, GameType::Snake);
    EXPECT_EQ(Stats().lastDifficulty, Difficulty::Hard);
    EXPECT_TRUE(InPlay());
}

// The second entry has to follow the changed lastType instead of keeping the page the pager stood
// on before.
TEST_F(HomeTest, HomeOpensOnTheLastChosenTypeWhenEnteredAgain) {
    UnfinishedGame(GameType::Spiral, Difficulty::Easy, 5, 1);
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(ui.Enter(GameScene::STATS));
    Stats().lastType = GameType::Spiral;
    // Cleared by hand, so that finding it true after the next entry shows that the entry set it
    // again.
    home->init = false;
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    EXPECT_TRUE(home->init);
    EXPECT_EQ(home->modeSnap->CurrentIndex(), 2);
    EXPECT_EQ(TextAt("MainScene/modeSnap/typeText"), "Spiral");
    EXPECT_TRUE(Visible("MainScene/continueGroup"));
    EXPECT_FALSE(home->buttonNextType->interactable);
}

// Swaps the two callbacks for counters, so each tap must lead to exactly one call without opening
// a real dialog.
TEST_F(HomeTest, SettingsAndThemeButtonsCallTheirDialogs) {
    int settings = 0, theme = 0;
    home->openSettings = [&] { ++settings; };
    home->openTheme = [&] { ++theme; };
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(ui.app.Tap("MainScene/buttonSettings"));
    ASSERT_TRUE(ui.app.Tap("MainScene/buttonTheme"));
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(theme, 1);
    EXPECT_TRUE(ui.app.LogContains("Button Settings"));
    EXPECT_TRUE(ui.app.LogContains("Button Theme"));
}

// The back key asks the leave dialog (here a stand-in); the game is saved once it is open
// and home stays the receiver of the back key.
TEST_F(HomeTest, TheBackKeyOpensTheLeaveDialogAndSavesOnceItIsOpen) {
    int saves = 0;
    // The handler counts into a local variable, so it has to be taken off again at the end of the
    // test.
    auto token = GameNotifications::onSave.Subscribe([&] { ++saves; });
    ui.ui->Screen<MainSceneHadler>()->openLeaveDialog = [] {
        Popup::OpenByType<AlertPopup>([](AlertPopup& p) {
            p.Setup("dialog_leave_title_1", {});
            MainSceneHadler::SaveWhenOpened(p);
        });
    };
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ui.app.Advance(0.6);
    ui.app.Back();
    ASSERT_NE(Popup::GetByType<AlertPopup>(), nullptr);
    // The dialog exists but is still opening, so nothing has been saved yet; the save follows
    // within the next half second.
    EXPECT_EQ(saves, 0);
    ui.app.Advance(0.5);
    EXPECT_EQ(saves, 1);
    ui.app.Back(); // closes the dialog
    ui.app.Advance(0.6);
    EXPECT_EQ(Popup::GetByType<AlertPopup>(), nullptr);
    ui.app.Back(); // home still answers
    ui.app.Step();
    EXPECT_NE(Popup::GetByType<AlertPopup>(), nullptr);
    GameNotifications::onSave.Unsubscribe(token);
}

// The app quits with unfinished games and starts again on what it saved.
TEST(HomeRestart, TheContinueAreaComesBackFromTheSavedGameSection) {
    // One folder serves both runs. It is declared outside the inner block, which destroys the
    // first app before the second starts on the same data.
    TempFolder folder;
    TestAppOptions options;
    options.dataFolder = folder.Path();
    {
        UiApp ui("en", {}, options);
        ASSERT_TRUE(ui.app.RunUntilWorkDone([] { return GameController::Loaded(); }));
        UnfinishedGame(GameType::Classic, Difficulty::Basic, 42, 9);
        UnfinishedGame(GameType::Snake, Difficulty::Legend, 61, 300);
        ui.app.App().Quit(); // quitting saves
        ui.app.Step();
    }
    UiApp ui("en", {}, options);
    MainSceneHadler& home = *ui.ui->Screen<MainSceneHadler>();
    ASSERT_TRUE(ui.app.RunUntilWorkDone([] { return GameController::Loaded(); }));
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    auto text = [&](const char* path) { return ui.app.Find(path)->Get<Text>()->text; };
    // No type has been chosen yet, so home stands on Classic, and the texts below are those of its
    // Basic game with 42 seconds and 9 moves.
    ASSERT_TRUE(ui.app.Find("MainScene/continueGroup")->IsVisible());
    EXPECT_EQ(text("MainScene/gridSize"), "4x4");
    EXPECT_EQ(text("MainScene/timeContinue"), "00:42");
    EXPECT_EQ(text("MainScene/movesContinue"), "9");
    home.OnClickNextType();
    ui.app.Advance(0.5);
    EXPECT_EQ(text("MainScene/gridSize"), "10x10");
    // No Spiral game was placed, so moving on to that page must hide the area again.
    home.OnClickNextType();
    ui.app.Advance(0.5);
    EXPECT_FALSE(ui.app.Find("MainScene/continueGroup")->IsVisible());
    // Continuing plays the loaded game from its saved board.
    home.OnClickPreviousType();
    ui.app.Advance(0.5);
    ASSERT_TRUE(ui.app.Tap("MainScene/buttonContinue"));
    auto current = GameStats::Instance()->currentLevel;
    ASSERT_NE(current, nullptr);
    // The 300 moves belong to the Snake game and not to the Classic one with 9: the page decides
    // which game is continued.
    EXPECT_EQ(current->moves, 300);
    EXPECT_TRUE(current->Restored());
    // The board in play must be the saved current one. UnfinishedGame makes that the start's rows
    // in reverse order, so the two boards can be told apart.
    EXPECT_EQ(current->GetPuzzle(), *current->CurrentPuzzle());
}

// The type chosen last on home is where home opens after a restart, so an unfinished game of
// that type shows at once.
TEST(HomeRestart, HomeOpensOnTheTypeChosenBeforeTheAppWasQuit) {
    TempFolder folder;
    TestAppOptions options;
    options.dataFolder = folder.Path();
    {
        UiApp ui("en", {}, options);
        MainSceneHadler& home = *ui.ui->Screen<MainSceneHadler>();
        ASSERT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }));
        UnfinishedGame(GameType::Spiral, Difficulty::Easy, 30, 4);
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
        EXPECT_EQ(home.modeSnap->CurrentIndex(), 0) << "a first run opens on Classic";
        // Each click is given half a second to settle before the next, so the pager goes from 0
        // through 1 to 2.
        home.OnClickNextType();
        ui.app.Advance(0.5);
        home.OnClickNextType();
        ui.app.Advance(0.5);
        ASSERT_EQ(home.modeSnap->CurrentIndex(), 2);
        ui.app.App().Quit();
        ui.app.Step();
    }
    UiApp ui("en", {}, options);
    MainSceneHadler& home = *ui.ui->Screen<MainSceneHadler>();
    ASSERT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }));
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    // The pager's page and the stored type must agree after the restart, and the Spiral game
    // placed in the first run has to show without a click.
    EXPECT_EQ(home.modeSnap->CurrentIndex(), 2);
    EXPECT_EQ(GameStats::Instance()->lastType, GameType::Spiral);
    EXPECT_EQ(ui.app.Find("MainScene/modeSnap/typeText")->Get<Text>()->text, "Spiral");
    EXPECT_TRUE(ui.app.Find("MainScene/continueGroup")->IsVisible());
}

// Returns the path of a screenshot in the build folder: "en_theme0_type2" becomes
// looks/home_en_theme0_type2.png. The folder is made first, and create_directories accepts one
// that already exists.
std::string Looks(const std::string& name) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/home_" + name + ".png";
}

// HomeTest builds the app in its constructor, so the locale has to be handed over there. GetParam
// is static and already set by then.
class HomeLooks : public HomeTest, public ::testing::WithParamInterface<const char*> {
protected:
    HomeLooks() : HomeTest(GetParam()) {}
};

// Takes five pictures per theme, three pages and two states of the dialog, which makes ten for
// each locale. The test checks that each picture could be taken, not what it shows.
TEST_P(HomeLooks, HomeOnEveryTypePageAndTheNewGameDialogInTwoThemes) {
    UnfinishedGame(GameType::Classic, Difficulty::Medium, 754, 86);
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    for (int theme : {0, 1}) {
        ThemeController::RaiseOnThemeChanged(theme);
        std::string tag = std::string(GetParam()) + "_theme" + std::to_string(theme);
        for (int type = 0; type < 3; ++type) {
            home->modeSnap->JumpTo(type);
            ui.app.Advance(0.5);
            EXPECT_TRUE(ui.app.Screenshot(Looks(tag + "_type" + std::to_string(type))));
        }
        // Back to Classic, the one type with an unfinished game here, before the dialog is opened.
        home->modeSnap->JumpTo(0);
        ui.app.Advance(0.5);
        ASSERT_NE(OpenNewGame(), nullptr);
        EXPECT_TRUE(ui.app.Screenshot(Looks(tag + "_newgame")));
        ASSERT_TRUE(TapAndSettle("SelectModePopup/buttonBigSize"));
        EXPECT_TRUE(ui.app.Screenshot(Looks(tag + "_newgame_large")));
        // Closes the dialog, so that the next theme starts on the bare home screen.
        ui.app.Back();
        ui.app.Advance(0.6);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, HomeLooks, ::testing::Values("en", "de", "ja"));

} // namespace
} // namespace korvel

namespace korvel {
namespace {

// One starting state and the answer expected from it. The entries of `seen` go with the badge ids
// by position, so there must not be more of them than ids.
struct BadgeCase {
    const char* name;
    int gamesPlayed;
    std::vector<int> seen; // the badge ids' counters before entering
    bool badge;
};

// The first case has two unseen ids and still no badge, because no game has been played; in the
// second, one unseen id out of two is enough.
const BadgeCase BADGES[] = {
    {"no game played yet", 0, {0, 0}, false},
    {"an unseen id after a game", 1, {1, 0}, true},
    {"every id seen", 5, {1, 1}, false},
};

TEST_F(HomeTest, TheOtherGamesBadgeShowsOnceARunWhileAnIdIsUnseen) {
    for (const BadgeCase& c : BADGES) {
        SCOPED_TRACE(c.name);
        // The cases share one app, so the mark left by the case before is cleared first.
        home->badgeChecked = false;
        home->badgeIds = {"badge.a", "badge.b"};
        Wallet::Set("stats.game.total", c.gamesPlayed);
        for (size_t i = 0; i < c.seen.size(); ++i)
            Wallet::Set(home->badgeIds[i], c.seen[i]);
        std::vector<bool> switched;
        // Records each switch, so back() gives the state the badge was left in. That needs at
        // least one call, so the check must report false as well as true.
        home->setOurGamesBadge = [&](bool on) { switched.push_back(on); };
        EXPECT_EQ(home->CheckOurGamesBadges(), c.badge);
        EXPECT_EQ(switched.back(), c.badge);
        // Showing the badge counts as seeing it: both ids stand at 1 afterwards, including the one
        // that was 0.
        if (c.badge) {
            for (const std::string& id : home->badgeIds)
                EXPECT_EQ(Wallet::GetCount(id, 0), 1);
        }
        // Once dealt with, the rest of the run shows no badge.
        Wallet::Set("badge.a", 0);
        // One id has been made unseen again, yet a second check must still answer false. The case
        // without a game played is left out of this repeat.
        if (c.gamesPlayed > 0) {
            EXPECT_FALSE(home->CheckOurGamesBadges());
        }
        // In the second case the badge had gone on, so the repeated check must have switched it
        // off for the last entry to be false.
        EXPECT_FALSE(switched.back());
    }
}

} // namespace
} // namespace korvel
