// The game being played as plain data: how a session starts from a level, counts and
// refuses taps, finds the win, and what it hands to the level and to the level history.

#include <gtest/gtest.h>

#include "board/BoardText.h"
#include "board/GameSession.h"
#include "board/LevelFormatError.h"
#include "board/SeededRandom.h"
#include "board/WinCheck.h"

namespace korvel {
namespace {

// Each case builds a Level in memory, opens a GameSession on it with Start, drives it with
// ScrambleFresh or Tap, and compares the board as one line of text. Fresh gives a level with just
// a template, so a scramble takes effect; Stored gives one flagged as restored, so its position
// and figures carry on. Session and level stay linked: a scramble stores the start position and a
// winning daily tap the fill at once, while the move count waits for WriteLevel.
std::string Text(const Board& board) {
    return BoardText::JoinLevelLine(board.GetPuzzleData());
}

// A fresh ordinary game of a side × side template.
std::shared_ptr<Level> Fresh(int side, GameType type = GameType::Classic) {
    // The very first cell gets no separator, later rows open with a bar and other cells with a
    // comma, so side 2 gives "0,0|0,0".
    std::string line;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            line += std::string(c ? "," : (r ? "|" : "")) + "0";
    auto level = std::make_shared<Level>(line);
    level->gameType = type;
    return level;
}

// A stored game standing as `board`, `moves` and `seconds` in.
std::shared_ptr<Level> Stored(const char* board, int moves, float seconds, bool hinted,
                              Mode mode = Mode::Game) {
    auto level = Fresh(3);
    level->mode = mode;
    // This start position differs from the boards the tests pass in, so the text shows which of
    // the two a session was built from.
    level->SetStartPuzzle(BoardText::SplitLevelLine("8,1,3|4,0,2|7,6,5"));
    level->SetCurrentPuzzle(BoardText::SplitLevelLine(board));
    // Without this flag the level would hand out its template instead of the current position.
    level->SetRestored(true);
    level->moves = moves;
    level->time = seconds;
    level->usedHint = hinted;
    return level;
}

TEST(GameSession, AFreshGameStartsAtNothingAndKeepsWhereTheShuffleLeftItAsItsStart) {
    auto level = Fresh(3);
    level->time = 99; // a figure of an earlier game on the same record counts for nothing
    GameSession unshuffled = GameSession::Start(level);
    EXPECT_EQ(unshuffled.Moves(), 0);
    EXPECT_EQ(unshuffled.time, 0.0f);
    EXPECT_FALSE(unshuffled.solved);
    // With no random source the tiles keep their numbered order, yet that position is still stored
    // as the start.
    unshuffled.ScrambleFresh(nullptr);
    EXPECT_EQ(Text(unshuffled.board), "1,2,3|4,5,6|7,8,0");
    EXPECT_EQ(level->StartPuzzle(), unshuffled.board.GetPuzzleData());

    SeededRandom random(5);
    // The level already holds a start position from the first session, but neither flag is set, so
    // it is built from its template again.
    GameSession shuffled = GameSession::Start(level);
    shuffled.ScrambleFresh(&random);
    EXPECT_FALSE(WinCheck::IsSolved(shuffled.board)) << "a fresh game never starts won";
    EXPECT_EQ(level->StartPuzzle(), shuffled.board.GetPuzzleData());
    EXPECT_EQ(shuffled.Moves(), 0);
}

TEST(GameSession, AStoredGameGoesOnWithItsMovesTimeAndHintMarkAndIsNotShuffled) {
    auto level = Stored("1,2,3|4,5,6|7,0,8", 37, 61.5f, true);
    GameSession game = GameSession::Start(level);
    // A working random source is passed so that an unchanged board proves the shuffle was refused.
    SeededRandom random(5);
    game.ScrambleFresh(&random);
    EXPECT_EQ(Text(game.board), "1,2,3|4,5,6|7,0,8");
    EXPECT_EQ(game.Moves(), 37);
    EXPECT_EQ(game.time, 61.5f);
    EXPECT_TRUE(game.usedHint);

    auto restarted = Stored("1,2,3|4,5,6|7,0,8", 37, 61.5f, true);
    restarted->PrepareForRestart();
    GameSession again = GameSession::Start(restarted);
    EXPECT_EQ(Text(again.board), "8,1,3|4,0,2|7,6,5") << "played again from its start";
    EXPECT_EQ(again.Moves(), 0);
    EXPECT_TRUE(again.usedHint) << "a replay of a hinted game is still hinted";

    // A null level and a board with 8 twice and no blank are refused with the same exception.
    EXPECT_THROW(GameSession::Start(nullptr), LevelFormatError);
    EXPECT_THROW(GameSession::Start(Stored("1,2,3|4,5,6|7,8,8", 0, 0, false)), LevelFormatError);
}

TEST(GameSession, TapsAreTheRulesMovesAndTheWinningOneEndsTheGame) {
    GameSession game = GameSession::Start(Stored("1,2,3|4,5,6|0,7,8", 0, 0, false));
    EXPECT_FALSE(game.Tap({0, 1})) << "neither row nor column";
    EXPECT_EQ(game.Moves(), 0);
    auto slide = game.Tap({2, 2}); // two tiles along the row: one move
    ASSERT_TRUE(slide);
    // One exchange for each tile moved: 7 ends at (2, 0) and 8 at (2, 1).
    EXPECT_EQ(slide->exchanges.size(), 2u);
    EXPECT_EQ(Text(game.board), "1,2,3|4,5,6|7,8,0");
    EXPECT_EQ(game.Moves(), 1);
    EXPECT_TRUE(game.solved);
    // This tile stands right beside the blank, so the finished game is the sole reason for the
    // refusal.
    EXPECT_FALSE(game.Tap({2, 1})) << "a solved game takes no more taps";
    EXPECT_EQ(game.Moves(), 1);
}

TEST(GameSession, ADailyChallengesCheckWritesItsFill) {
    auto level = std::make_shared<Level>("0,0,0|0,-1,0|0,0,0");
    level->mode = Mode::Daily;
    level->SetStartPuzzle(BoardText::SplitLevelLine("1,2,3|4,-1,5|6,0,7"));
    level->SetCurrentPuzzle(BoardText::SplitLevelLine("1,2,3|4,-1,5|6,0,7"));
    level->SetRestored(true);
    GameSession game = GameSession::Start(level);
    // Sliding 7 from (2, 2) to (2, 1) puts 1 to 7 in order around the -1 with the blank last.
    ASSERT_TRUE(game.Tap({2, 2}));
    EXPECT_TRUE(game.solved);
    EXPECT_EQ(level->fill, 1.0f);
}

TEST(GameSession, TheUnfinishedGameAndTheLevelGetTheSessionsFigures) {
    auto level = Stored("1,2,3|4,5,6|0,7,8", 4, 10, false);
    level->difficulty = Difficulty::Easy;
    level->gameType = GameType::Snake;
    level->levelNumber = 5;
    GameSession game = GameSession::Start(level);
    ASSERT_TRUE(game.Tap({2, 1}));
    // The level still holds 10 seconds and no hint, so the copy can have these values from the
    // session alone.
    game.time = 12.25f;
    game.usedHint = true;

    std::shared_ptr<Level> unfinished = game.Unfinished();
    ASSERT_NE(unfinished, level);
    EXPECT_EQ(unfinished->CurrentPuzzle(), game.board.GetPuzzleData());
    EXPECT_EQ(unfinished->StartPuzzle(), level->StartPuzzle());
    EXPECT_EQ(unfinished->puzzle, level->puzzle);
    EXPECT_EQ(unfinished->gameType, GameType::Snake);
    EXPECT_EQ(unfinished->moves, 5);
    EXPECT_EQ(unfinished->time, 12.25f);
    EXPECT_TRUE(unfinished->usedHint);
    EXPECT_EQ(unfinished->levelNumber, 0) << "the copy starts without the record's number and flags";
    EXPECT_FALSE(unfinished->Restored());
    EXPECT_EQ(level->moves, 4) << "the level has its figures only once they are written";

    game.WriteLevel();
    EXPECT_EQ(level->moves, 5);
    EXPECT_EQ(level->time, 12.25f);
    EXPECT_TRUE(level->usedHint);
}

} // namespace
} // namespace korvel
