// The play screen through the whole interface: entering a game, the timer, back and the
// leave question, the tutorial, the pause dialog, a solved board and the app going to the
// background.

#include <gtest/gtest.h>

#include <cmath>

#include "board/PuzzleControllerLayout.h"
#include "game/LeavePopup.h"
#include "game/PausePopup.h"
#include "game/PlayFixture.h"
#include "core/TimeUtils.h"
#include "game/TutorialGameBoard.h"
#include "game/TutorialGamePopup.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "records/RecordController.h"
#include "ui/AlertPopup.h"
#include "ui/Popup.h"
#include "ui/UIController.h"
#include "ui/UiStyle.h"

namespace korvel {
namespace {

TEST(BoardFit, TheBoardAndItsOutlineBandFillTheRoomAndNoMore) {
    struct Case {
        Vec2 area;
        int lines;
    };
    const Case cases[] = {{{984, 1300}, 3},  {{984, 1300}, 4}, {{984, 1300}, 10}, {{1344, 1320}, 3},
                          {{1344, 1320}, 10}, {{120, 90}, 3},  {{40, 40}, 10},    {{0, 500}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.x) + " x " + std::to_string(c.area.y) + ", " + std::to_string(c.lines));
        float side = FittedBoardSide(c.area, c.lines);
        float room = std::min(c.area.x, c.area.y);
        if (room <= 0) {
            EXPECT_EQ(side, 0);
            continue;
        }
        float drawn = side + 2 * BoardOutlineBand(side / float(c.lines));
        EXPECT_LE(drawn, room + 0.01f) << "the band stays inside the room";
        EXPECT_GE(drawn, room - 0.5f) << "and the board is as large as that allows";
    }
}

// The outline as drawn: the union of its shown pieces, on the canvas.
Rect OutlineBounds(PuzzleController& board) {
    Rect bounds;
    bool any = false;
    board.outlineHolder->Visit([&](Node& node) {
        if (!node.IsVisible()) return false;
        if (node.Get<Image>() && node.name == "line") {
            Rect r = node.WorldRect();
            if (!any) {
                bounds = r;
                any = true;
            }
            float left = std::min(bounds.Left(), r.Left()), right = std::max(bounds.Right(), r.Right());
            float bottom = std::min(bounds.Bottom(), r.Bottom()), top = std::max(bounds.Top(), r.Top());
            bounds = {left, bottom, right - left, top - bottom};
        }
        return true;
    });
    return bounds;
}

TEST(PlayScreen, OnEveryShapeTheBoardsOutlineKeepsThePageMarginsAndAGroupsGapFromFiguresAndControls) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}})
        for (int line : {0, 1, 7}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + ", line " +
                         std::to_string(line));
            TestAppOptions options;
            options.engine.screenWidth = shape.width;
            options.engine.screenHeight = shape.height;
            PlayFixture f("en", true, options);
            ASSERT_TRUE(f.Play(f.Fresh(line)));
            f.ui.app.Advance(0.3);
            Rect canvas = f.ui.app.Root().WorldRect();
            Rect outline = OutlineBounds(f.Board());
            ASSERT_GT(outline.width, 0);
            Rect controls = f.play->buttonPause->GetNode().Parent()->WorldRect();
            Node* figures = f.ui.app.Find("PlayScene")->Find("figures");
            ASSERT_NE(figures, nullptr);
            float left = outline.Left() - canvas.Left(), right = canvas.Right() - outline.Right();
            float below = outline.Bottom() - controls.Top(), above = figures->WorldRect().Bottom() - outline.Top();
            EXPECT_GE(left, UiStyle::MARGIN - 1);
            EXPECT_GE(right, UiStyle::MARGIN - 1);
            EXPECT_GE(below, UiStyle::GROUP - 1) << "from the controls";
            EXPECT_GE(above, UiStyle::GROUP - 1) << "from the time and moves";
            EXPECT_NEAR(left, right, 1) << "centred";
            EXPECT_LT(std::min(left - UiStyle::MARGIN, below - UiStyle::GROUP), 2) << "and as large as fits";
        }
}

TEST(TimeFormatter, ReadsAsMinutesAndSecondsAndHoursOnceThereAreAny) {
    struct Case {
        double seconds;
        bool forceLong;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "00:00"},      {75.4, false, "01:15"},         {59.9996, false, "01:00"},
        {3599.4, false, "59:59"}, {3600, false, "1:00:00"},       {3725, false, "1:02:05"},
        {5, true, "0:00:05"},     {86400 + 65, false, "01:05"}, // whole days are not shown
        {-3, false, "00:00"},     {std::nan(""), false, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtils::TimeFormatter(c.seconds, c.forceLong), c.text) << c.seconds;
}

struct StartCase {
    const char* name;
    bool daily;
    GameType type;
    const char* counter;
};

TEST(PlayScreen, AFreshGameIsAnnouncedAndCountedAndAContinuedOneOnlyAnnounced) {
    const StartCase cases[] = {{"classic", false, GameType::Classic, "stats.game.classic"},
                               {"snake", false, GameType::Snake, "stats.game.snake"},
                               {"spiral", false, GameType::Spiral, "stats.game.spiral"},
                               {"daily", true, GameType::Classic, "stats.game.daily"}};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        auto level = c.daily ? f.Daily() : f.Fresh(1, c.type);
        int total = Wallet::GetCount("stats.game.total", 0), typed = Wallet::GetCount(c.counter, 0);
        ASSERT_TRUE(f.Play(level));
        EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
        EXPECT_EQ(c.daily ? f.dailyStarts : f.levelStarts, 1);
        EXPECT_EQ(c.daily ? f.levelStarts : f.dailyStarts, 0);
        EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), total + 1);
        EXPECT_EQ(Wallet::GetCount(c.counter, 0), typed + 1);
        EXPECT_EQ(RecordController::Instance()->TryGetOrAddRecord(*level).GamesStarted, 1);
        EXPECT_TRUE(f.play->levelLoaded);
        EXPECT_TRUE(f.play->isTimerActive);
        EXPECT_GT(f.Board().Size().row, 0);
        if (c.daily) continue;

        // Left untouched and continued later: announced again, counted no more.
        f.ui.app.Back();
        ASSERT_TRUE(f.Switched());
        auto stored = f.Stats().GetLastLevel(c.type);
        ASSERT_TRUE(stored);
        stored->ActivateRestorted();
        ASSERT_TRUE(f.Play(stored));
        EXPECT_EQ(f.levelStarts, 2);
        EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), total + 1);
        EXPECT_EQ(Wallet::GetCount(c.counter, 0), typed + 1);
        EXPECT_EQ(RecordController::Instance()->TryGetOrAddRecord(*stored).GamesStarted, 1);
    }
}

TEST(PlayScreen, WithoutALevelTheErrorIsLoggedAndTheScreenStillShowsWithAWayBack) {
    PlayFixture f;
    f.Stats().currentLevel.reset();
    ASSERT_TRUE(f.ui.Enter(GameScene::PLAY));
    EXPECT_TRUE(f.ui.app.LogContains("Level is null!"));
    EXPECT_EQ(f.levelStarts, 0);
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
    ASSERT_TRUE(f.Switched());
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
}

TEST(PlayScreen, BackOnAnUntouchedBoardLeavesAtOnceWithoutAQuitAndKeepsTheGame) {
    for (bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "classic");
        PlayFixture f;
        auto level = daily ? f.Daily() : f.Fresh(1);
        ASSERT_TRUE(f.Play(level));
        int saves = f.saves;
        ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
        EXPECT_FALSE(Popup::GetByType<LeavePopup>());
        EXPECT_EQ(f.saves, saves + 1);
        ASSERT_TRUE(f.Switched());
        EXPECT_EQ(GameScene::SceneName(), daily ? GameScene::DAILY : GameScene::MAIN);
        EXPECT_EQ(f.levelQuits + f.dailyQuits, 0);
        EXPECT_FALSE(f.Stats().currentLevel);
        if (daily) {
            EXPECT_TRUE(level->CurrentPuzzle()); // kept in its day
        } else {
            auto stored = f.Stats().GetLastLevel(GameType::Classic);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->CurrentPuzzle(), level->StartPuzzle());
        }
    }
}

TEST(PlayScreen, BackAfterAMoveAsksAndTheTimerStandsWhileTheQuestionIsOpen) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    ASSERT_TRUE(f.MoveOnce());
    EXPECT_EQ(f.TextOf("PlayScene/movesText"), "1");
    EXPECT_EQ(f.play->Session().Moves(), 1);

    // Continue: the question goes and the time runs on.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
    ASSERT_TRUE(Popup::GetByType<LeavePopup>());
    f.ui.app.Step(); // the title's lookup
    EXPECT_EQ(f.TextOf("LeavePopup/titleText"), "Leave this game?");
    float asked = f.Time();
    f.ui.app.Advance(2);
    EXPECT_FLOAT_EQ(f.Time(), asked);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonContinue"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    EXPECT_GT(f.Time(), asked + 0.1f);

    // The back key on the question closes it like continue: the time runs on.
    f.ui.app.Advance(0.6); // the back key's debounce
    f.ui.app.Back();
    ASSERT_TRUE(Popup::GetByType<LeavePopup>());
    f.ui.app.Advance(0.6);
    asked = f.Time();
    f.ui.app.Back();
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
    EXPECT_GT(f.Time(), asked);

    // Quit: one quit event, home, the dialog gone, the game kept with its move.
    f.ui.app.Advance(0.6);
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonQuit"));
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonQuit")); // a second press quits nothing more
    ASSERT_TRUE(f.Switched());
    f.ui.app.Step();
    EXPECT_EQ(f.levelQuits, 1);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    auto stored = f.Stats().GetLastLevel(GameType::Classic);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->moves, 1);
    EXPECT_FALSE(f.play->isTimerActive);
}

TEST(PlayScreen, TheFirstGameOfEachKindShowsItsTutorialAndTheTimerStartsWhenItCloses) {
    PlayFixture f("en", false);
    struct Case {
        const char* name;
        bool daily;
        GameType type;
        const char* flag;
        const char* icon;
        bool byBackKey;
    };
    const Case cases[] = {
        {"classic", false, GameType::Classic, "tutorial.game.classic", "art/type_classic.svg", false},
        {"snake", false, GameType::Snake, "tutorial.game.snake", "art/type_snake.svg", true},
        {"spiral", false, GameType::Spiral, "tutorial.game.spiral", "art/type_spiral.svg", false},
        {"daily", true, GameType::Classic, "tutorial.game.daily", "art/daily.svg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wallet::GetCount(c.flag, 0), 0);
        ASSERT_TRUE(f.Play(c.daily ? f.Daily() : f.Fresh(0, c.type)));
        auto* tutorial = Popup::GetByType<TutorialGamePopup>();
        ASSERT_TRUE(tutorial);
        EXPECT_EQ(Wallet::GetCount(c.flag, 0), 1);
        EXPECT_EQ(tutorial->typeIcon->sprite, c.icon);
        EXPECT_FALSE(f.play->isTimerActive);
        f.ui.app.Advance(2);
        EXPECT_FLOAT_EQ(f.Time(), 0);
        ASSERT_TRUE(tutorial->board);
        EXPECT_FALSE(tutorial->board->tile.empty());
        if (c.byBackKey)
            f.ui.app.Back();
        else
            ASSERT_TRUE(f.ui.app.Tap("TutorialGamePopup/buttonOk"));
        f.ui.app.Advance(0.5);
        EXPECT_FALSE(Popup::GetByType<TutorialGamePopup>());
        EXPECT_TRUE(f.play->isTimerActive);
        EXPECT_GT(f.Time(), 0.1f);
        ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
        ASSERT_TRUE(f.Switched());
    }
    // The second classic game goes straight to play.
    ASSERT_TRUE(f.Play(f.Fresh(0)));
    EXPECT_FALSE(Popup::GetByType<TutorialGamePopup>());
    EXPECT_TRUE(f.play->isTimerActive);
}

TEST(Tutorial, ShowsTheTypeAndBothSentencesAndPulsesItsTilesInTargetOrder) {
    PlayFixture f("en", false);
    Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_snake"); });
    f.ui.app.Advance(0.5);
    EXPECT_EQ(f.TextOf("TutorialGamePopup/titleText"), "Snake");
    EXPECT_EQ(f.TextOf("TutorialGamePopup/infoText"),
              "Here the numbers wind across the board like a snake. Fill the first row from left to "
              "right, the next one from right to left, and so on.");
    // The snake's second row runs right to left: its first tile is 4 at the right end.
    auto* board = Popup::GetByType<TutorialGamePopup>()->board;
    ASSERT_EQ(board->tile.size(), 8u);
    EXPECT_EQ(board->tile[3]->FindChild("label")->Get<Text>()->text, "4");
    EXPECT_GT(board->tile[3]->WorldRect().x, board->tile[4]->WorldRect().x);
    // Tiles pulse one after another, and the loop comes round again.
    float peak1 = 0, peak8 = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        f.ui.app.Step();
        peak1 = std::max(peak1, board->tile[0]->localScale.y);
        peak8 = std::max(peak8, board->tile[7]->localScale.y);
    }
    EXPECT_GT(peak1, 1.1f);
    EXPECT_GT(peak8, 1.1f);
    EXPECT_EQ(TutorialGameBoard::Template(3),
              (std::vector<std::string>{"1,2,3,-1", "4,-2,5,6", "7,8,9,10", "-1,11,12,0"}));

    // An unknown kind: no flag, the classic board, no sentences.
    EXPECT_EQ(TutorialGamePopup::FindKind("game_type_other"), nullptr);
    Level level;
    level.mode = Mode::Daily;
    EXPECT_FALSE(TutorialGamePopup::IsTutorialComplete(level));
    Wallet::Set("tutorial.game.daily", 1);
    EXPECT_TRUE(TutorialGamePopup::IsTutorialComplete(level));
}

TEST(Tutorial, TheTwoSentencesAreSetTheWayTheLanguageSetsThem) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    };
    const Case cases[] = {
        {"Slide the tiles.", "Row by row.", "Slide the tiles. Row by row."},
        {"並べましょう。", "左から右へ。", "並べましょう。\n左から右へ。"},
        {"排列！", "一行一行。", "排列！\n一行一行。"},
        {"どうぞ？", "はい。", "どうぞ？\nはい。"},
        {"", "Row by row.", "Row by row."},
        {"Slide the tiles.", "", "Slide the tiles."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TutorialGamePopup::JoinSentences(c.first, c.second), c.joined) << c.first;

    // On screen: no space after the Japanese full stop, each phrase on a line of its own.
    PlayFixture f("ja", false);
    Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_classic"); });
    f.ui.app.Advance(0.5);
    std::string text = f.TextOf("TutorialGamePopup/infoText");
    EXPECT_NE(text.find("\u3002"), std::string::npos) << text;
    EXPECT_EQ(text.find("\u3002 "), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

TEST(PlayScreen, TheTimeReadsInHoursFromTheFirstHourOn) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    f.play->Session().time = 3599.5f;
    f.ui.app.Step();
    EXPECT_EQ(f.TextOf("PlayScene/timerText"), "59:59");
    f.ui.app.Advance(0.5);
    EXPECT_EQ(f.TextOf("PlayScene/timerText"), "1:00:00");
}

TEST(PlayScreen, TheAppInTheBackgroundStopsTheTimerAndSavesAndGoesOnWhenBack) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    ASSERT_TRUE(f.MoveOnce());
    int saves = f.saves;
    f.ui.app.GetEngine().SetPaused(true);
    EXPECT_EQ(f.saves, saves + 1);
    auto stored = f.Stats().GetLastLevel(GameType::Classic);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->moves, 1);
    float paused = f.Time();
    f.ui.app.Advance(1);
    EXPECT_FLOAT_EQ(f.Time(), paused);
    f.ui.app.GetEngine().SetPaused(false);
    f.ui.app.Advance(1);
    EXPECT_GT(f.Time(), paused + 0.5f);
}

TEST(PlayScreen, SettingsAndThemeStopTheTimerWhileTheirDialogIsOpen) {
    PlayFixture f;
    int opened = 0;
    // The settings and theme dialogs are stood in for by the alert dialog.
    auto stand_in = [&opened](const std::function<void(BasePopup&)>& setup) {
        ++opened;
        Popup::OpenByType<AlertPopup>([setup](AlertPopup& p) { setup(p); });
    };
    f.play->openSettings = stand_in;
    f.play->openTheme = stand_in;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    for (const char* button : {"PlayScene/buttonSettings", "PlayScene/buttonTheme"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(f.ui.app.Tap(button));
        ASSERT_TRUE(Popup::GetByType<AlertPopup>());
        float open = f.Time();
        f.ui.app.Advance(1);
        EXPECT_FLOAT_EQ(f.Time(), open);
        ASSERT_TRUE(f.ui.app.Tap("AlertPopup/buttonClick"));
        f.ui.app.Advance(1);
        EXPECT_GT(f.Time(), open + 0.5f);
    }
    EXPECT_EQ(opened, 2);
}

TEST(PlayScreen, PauseShowsTheGameSoFarAndRestartPlaysItAgainFromItsStart) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    ASSERT_TRUE(f.MoveOnce());
    auto level = f.Stats().currentLevel;
    auto start = level->StartPuzzle();
    int total = Wallet::GetCount("stats.game.total", 0);

    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
    ASSERT_TRUE(Popup::GetByType<PausePopup>());
    EXPECT_EQ(f.TextOf("PausePopup/movesText"), "1");
    EXPECT_EQ(f.TextOf("PausePopup/timerText"), f.TextOf("PlayScene/timerText"));
    float paused = f.Time();
    f.ui.app.Advance(1);
    EXPECT_FLOAT_EQ(f.Time(), paused);
    EXPECT_EQ(f.TextOf("PausePopup/gameText"), "Classic");
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonResume"));
    f.ui.app.Advance(1);
    EXPECT_GT(f.Time(), paused + 0.5f);

    // Restart asks once before it throws the game away; resuming then keeps it.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart"));
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(Popup::GetByType<PausePopup>());
    EXPECT_TRUE(Popup::GetByType<PausePopup>()->AskingRestart());
    EXPECT_EQ(f.TextOf("PausePopup/titleText"), "Restart this game?");
    EXPECT_FALSE(f.ui.app.LogContains("Restart Game"));
    EXPECT_EQ(f.Board().Moves(), 1);
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonResume"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<PausePopup>());
    EXPECT_EQ(f.Board().Moves(), 1);

    // Asked again and confirmed: the game starts over.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<PausePopup>()->AskingRestart()) << "a new pause asks again";
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart"));
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart"));
    f.ui.app.Advance(0.5);
    EXPECT_TRUE(f.ui.app.LogContains("Restart Game"));
    EXPECT_FALSE(Popup::GetByType<PausePopup>());
    EXPECT_EQ(f.Board().Moves(), 0);
    EXPECT_EQ(f.Board().Model().GetPuzzleData(), *start);
    EXPECT_EQ(f.TextOf("PlayScene/movesText"), "0");
    EXPECT_TRUE(f.play->isTimerActive);
    EXPECT_LT(f.Time(), 0.6f);
    EXPECT_EQ(f.levelStarts, 2);
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), total); // a replay is no new game
}

TEST(PlayScreen, ASolvedBoardStopsTheTimeRecordsTheWinAndIgnoresEveryControl) {
    PlayFixture f;
    int settings = 0, completions = 0;
    std::shared_ptr<Level> completed;
    f.play->openSettings = [&](const std::function<void(BasePopup&)>&) { ++settings; };
    f.play->openTheme = [&](const std::function<void(BasePopup&)>&) { ++settings; };
    f.play->showComplete = [&](std::shared_ptr<Level> level, std::function<void()> done) {
        ++completions;
        completed = level;
        done();
    };
    auto level = f.OneMoveFromSolved();
    ASSERT_TRUE(f.Play(level));
    int won = RecordController::Instance()->TryGetOrAddRecord(*level).GamesWon;
    ASSERT_TRUE(f.MoveOnce());
    ASSERT_TRUE(f.Board().Solved());
    EXPECT_FALSE(f.play->isTimerActive);
    EXPECT_EQ(RecordController::Instance()->TryGetOrAddRecord(*level).GamesWon, won + 1);
    float solvedAt = f.Time();

    // During the celebration the whole interface takes no taps; the controls do nothing
    // even when called.
    EXPECT_FALSE(UIController::IsBlocksRaycasts());
    f.play->OnClickSettings();
    f.play->OnClickTheme();
    f.play->OnClickPause();
    f.play->OnClickBack();
    f.ui.app.Back();
    EXPECT_EQ(settings, 0);
    EXPECT_EQ(f.ui.app.App().State()["dialogs"].size(), 0u);
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);

    ASSERT_TRUE(f.ui.app.RunUntil([&] { return completions > 0; }, 5));
    EXPECT_EQ(completed, level);
    EXPECT_EQ(f.levelEnds, 1);
    EXPECT_FLOAT_EQ(level->time, solvedAt);
    EXPECT_TRUE(UIController::IsBlocksRaycasts());
    EXPECT_FALSE(f.Stats().currentLevel);
    EXPECT_FALSE(f.Stats().GetLastLevel(GameType::Classic));
    // A second end of the celebration starts no second completion.
    PuzzleController::onGameCompleted.Raise();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonSettings"));
    EXPECT_EQ(settings, 0);
}

TEST(LeaveDialog, FromHomeSavesWhenOpenAndQuitEndsTheApp) {
    PlayFixture f;
    ASSERT_TRUE(f.ui.Enter(GameScene::MAIN));
    int saves = f.saves;
    LeavePopup::Show();
    LeavePopup::Show(); // already open: nothing more
    f.ui.app.Advance(0.5);
    EXPECT_EQ(f.dialogsOpen(), 1u);
    EXPECT_EQ(f.TextOf("LeavePopup/titleText"), "Quit Korvel?");
    EXPECT_EQ(f.saves, saves + 1);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonContinue"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    EXPECT_TRUE(f.ui.app.LogContains("Continue"));
    EXPECT_FALSE(f.ui.app.GetEngine().IsQuitting());

    LeavePopup::Show();
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonQuit"));
    EXPECT_TRUE(f.ui.app.GetEngine().IsQuitting());
}

} // namespace
} // namespace korvel
