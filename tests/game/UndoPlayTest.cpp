// Undo, redo, the peek at the goal and relaxed play on the whole app: the controls and the
// window's keys, the count on screen, the lists kept across a restart of the app, the win's
// count and the result's note.

#include <gtest/gtest.h>

#include <memory>

#include "ScriptedGame.h"
#include "board/BoardText.h"
#include "board/GridCell.h"
#include "game/CompletePopup.h"
#include "game/PlayFixture.h"
#include "platform/Button.h"
#include "platform/SettingsStore.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "services/RelaxedPlay.h"
#include "support/TempFolder.h"
#include "ui/UiStyle.h"

namespace korvel {
namespace {

// Plays scripted games on the whole app and compares the board, written out as rows such as
// "4,1,2|5,3,6|7,8,0" with 0 for the blank, with what undo, redo, the peek and relaxed play have
// to leave. UndoScreen starts known boards from Standing and drives them through TapCell and
// Control, while the restart and win tests use a ScriptedGame that can give its own solution.
// Tiles take time to slide, so a test advances the app's clock after an input before it reads the
// settled board. The undo and redo lists live in the session next to the number of undos used, and
// the tests read them there.
std::string Rows(const PuzzleController& board) {
    return BoardText::JoinLevelLine(board.Model().GetPuzzleData());
}

// A restored classic 3 x 3 standing as `rows`, no moves made yet.
std::shared_ptr<Level> Standing(PlayFixture& f, const char* rows) {
    auto level = f.Stats().GetLevelByIndex(0, "default");
    // The start and the current board get the same rows, so the test knows the exact numbers and
    // undoing everything must lead back to `rows`.
    level->SetStartPuzzle(BoardText::SplitLevelLine(rows));
    level->SetCurrentPuzzle(BoardText::SplitLevelLine(rows));
    level->SetRestored(true);
    return level;
}

// PlayFixture with the two inputs these tests repeat, each followed by 0.3 seconds of app time so
// that the slide it caused is over before the board is read or touched again.
struct UndoScreen : PlayFixture {
    bool TapCell(Coords cell) {
        // A tap that moves nothing leaves the count as it was, so comparing the count before and
        // after tells whether the tap was a move. A run of tiles is one move, so the answer says
        // nothing about how many tiles slid.
        int before = Board().Moves();
        ui.app.GetEngine().GetInput().Tap(Board().GetNumberMatrix().At(cell)->GetNode());
        ui.app.Step();
        ui.app.Advance(0.3);
        return Board().Moves() != before;
    }
    // The result says that the control was tapped, not that the board changed, so callers check
    // the rows or the count themselves.
    bool Control(const char* name) {
        bool tapped = ui.app.Tap(std::string("PlayScene/") + name);
        ui.app.Advance(0.3);
        return tapped;
    }
};

TEST(UndoScreen, ARunSlideGoesBackAndForwardAsOneMoveWithTheCountOnScreen) {
    UndoScreen f;
    // The blank is at row 2, column 2, so a tap on column 0 of that row has to move two tiles at
    // once.
    ASSERT_TRUE(f.Play(Standing(f, "4,1,2|5,3,6|7,8,0")));
    EXPECT_FALSE(f.play->buttonUndo->interactable) << "nothing to take back yet";
    EXPECT_FALSE(f.play->buttonRedo->interactable);
    ASSERT_TRUE(f.TapCell({2, 0})); // 7 and 8 slide right together
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,3,6|0,7,8");
    EXPECT_TRUE(f.play->buttonUndo->interactable);

    // The undo animates like a move: right after it the tiles are still on their way.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonUndo"));
    EXPECT_FALSE(f.Board().MovingTiles().empty());
    EXPECT_EQ(f.Board().MovingTiles().size(), 2u) << "both tiles of the run slide back";
    f.ui.app.Advance(0.3);
    EXPECT_TRUE(f.Board().MovingTiles().empty());
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,3,6|7,8,0");
    // The count goes from 1 back to 0 although two tiles moved: a run is one entry in the history.
    EXPECT_EQ(f.TextOf("PlayScene/movesText"), "0");
    EXPECT_FALSE(f.play->buttonUndo->interactable);
    EXPECT_TRUE(f.play->buttonRedo->interactable);
    // The tiles on screen stand where the model has them.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(f.Board().GetNumberMatrix().At(r, c)->GetCoords(), (Coords{r, c}));

    // The redo brings the whole run back in one step and uses up the redo list, so its control
    // goes dead again.
    ASSERT_TRUE(f.Control("buttonRedo"));
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,3,6|0,7,8");
    EXPECT_EQ(f.TextOf("PlayScene/movesText"), "1");
    EXPECT_FALSE(f.play->buttonRedo->interactable);
}

// Undoes four moves, redoes two and then branches off. Three rules are checked: undo stops at the
// start, redo replays the moves in the order they were made, and a new move drops what was still
// undone.
TEST(UndoScreen, UndoToTheStartRedoAfterItAndANewMoveEndingRedoWhileTheTimeRunsOn) {
    UndoScreen f;
    const char* start = "4,1,2|5,3,6|7,8,0";
    ASSERT_TRUE(f.Play(Standing(f, start)));
    // Each tapped tile borders the blank left by the tap before: 8 goes right, 3 down, 5 right and
    // 4 down, which ends at "0,1,2|4,5,6|7,3,8".
    for (Coords cell : {Coords{2, 1}, Coords{1, 1}, Coords{1, 0}, Coords{0, 0}})
        ASSERT_TRUE(f.TapCell(cell));
    std::string played = Rows(f.Board());
    float before = f.Time();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(f.Control("buttonUndo"));
    EXPECT_EQ(Rows(f.Board()), start);
    EXPECT_EQ(f.Board().Moves(), 0);
    EXPECT_GT(f.Time(), before) << "taking moves back does not take time back";
    EXPECT_FALSE(f.play->buttonUndo->interactable);
    EXPECT_FALSE(f.Board().Undo()) << "nothing before the start";

    // Two of the four undone moves come back, 8 to the right and 3 down, so the blank stands in
    // the centre with two moves still to redo.
    ASSERT_TRUE(f.Control("buttonRedo"));
    ASSERT_TRUE(f.Control("buttonRedo"));
    EXPECT_EQ(f.Board().Moves(), 2);
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,0,6|7,3,8");
    // A different move from here: the two moves still undone are gone.
    ASSERT_TRUE(f.TapCell({1, 2}));
    // The 6 has moved left into the centre, where the undone line had moved the 5 right. Both the
    // control and the direct call to the board must refuse a redo from here.
    EXPECT_FALSE(f.play->buttonRedo->interactable);
    EXPECT_FALSE(f.Board().Redo());
    EXPECT_NE(Rows(f.Board()), played);
    // Four undos were made. The two redos don't lower the number, and the refused Undo call at the
    // start didn't raise it.
    EXPECT_EQ(f.play->Session().undo.undosUsed, 4);
}

TEST(UndoScreen, TheWindowsUndoAndRedoKeysAndTheArrowsShareOneHistory) {
    UndoScreen f;
    ASSERT_TRUE(f.Play(Standing(f, "4,1,2|5,3,6|7,8,0")));
    Input& input = f.ui.app.GetEngine().GetInput();
    auto press = [&](Key key) {
        input.KeyDown(key);
        f.ui.app.Step();
        f.ui.app.Advance(0.3);
    };
    // An arrow names the way the tile goes, not the blank: Right moves the tile on the blank's
    // left, Down the tile above it.
    press(Key::Right); // 8 slides right into the blank
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,3,6|7,0,8");
    press(Key::Down); // 3 slides down
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,0,6|7,3,8");
    press(Key::Undo);
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,3,6|7,0,8");
    press(Key::Undo);
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,3,6|7,8,0");
    press(Key::Redo);
    EXPECT_EQ(Rows(f.Board()), "4,1,2|5,3,6|7,0,8");
    // Two moves, two undos and one redo leave the count at 1. That is the middle of the history,
    // so both controls must be usable.
    EXPECT_EQ(f.TextOf("PlayScene/movesText"), "1");
    EXPECT_TRUE(f.play->buttonUndo->interactable && f.play->buttonRedo->interactable);
}

// Measures the row of six controls on three screen shapes and once more with a banner. The screen
// size goes in through the options the app starts with, so each shape gets a fixture of its own.
TEST(UndoScreen, SixControlsFitEveryShapeAtTouchSizeEvenlySpacedWithABannerOrNot) {
    struct Shape {
        int width, height;
        bool banner;
    };
    for (Shape shape : {Shape{1080, 1920, false}, Shape{1080, 2400, false}, Shape{1536, 2048, false},
                        Shape{1080, 1920, true}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                     (shape.banner ? ", banner" : ""));
        TestAppOptions options;
        options.engine.screenWidth = shape.width;
        options.engine.screenHeight = shape.height;
        PlayFixture f("en", true, options);
        // The replaced callback reports a banner and is set before Play, so the play screen comes
        // up with it in place.
        if (shape.banner) f.play->bannerAvailable = [] { return true; };
        ASSERT_TRUE(f.Play(f.Fresh(0)));
        f.ui.app.Advance(0.3);
        Rect canvas = f.ui.app.Root().WorldRect();
        std::vector<Rect> rects;
        // Listed from left to right. The first and last entries give the row's outer ends and
        // neighbours in the list give the gaps, so the order here has to match the order on
        // screen.
        for (Button* b : {f.play->buttonUndo, f.play->buttonTheme, f.play->buttonPause, f.play->buttonHint,
                          f.play->buttonSettings, f.play->buttonRedo})
            rects.push_back(b->GetNode().WorldRect());
        float leftEnd = rects.front().Left() - canvas.Left(), rightEnd = canvas.Right() - rects.back().Right();
        EXPECT_NEAR(leftEnd, rightEnd, 1) << "centred";
        EXPECT_GT(leftEnd, 0) << "inside the screen";
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].width, UiStyle::TOUCH_TARGET - 0.5f) << i;
            EXPECT_GE(rects[i].height, UiStyle::TOUCH_TARGET - 0.5f) << i;
            EXPECT_NEAR(rects[i].y, rects[0].y, 0.5f) << "one row";
            // The first gap is the yardstick for the others, with one unit of tolerance; the first
            // control has no left neighbour to measure from.
            if (i > 0)
                EXPECT_NEAR(rects[i].Left() - rects[i - 1].Right(), rects[1].Left() - rects[0].Right(), 1)
                    << "even gaps";
        }
        float gap = rects[1].Left() - rects[0].Right();
        EXPECT_GE(gap, UiStyle::RELATED) << "room between neighbours (the hint's badge overhangs)";
        if (shape.banner) {
            Node* strip = f.play->bannerStrip;
            ASSERT_TRUE(strip && strip->ActiveInHierarchy());
            // World y grows upwards, so a row above the strip has its lower edge at or above the
            // strip's upper edge.
            EXPECT_GE(rects[0].Bottom(), strip->WorldRect().Top()) << "the banner lies under the row";
        }
    }
}

// Home → new game, a few moves, one taken back, the app killed; the next start continues
// with both lists and the count, and can take the game back to its start.
TEST(UndoScreen, BothListsAndTheUndosUsedSurviveARestartOfTheApp) {
    // Declared first so that the save folder outlives both runs of the app.
    TempFolder folder;
    auto game = std::make_unique<ScriptedGame>(folder.Path());
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(game->NewEasyGame());
    std::string start = game->app.App().State()["board"]["rows"];
    std::vector<int> solution = game->Solution();
    // Four moves are needed so that the three taps below cannot already win the game.
    ASSERT_GE(solution.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        game->TapTile(solution[i]);
    ASSERT_TRUE(game->app.Tap("PlayScene/buttonUndo"));
    game->app.Advance(0.3);
    // Taken as a copy, because the session goes away with the first app. Three moves less one undo
    // leave two entries to undo and one to redo.
    UndoLists before = game->Board()->Session()->undo;
    ASSERT_EQ(before.undo.size(), 2u);
    ASSERT_EQ(before.redo.size(), 1u);
    game->app.GetEngine().SetPaused(true); // to the background: saved
    game->app.Step();
    game.reset(); // killed

    // The old app has to be gone before this line: make_unique builds the new game before the
    // assignment would release the old one, so without the reset two apps would exist at once.
    game = std::make_unique<ScriptedGame>(folder.Path());
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(game->app.Tap("buttonContinue"));
    ASSERT_TRUE(game->Settled());
    game->app.Advance(1);
    PuzzleController* board = game->Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Session()->undo, before);
    EXPECT_EQ(board->Moves(), 2);
    // The loaded lists must work, not just compare equal: one redo brings the third move back, and
    // three undos then reach the board noted before the first tap.
    ASSERT_TRUE(game->app.Tap("PlayScene/buttonRedo"));
    game->app.Advance(0.3);
    EXPECT_EQ(board->Moves(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game->app.Tap("PlayScene/buttonUndo"));
        game->app.Advance(0.3);
    }
    EXPECT_EQ(game->app.App().State()["board"]["rows"], start);
    EXPECT_EQ(board->Moves(), 0);
}

// Takes back two moves and then plays the whole solution. For a solution of 10 moves the count has
// to be 10, not 12, while the two undos are told separately.
TEST(UndoScreen, AWinAfterUndosCountsTheSolvingPathAndTheResultSaysHowManyUndos) {
    ScriptedGame game;
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.NewEasyGame());
    std::vector<int> solution = game.Solution();
    ASSERT_GE(solution.size(), 3u);
    // Two moves along the solution, both taken back, then the whole solution.
    game.TapTile(solution[0]);
    game.TapTile(solution[1]);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(game.app.Tap("PlayScene/buttonUndo"));
        game.app.Advance(0.3);
    }
    game.Solve();
    ASSERT_TRUE(game.Board()->Solved());
    std::shared_ptr<Level> level = game.Board()->CurrentLevelLoaded();
    // The level, the stored record and the result popup each hold the count, and the moves taken
    // back must be missing from all three.
    EXPECT_EQ(level->moves, static_cast<int>(solution.size()));
    const Record* record = RecordController::Instance()->FindRecord(Mode::Game, Difficulty::Easy);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->BestMoves, static_cast<int>(solution.size())) << "the fewest moves are the path's";
    game.app.Advance(6); // the celebration and the result's reveal
    auto* result = Popup::GetByType<CompletePopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->moveCounterText->text, std::to_string(solution.size()));
    ASSERT_TRUE(result->undoNoteText->GetNode().ActiveInHierarchy());
    EXPECT_EQ(result->undoNoteText->text, "Undos used: 2");
}

// The counterpart of the test above: without an undo the note's node must be inactive, so its text
// doesn't matter.
TEST(UndoScreen, AWinWithoutUndosHasNoUndoNote) {
    ScriptedGame game;
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.NewEasyGame());
    game.Solve();
    game.app.Advance(6);
    auto* result = Popup::GetByType<CompletePopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->undoNoteText->GetNode().ActiveInHierarchy());
}

// The goal of each type, read over the board while the eye is held.
struct PeekCase {
    GameType type;
    const char* goal; // the numbers of the goal cells in reading order, 0 for the blank's
};

// Snake runs its rows by turns to the right and to the left, so the middle row reads 6,5,4. Spiral
// winds clockwise from the top left corner and ends with the blank in the centre.
const PeekCase PEEKS[] = {
    {GameType::Classic, "1,2,3|4,5,6|7,8,0"},
    {GameType::Snake, "1,2,3|6,5,4|7,8,0"},
    {GameType::Spiral, "1,2,3|8,0,4|7,6,5"},
};

// For each type, presses the eye, reads the peek cell by cell into a string to compare with the
// goal, and releases.
TEST(PeekAtTheGoal, HoldingTheEyeShowsTheGoalNumbersInTheirCellsUntilReleased) {
    for (const PeekCase& c : PEEKS) {
        SCOPED_TRACE(GameTypeName(c.type));
        PlayFixture f;
        ASSERT_TRUE(f.Play(f.Fresh(0, c.type)));
        Node* eye = f.ui.app.Find("PlayScene/buttonPeek");
        ASSERT_TRUE(eye && eye->IsVisible());
        Rect at = eye->WorldRect();
        Vec2 centre{at.x + at.width / 2, at.y + at.height / 2};
        Input& input = f.ui.app.GetEngine().GetInput();
        input.PointerDown(centre);
        // A full second shows that the peek stays up while the eye is held and doesn't close by
        // itself.
        f.ui.app.Advance(1.0); // held for a second
        Node* peek = f.Board().PeekHolder();
        ASSERT_NE(peek, nullptr);
        EXPECT_TRUE(peek->IsVisible());
        // Built in the same form as the goal: a comma before each later column, a bar before each
        // later row, and 0 for a cell without a label, which is the blank's. The middle row of
        // Snake adds "|6,5,4".
        std::string shown;
        for (int r = 0; r < 3; ++r)
            for (int c2 = 0; c2 < 3; ++c2) {
                Node* cell = f.ui.app.Find("peekCells/peek_" + std::to_string(r) + "_" + std::to_string(c2));
                ASSERT_NE(cell, nullptr);
                Text* label = cell->GetComponentInChildren<Text>();
                shown += std::string(c2 ? "," : (r ? "|" : "")) + (label ? label->text : "0");
                // Each number sits on its goal cell's background square.
                Rect goal = f.Board().GetGridMatrix().At(r, c2)->GetNode().WorldRect();
                Rect mine = cell->WorldRect();
                EXPECT_NEAR(mine.x, goal.x, 0.5f);
                EXPECT_NEAR(mine.y, goal.y, 0.5f);
            }
        EXPECT_EQ(shown, c.goal);
        input.PointerUp(centre);
        f.ui.app.Step();
        EXPECT_EQ(f.Board().PeekHolder(), nullptr) << "released: the board again";
        EXPECT_EQ(f.Board().Moves(), 0) << "peeking is no move";
    }
}

TEST(PeekAtTheGoal, AReleaseAwayFromTheEyeEndsThePeekToo) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(2, GameType::Spiral)));
    Node* eye = f.ui.app.Find("PlayScene/buttonPeek");
    ASSERT_NE(eye, nullptr);
    Rect at = eye->WorldRect();
    Vec2 centre{at.x + at.width / 2, at.y + at.height / 2};
    Input& input = f.ui.app.GetEngine().GetInput();
    input.PointerDown(centre);
    f.ui.app.Step();
    // Checked before the pointer moves away, so that null at the end means the peek was ended and
    // not that it failed to open.
    ASSERT_NE(f.Board().PeekHolder(), nullptr);
    input.PointerMove({centre.x - 400, centre.y - 600});
    input.PointerUp({centre.x - 400, centre.y - 600});
    f.ui.app.Step();
    EXPECT_EQ(f.Board().PeekHolder(), nullptr);
}

// Turns relaxed play on in a game one move from its win, lets time pass and wins, following the
// time from the running clock to the finished level.
TEST(RelaxedPlay, TheSwitchHidesTheTimerWhileTheTimeIsStillKeptAndShownInTheResult) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.OneMoveFromSolved()));
    Node* timer = f.ui.app.Find("PlayScene/timerTextGroup");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsVisible());
    // Switched with the timer already on screen and no step of the app before the check, so hiding
    // it must not wait for a later frame.
    RelaxedPlay::SetOn(true);
    EXPECT_FALSE(timer->IsVisible()) << "hidden at once, while playing";
    EXPECT_EQ(SettingsStore::Current()->GetInt(RelaxedPlay::KEY, 0), 1);
    float before = f.Time();
    f.ui.app.Advance(3);
    // Three seconds pass; asking for 2.5 leaves room for the size of the steps.
    EXPECT_GT(f.Time(), before + 2.5f) << "the time runs on unseen";
    EXPECT_TRUE(f.ui.app.Find("PlayScene/movesText")->IsVisible());
    std::shared_ptr<Level> completed;
    // Stands in for the result: it keeps the level handed over and calls done at once, so the flow
    // goes on without a popup.
    f.play->showComplete = [&](std::shared_ptr<Level> level, std::function<void()> done) {
        completed = level;
        done();
    };
    ASSERT_TRUE(f.MoveOnce());
    ASSERT_TRUE(f.ui.app.RunUntil([&] { return completed != nullptr; }, 5));
    // More than the 3 seconds waited above is required, so a clock that stopped at the switch
    // would be caught here.
    EXPECT_GT(completed->time, 3.0f) << "the win records the hidden time";
    RelaxedPlay::SetOn(false);
    EXPECT_TRUE(timer->ActiveInHierarchy());
}

TEST(RelaxedPlay, TheSettingsDialogsSwitchStoresTheChoice) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.OneMoveFromSolved()));
    // Sets a known state, so that the first tap must turn the switch on and the second turn it
    // off, whatever was stored before.
    RelaxedPlay::SetOn(false);
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonSettings"));
    f.ui.app.Advance(1);
    ASSERT_TRUE(f.ui.app.Tap("relaxedPlayToggle"));
    f.ui.app.Advance(0.5);
    EXPECT_TRUE(RelaxedPlay::IsOn());
    ASSERT_TRUE(f.ui.app.Tap("relaxedPlayToggle"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(RelaxedPlay::IsOn());
}

} // namespace
} // namespace korvel
