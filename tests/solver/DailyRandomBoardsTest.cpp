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

} // namespace
} // namespace korvel
