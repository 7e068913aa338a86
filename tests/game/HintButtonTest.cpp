// The hint on the play screen: pressed as a player would, found on a worker, the tile lifted
// and the moves left shown; a win after a hint counts, but sets no best.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PlayFixture.h"
#include "ScriptedGame.h"
#include "board/FaceTile.h"
#include "board/GridCell.h"
#include "game/HintButton.h"
#include "platform/Node.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "solver/HintGate.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

struct HintFixture : PlayFixture {
    int hintsUsed = 0;
    EventToken token = GameNotifications::onUseHint.Subscribe([this] { ++hintsUsed; });
    ~HintFixture() { GameNotifications::onUseHint.Unsubscribe(token); }
    HintButton& Hint() { return *ui.app.Find("PlayScene/buttonHint")->Get<HintButton>(); }
    bool Press() { return ui.app.Tap("PlayScene/buttonHint"); }
    // Frames until the search is over. It runs on a worker in real time, so frames are
    // stepped with real pauses between them (a busy machine may take a while).
    bool Found() {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Hint().Searching()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ui.app.Step();
        }
        return true;
    }
};

TEST(HintButton, APressLiftsTheTileToMoveAndShowsTheMovesLeft) {
    HintFixture f;
    ASSERT_TRUE(f.Play(f.OneMoveFromSolved())); // 8 slides left to solve it
    ASSERT_TRUE(f.Press());
    ASSERT_TRUE(f.Found());
    f.ui.app.Step();
    EXPECT_EQ(f.TextOf("PlayScene/hintMovesText"), "1");
    EXPECT_EQ(f.Board().HintTile(), (Coords{2, 2}));
    EXPECT_EQ(f.hintsUsed, 1);
    EXPECT_TRUE(f.play->Session().usedHint);
    auto* tile = dynamic_cast<FaceTile*>(f.Board().GetNumberMatrix().At(2, 2));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->Lifted());
    // It goes back by itself; a second press meanwhile does nothing.
    EXPECT_TRUE(f.Press());
    f.ui.app.Advance(PuzzleController::HINT_SECONDS + 0.5);
    EXPECT_FALSE(tile->Lifted());
    EXPECT_EQ(f.Board().HintTile(), (Coords{-1, -1}));
    EXPECT_EQ(f.Board().Moves(), 0);
    EXPECT_EQ(f.hintsUsed, 1);
}

TEST(HintButton, AMoveWhileTheTileIsLiftedPutsItBackFirst) {
    HintFixture f;
    ASSERT_TRUE(f.Play(f.OneMoveFromSolved()));
    ASSERT_TRUE(f.Press());
    ASSERT_TRUE(f.Found());
    f.ui.app.Step();
    ASSERT_EQ(f.Board().HintTile(), (Coords{2, 2}));
    // The player taps the hinted tile at once: it slides from its own cell.
    f.ui.app.GetEngine().GetInput().Tap(f.Board().GetNumberMatrix().At(2, 2)->GetNode());
    f.ui.app.Advance(1);
    EXPECT_TRUE(f.Board().Solved());
    EXPECT_EQ(f.Board().HintTile(), (Coords{-1, -1}));
    Vec2 tile = f.Board().GetNumberMatrix().At(2, 1)->GetNode().WorldPivot();
    Vec2 cell = f.Board().GetGridMatrix().At(2, 1)->GetNode().WorldPivot();
    EXPECT_NEAR(tile.x, cell.x, 0.5f);
    EXPECT_NEAR(tile.y, cell.y, 0.5f);
}

// A restart (pause, then restart) while the first hint of a 4 x 4 game is still searching, as
// while its tables are built: the frames go on at once, and the answer that comes after is
// dropped. The next press searches the restarted board.
TEST(HintButton, ARestartWhileTheHintSearchesGoesOnAtOnceAndDropsItsAnswer) {
    HintFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    ASSERT_EQ(f.Board().Size(), (Coords{4, 4}));
    auto gate = std::make_shared<HintGate>();
    // `gate` is read on the worker before the search says it started.
    f.Hint().search = [&gate](const Board& board, const SolveOptions& options) {
        Coords blank = *board.FindBlank();
        Coords beside{blank.row == 0 ? 1 : blank.row - 1, blank.col};
        return gate->Job(SolvedHint(9, beside))(options);
    };
    ASSERT_TRUE(f.Press());
    ASSERT_TRUE(gate->WaitStarted());
    EXPECT_TRUE(f.Hint().Searching());

    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart"));
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart")); // asked, and confirmed
    f.ui.app.Advance(0.5);
    EXPECT_TRUE(f.ui.app.LogContains("Restart Game"));
    EXPECT_FALSE(gate->Ended()) << "the restart waited for the search";
    EXPECT_FALSE(f.Hint().Searching());
    EXPECT_FALSE(f.ui.app.Find("PlayScene/hintProgress")->active);

    gate->Release();
    ASSERT_TRUE(gate->WaitEnded());
    EXPECT_TRUE(gate->SawCancel());
    f.ui.app.Advance(0.5);
    EXPECT_EQ(f.TextOf("PlayScene/hintMovesText"), "");
    EXPECT_EQ(f.Board().HintTile(), (Coords{-1, -1}));
    EXPECT_EQ(f.hintsUsed, 0);
    EXPECT_FALSE(f.Stats().currentLevel->usedHint);

    auto next = std::make_shared<HintGate>();
    gate = next;
    next->Release();
    ASSERT_TRUE(f.Press());
    ASSERT_TRUE(f.Found());
    f.ui.app.Step();
    EXPECT_EQ(f.TextOf("PlayScene/hintMovesText"), "9");
    EXPECT_EQ(f.hintsUsed, 1);
}

TEST(HintButton, AWinWithAHintCountsButSetsNoBest) {
    for (bool hinted : {false, true}) {
        SCOPED_TRACE(hinted ? "with a hint" : "without");
        Level level;
        level.time = 12;
        level.moves = 9;
        level.usedHint = hinted;
        Record record;
        record.BestTime = 40;
        record.BestMoves = 30;
        record.WriteWin(level);
        EXPECT_EQ(record.GamesWon, 1);
        EXPECT_EQ(record.BestTime, hinted ? 40 : 12);
        EXPECT_EQ(record.BestMoves, hinted ? 30 : 9);
    }
    // The mark travels with the saved game.
    Level saved;
    saved.puzzle = {"0,0", "0,0"};
    saved.SetStartPuzzle(Level::Rows{"1,2", "3,0"});
    saved.SetCurrentPuzzle(Level::Rows{"1,2", "0,3"});
    saved.usedHint = true;
    Level read;
    read.LoadData(saved.GetData());
    EXPECT_TRUE(read.usedHint);
    Level plain = saved;
    plain.usedHint = false;
    EXPECT_FALSE(plain.GetData().contains("usedHint"));
}

// A hint shown, then a move, then the game left; it is won later by each way back to it.
// The mark travels with the game, so the win counts without setting a best.
TEST(HintButton, TheHintMarkStaysWithTheGameLeftContinuedRestartedOrReadBackFromTheSave) {
    enum class Back { Continue, ReadFromTheSave, ContinueThenRestart, ReadFromTheSaveAndReplayed };
    const char* names[] = {"continue", "read from the save", "continue, restart",
                           "read from the save, replayed from the new-game dialog"};
    for (Back way : {Back::Continue, Back::ReadFromTheSave, Back::ContinueThenRestart,
                     Back::ReadFromTheSaveAndReplayed}) {
        SCOPED_TRACE(names[static_cast<int>(way)]);
        TempFolder folder;
        auto game = std::make_unique<ScriptedGame>(folder.Path());
        ASSERT_TRUE(game->Started());
        ASSERT_TRUE(game->NewEasyGame());
        std::vector<int> solution = game->Solution();
        ASSERT_GE(solution.size(), 3u);
        ASSERT_TRUE(game->app.Tap("PlayScene/buttonHint"));
        HintButton& hint = *game->app.Find("PlayScene/buttonHint")->Get<HintButton>();
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (hint.Searching() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            game->app.Step();
        }
        game->app.Step();
        ASSERT_GE(game->Board()->HintTile().row, 0) << "the hint is shown";
        game->TapTile(solution[0]);
        game->app.Back(); // the leave question
        game->app.Advance(1);
        ASSERT_TRUE(game->app.Tap("buttonQuit"));
        ASSERT_TRUE(game->Settled());
        game->app.Advance(1);
        ASSERT_EQ(game->Screen(), "MainScene");

        if (way == Back::ReadFromTheSave || way == Back::ReadFromTheSaveAndReplayed) {
            game.reset();
            game = std::make_unique<ScriptedGame>(folder.Path());
            ASSERT_TRUE(game->Started());
        }
        if (way == Back::ReadFromTheSaveAndReplayed) {
            ASSERT_TRUE(game->app.Tap("buttonNew"));
            game->app.Advance(1);
            ASSERT_TRUE(game->app.Tap("modes[8]")); // play the unfinished game again
        } else {
            ASSERT_TRUE(game->app.Tap("buttonContinue"));
        }
        ASSERT_TRUE(game->Settled());
        game->app.Advance(1);
        if (way == Back::ReadFromTheSaveAndReplayed) {
            ASSERT_EQ(game->Board()->Size(), (Coords{3, 3})) << "the same game";
            ASSERT_EQ(game->Board()->Moves(), 0) << "played again from its start";
        }
        if (way == Back::ContinueThenRestart) {
            ASSERT_TRUE(game->app.Tap("PlayScene/buttonPause"));
            game->app.Advance(0.5);
            ASSERT_TRUE(game->app.Tap("PausePopup/buttonRestart"));
            ASSERT_TRUE(game->app.Tap("PausePopup/buttonRestart")); // asked, and confirmed
            game->app.Advance(1);
            ASSERT_EQ(game->Board()->Moves(), 0) << "played again from its start";
        }
        game->Solve();
        ASSERT_TRUE(game->Board()->Solved());
        const Record* record = RecordController::Instance()->FindRecord(Mode::Game, Difficulty::Easy);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GamesWon, 1);
        EXPECT_EQ(record->BestTime, 0) << "no best time from a hinted game";
        EXPECT_EQ(record->BestMoves, 0) << "no fewest moves from a hinted game";
        game->app.Advance(6);
        Node* note = game->app.Find("CompletePopup/hintNoteText");
        EXPECT_TRUE(note && note->IsVisible()) << "the result says why no best was set";
    }
}

} // namespace
} // namespace korvel
