#include <gtest/gtest.h>

#include "RandomDailyBoards.h"
#include "SolverSamples.h"

namespace korvel {
namespace {

// Small boards of every kind against a search over all their arrangements: an answer must replay
// to a solved board, "no solution" must be true, and boards this small are always decided.
TEST(DailySolverAgainstSearch, RandomSmallBoardsAreDecidedRightly) {
    SeededRandom random(20261224);
    for (int i = 0; i < 300; ++i) {
        BoardCodes board = solversamples::RandomDailyBoard(random, 8);
        std::optional<bool> reachable = solversamples::ReachesDailyGoal(board, 50000);
        ASSERT_TRUE(reachable.has_value());
        SolveResult result = Solver::Solve(board, SolveTarget::Daily);
        const std::string text = BoardText::JoinLevelLine(BoardText::Write(board));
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

} // namespace
} // namespace korvel
