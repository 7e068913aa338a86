#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "RandomDailyBoards.h"
#include "SolverSamples.h"
#include "solver/ArrangementSearch.h"
#include "solver/ParityProof.h"

namespace korvel {
namespace {

// Whether tapping the cells in turn moves tiles beside the blank and ends meeting the daily rule.
bool TapsSolve(BoardCodes board, const std::vector<int>& taps) {
    int blank = static_cast<int>(std::find(board.codes.begin(), board.codes.end(), 0) - board.codes.begin());
    for (int cell : taps) {
        int distance = std::abs(cell / board.columns - blank / board.columns) +
                       std::abs(cell % board.columns - blank % board.columns);
        if (distance != 1 || board.codes[static_cast<size_t>(cell)] == CODE_HOLE) return false;
        std::swap(board.codes[static_cast<size_t>(cell)], board.codes[static_cast<size_t>(blank)]);
        blank = cell;
    }
    return solversamples::MeetsDailyRule(board.codes);
}

// Small boards of every kind against a search over all their arrangements: an answer must replay
// to a solved board, "no solution" must be true, and boards this small are always decided. The
// solver's own search over every arrangement (ranked, blocks alike) must agree on each of them.
TEST(DailySolverAgainstSearch, RandomSmallBoardsAreDecidedRightly) {
    SeededRandom random(20261224);
    for (int i = 0; i < 300; ++i) {
        BoardCodes board = solversamples::RandomDailyBoard(random, 8);
        std::optional<bool> reachable = solversamples::ReachesDailyGoal(board, 50000);
        ASSERT_TRUE(reachable.has_value());
        ArrangementSearch::Result all = ArrangementSearch::Solve(board);
        const std::string text = BoardText::JoinLevelLine(BoardText::Write(board));
        ASSERT_EQ(all.outcome,
                  *reachable ? ArrangementSearch::Outcome::Found : ArrangementSearch::Outcome::Exhausted)
            << text;
        EXPECT_TRUE(!*reachable || TapsSolve(board, all.moves)) << text;
        EXPECT_FALSE(*reachable && ParityProof::RulesOut(board)) << text;
        SolveResult result = Solver::Solve(board, SolveTarget::Daily);
        if (*reachable) {
            ASSERT_EQ(result.status, SolveStatus::Solved) << text << ": " << result.message;
            EXPECT_TRUE(solversamples::Replays(board, result, true, GameType::Classic)) << text;
        } else {
            EXPECT_EQ(result.status, SolveStatus::NoSolution) << text << ": " << result.message;
        }
    }
}

// Rings round holes: far too many arrangements to list, but their tiles only turn round, so the
// blank reaches few. And a ring beside a number shut in a cell of its own, before it or after it
// in reading order. Each twice: turned away from an answer, or out of order.
TEST(DailySolverAgainstSearch, PiecesThatReachFewArrangementsAreDecided) {
    const char* const boards[] = {
        "5,1,2,3|7,-1,-1,4|9,-1,-1,6|-2,-2,0,8",
        "2,1,3,4|-2,-1,-1,5|-2,-1,-1,6|0,9,8,7",
        "10,8,6,1,2|12,-1,-1,-1,3|13,-1,-1,-1,4|-2,-1,-1,-1,5|-2,0,11,9,7",
        "3,1,2,4,5|-2,-1,-1,-1,6|-2,-1,-1,-1,7|0,-1,-1,-1,8|13,12,11,10,9",
        "1,-1,-1,-1|-1,2,3,4|-1,-2,-1,5|-1,0,-2,6",
        "1,2,3,-1|-2,-1,4,-1|0,-2,6,-1|-1,-1,-1,5",
    };
    for (const char* text : boards) {
        BoardCodes board = BoardText::ParseLevelLine(text);
        std::optional<bool> reachable = solversamples::ReachesDailyGoal(board, 50000);
        ASSERT_TRUE(reachable.has_value()) << text;
        SolveResult result = Solver::Solve(board, SolveTarget::Daily);
        if (*reachable) {
            ASSERT_EQ(result.status, SolveStatus::Solved) << text << ": " << result.message;
            EXPECT_TRUE(solversamples::Replays(board, result, true, GameType::Classic)) << text;
        } else {
            EXPECT_EQ(result.status, SolveStatus::NoSolution) << text << ": " << result.message;
        }
    }
}

// Blocks shut in cells of their own, below a piece of twelve cells (far too many arrangements to
// search): its numbers' parity decides alone, though the board holds two blocks.
TEST(DailySolverAgainstSearch, ParityOfThePieceDecidesWhenItsBlocksCannotMove) {
    const struct {
        const char* board;
        SolveStatus status;
    } cases[] = {
        {"2,1,3,4|5,6,7,8|9,10,11,0|-1,-1,-1,-1|-2,-1,-2,-1", SolveStatus::NoSolution},
        {"2,3,1,4|5,6,7,8|9,10,11,0|-1,-1,-1,-1|-2,-1,-2,-1", SolveStatus::Solved},
        // With one block in the piece, another cell for the block mends the parity.
        {"2,1,3,-2|4,5,6,7|8,9,10,0|-1,-1,-1,-1|-2,-1,-1,-1", SolveStatus::Solved},
    };
    for (const auto& c : cases) {
        BoardCodes board = BoardText::ParseLevelLine(c.board);
        SolveResult result = Solver::Solve(board, SolveTarget::Daily);
        EXPECT_EQ(result.status, c.status) << c.board << ": " << result.message;
        EXPECT_EQ(ParityProof::RulesOut(board), c.status == SolveStatus::NoSolution) << c.board;
        if (c.status == SolveStatus::Solved) {
            EXPECT_TRUE(solversamples::Replays(board, result, true, GameType::Classic)) << c.board;
        }
    }
}

// The search over twenty million arrangements runs on the hint worker: a cancel stops it.
TEST(DailySolverAgainstSearch, SearchOverEveryArrangementStopsWhenCancelled) {
    std::atomic<bool> cancel{true};
    BoardCodes board = BoardText::ParseLevelLine("2,3,4,5|6,7,-2,8|9,0,-2,-1|-1,-1,-1,1");
    EXPECT_EQ(ArrangementSearch::Solve(board, &cancel).outcome, ArrangementSearch::Outcome::Cancelled);
}

} // namespace
} // namespace korvel
