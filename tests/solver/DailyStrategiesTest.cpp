// The daily solver's goal and each of its strategies on its own: every answer a strategy gives is
// played on the board as given, tap by tap, and must pass the game's own daily win check, whatever
// goal the strategy aimed at on the way.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <tuple>

#include "SolverSamples.h"
#include "solver/DailyEndgame.h"
#include "solver/DailyGoal.h"
#include "solver/DailySolver.h"
#include "solver/DailyStrategies.h"

namespace korvel {
namespace {

using Order = DailyStrategies::FillOrder;

// Every tap a tile beside the blank, and the end solved by the game's daily rule.
::testing::AssertionResult Solves(const BoardCodes& start, const std::optional<std::vector<int>>& moves) {
    if (!moves) return ::testing::AssertionFailure() << "no answer";
    std::vector<int> codes = start.codes;
    int blank = static_cast<int>(std::find(codes.begin(), codes.end(), 0) - codes.begin());
    for (size_t i = 0; i < moves->size(); ++i) {
        int cell = (*moves)[i];
        int dr = std::abs(cell / start.columns - blank / start.columns);
        int dc = std::abs(cell % start.columns - blank % start.columns);
        if (cell < 0 || cell >= static_cast<int>(codes.size()) || dr + dc != 1 ||
            codes[static_cast<size_t>(cell)] == CODE_HOLE)
            return ::testing::AssertionFailure()
                   << "tap " << i << " on cell " << cell << " is not beside the blank";
        std::swap(codes[static_cast<size_t>(cell)], codes[static_cast<size_t>(blank)]);
        blank = cell;
    }
    BoardCodes end = start;
    end.codes = codes;
    if (!WinCheck::IsSolved(Board::FromCodes(end, true, GameType::Classic, false)))
        return ::testing::AssertionFailure() << "the board is not solved after " << moves->size() << " taps";
    return ::testing::AssertionSuccess();
}

struct Strategies {
    explicit Strategies(const char* text, const std::atomic<bool>* cancel = nullptr)
        : board(BoardText::ParseLevelLine(text)), goal(board), codes(goal.Make()),
          strategies(board, goal, codes, cancel) {}
    BoardCodes board;
    DailyGoal goal;
    std::vector<int> codes;
    DailyStrategies strategies;
};

// The goal: numbers in reading order, the blank right after the last, blocks where the rest fits.
TEST(DailyGoal, NumbersInReadingOrderThenTheBlank) {
    BoardCodes board = BoardText::ParseLevelLine("3,-2,1|0,2,5|4,6,7");
    DailyGoal goal(board);
    EXPECT_EQ(goal.Make(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, CODE_BLOCK}));
    // Pinned to the first cell, the block stands before the numbers.
    EXPECT_EQ(goal.Make(0), (std::vector<int>{CODE_BLOCK, 1, 2, 3, 4, 5, 6, 7, 0}));
    // Holes are no cells of the goal; on a path the tiles never pass each other, so 2 before 1
    // has no goal at all.
    BoardCodes holed = BoardText::ParseLevelLine("1,-1|0,2");
    EXPECT_EQ(DailyGoal(holed).Make(), (std::vector<int>{1, 2, 0}));
    BoardCodes passing = BoardText::ParseLevelLine("2,-1|1,0");
    EXPECT_TRUE(DailyGoal(passing).Make().empty());
}

TEST(DailyGoal, TargetNamesEveryTileByItsGoalCell) {
    BoardCodes board = BoardText::ParseLevelLine("1,2,3|4,5,6|-2,7,0");
    DailyGoal goal(board);
    DailyTarget target = goal.Target({1, 2, 3, 4, 5, 6, 7, 0, CODE_BLOCK});
    // The block wanted last and standing at 6, number 7 wanted at 6 and standing at 7.
    EXPECT_EQ(target.start.tiles[6], SlidePuzzle::FREE_TILE);
    EXPECT_EQ(target.start.tiles[7], 6);
    EXPECT_EQ(target.start.blankGoal, 7);
    EXPECT_EQ(target.numberOf[6], 7);
    EXPECT_EQ(target.blockCell[8], 1);
    EXPECT_FALSE(target.start.IsSolved());
    EXPECT_TRUE(goal.Target({1, 2, 3, 4, 5, 6, CODE_BLOCK, 7, 0}).start.IsSolved());
}

// Without blocks the parity of the arrangement decides; two numbers swapped never come right.
TEST(DailyGoal, ParityOfTheArrangement) {
    for (auto [text, fits] : {std::pair{"1,2,3|4,5,6|7,0,8", true}, std::pair{"2,1,3|4,5,6|7,8,0", false},
                              std::pair{"1,2,-1|3,0,4", true}, std::pair{"2,1,-1|3,4,0", false}}) {
        BoardCodes board = BoardText::ParseLevelLine(text);
        DailyGoal goal(board);
        EXPECT_EQ(goal.ParityFits(goal.Target(goal.Make()).start), fits) << text;
    }
}

// The last search over the free cells: an answer where one exists (the shortest, searched
// outright), none where two numbers stand swapped and no block can make up for it.
TEST(DailyEndgame, EveryArrangementOfTheFreeCells) {
    for (auto [text, solvable, shortest] :
         {std::tuple{"1,2,3|4,0,5", true, size_t{1}}, std::tuple{"4,1,3|0,2,5", true, size_t{0}},
          std::tuple{"2,1,3|4,5,0", false, size_t{0}}}) {
        SCOPED_TRACE(text);
        BoardCodes board = BoardText::ParseLevelLine(text);
        DailyGoal goal(board);
        DailyTarget target = goal.Target(goal.Make());
        for (bool guided : {false, true}) {
            SlidePuzzle puzzle = target.start;
            PlacementSearch search(puzzle);
            bool found = guided ? DailyEndgame::Guided(search, target.numberOf, 10000)
                                : DailyEndgame::Exhaustive(search, target.numberOf);
            ASSERT_EQ(found, solvable) << (guided ? "guided" : "exhaustive");
            if (!solvable) continue;
            EXPECT_TRUE(Solves(board, search.moves));
            if (!guided && shortest > 0) EXPECT_EQ(search.moves.size(), shortest);
        }
    }
}

enum class Strategy { EarFill, SquaresFirst, FillInOrder, PieceByPiece, TradedGoals };

struct StrategyCase {
    const char* name;
    Strategy strategy;
    const char* board;
};

void PrintTo(const StrategyCase& c, std::ostream* os) {
    *os << c.name;
}

std::optional<std::vector<int>> RunStrategy(const DailyStrategies& s, Strategy strategy) {
    switch (strategy) {
    case Strategy::EarFill:
        return s.EarFillToCore();
    case Strategy::SquaresFirst:
        return s.SquaresFirst(s.Plain());
    case Strategy::FillInOrder:
        return s.FillInOrder(s.Plain(), Order::FarthestFirst, true, false);
    case Strategy::PieceByPiece:
        return s.PieceByPiece();
    case Strategy::TradedGoals:
        return s.TradedGoals();
    }
    return std::nullopt;
}

class DailyStrategy : public testing::TestWithParam<StrategyCase> {};

// Each board is one the strategy alone gets through (from the daily list, scrambled by the
// game's walk): where the others, or the plain goal, fail.
TEST_P(DailyStrategy, AnswerSolvesTheBoardAsGiven) {
    const StrategyCase& c = GetParam();
    Strategies s(c.board);
    ASSERT_FALSE(s.codes.empty());
    EXPECT_TRUE(Solves(s.board, RunStrategy(s.strategies, c.strategy)));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DailyStrategy,
    testing::Values(
        StrategyCase{"EarFillWithoutANeck", Strategy::EarFill, "-1,1,-2,-1|-1,7,0,-1|3,5,9,2|4,-2,8,6"},
        // Two squares hanging on one cell each; the filling orders give up here.
        StrategyCase{"SquaresHangingOnOneCell", Strategy::SquaresFirst,
                     "0,2,-1,-1,10,3|1,5,11,15,22,4|-1,7,6,8,9,-1|-1,12,13,18,21,-1|26,20,17,16,14,23|"
                     "19,25,-1,-1,27,24"},
        StrategyCase{"FillingOrderAroundAHole", Strategy::FillInOrder,
                     "5,1,-1,-1|0,11,3,-1|2,7,4,8|10,6,9,-2"},
        // Corridors two cells wide joined at single cells: every tile is shut in its own stretch.
        StrategyCase{"PiecesJoinedAtSingleCells", Strategy::PieceByPiece,
                     "-1,13,21,-1,-2,3,-1|5,12,25,-2,24,6,9|2,27,17,-2,19,16,4|1,7,18,23,28,11,20|"
                     "-1,29,14,26,10,22,-1|-1,-1,8,0,15,-1,-1|-1,-1,-1,-2,-1,-1,-1"},
        // Two columns behind necks whose blocks cannot leave: the plain goal misses a part's parity.
        StrategyCase{
            "ParityOfAPartBehindANeck", Strategy::TradedGoals,
            "2,1,-1,-1,-1,-1,9,6|8,-2,-1,-1,-1,-1,14,13|12,7,-1,-1,-1,-1,3,17|5,23,-1,-1,-1,-1,-2,18|"
            "19,15,-1,-1,-1,-1,4,22|20,11,-1,-1,-1,-1,21,30|16,0,25,27,24,29,31,10|"
            "-1,28,-2,33,26,-2,32,-1"}));

// The boards above that only one strategy gets through: the others say so instead of giving a
// wrong answer.
TEST(DailyStrategies, OthersGiveNothingRatherThanAWrongAnswer) {
    Strategies squares("0,2,-1,-1,10,3|1,5,11,15,22,4|-1,7,6,8,9,-1|-1,12,13,18,21,-1|26,20,17,16,14,23|"
                       "19,25,-1,-1,27,24");
    EXPECT_FALSE(squares.strategies.WithoutNeck());
    EXPECT_FALSE(squares.strategies.EarFillToCore()) << "ear filling is for shapes without a neck";
    EXPECT_FALSE(
        squares.strategies.FillInOrder(squares.strategies.Plain(), Order::FarthestFirst, true, false));
    Strategies traded(
        "2,1,-1,-1,-1,-1,9,6|8,-2,-1,-1,-1,-1,14,13|12,7,-1,-1,-1,-1,3,17|5,23,-1,-1,-1,-1,-2,18|"
        "19,15,-1,-1,-1,-1,4,22|20,11,-1,-1,-1,-1,21,30|16,0,25,27,24,29,31,10|"
        "-1,28,-2,33,26,-2,32,-1");
    EXPECT_FALSE(traded.strategies.SquaresFirst(traded.strategies.Plain()));
    EXPECT_FALSE(traded.strategies.PieceByPiece());
}

// Every filling order, with the core kept free or not, and the guided last search.
TEST(DailyStrategies, EveryFillingOrder) {
    Strategies s("5,1,-1,-1|0,11,3,-1|2,7,4,8|10,6,9,-2");
    for (Order order :
         {Order::FarthestFirst, Order::FarthestFirstAgainstReading, Order::Reading, Order::Columns})
        for (bool reserveCore : {true, false}) {
            auto moves = s.strategies.FillInOrder(s.strategies.Plain(), order, reserveCore, false);
            if (moves) EXPECT_TRUE(Solves(s.board, moves)) << static_cast<int>(order) << " " << reserveCore;
        }
    EXPECT_TRUE(
        Solves(s.board, s.strategies.FillInOrder(s.strategies.Plain(), Order::FarthestFirst, true, true)));
}

// A strategy leaves nothing behind: run again, or after another, it gives the same answer.
TEST(DailyStrategies, NoStateCarriesOver) {
    Strategies s(
        "2,1,-1,-1,-1,-1,9,6|8,-2,-1,-1,-1,-1,14,13|12,7,-1,-1,-1,-1,3,17|5,23,-1,-1,-1,-1,-2,18|"
        "19,15,-1,-1,-1,-1,4,22|20,11,-1,-1,-1,-1,21,30|16,0,25,27,24,29,31,10|-1,28,-2,33,26,-2,32,-1");
    auto first = s.strategies.FillInOrder(s.strategies.Plain(), Order::Reading, false, false);
    ASSERT_TRUE(s.strategies.TradedGoals());
    EXPECT_EQ(s.strategies.FillInOrder(s.strategies.Plain(), Order::Reading, false, false), first);
    EXPECT_EQ(s.strategies.Plain().codes, s.codes);
}

TEST(DailyStrategies, CancelledSearchesGiveNothing) {
    std::atomic<bool> cancel{true};
    Strategies s("5,1,-1,-1|0,11,3,-1|2,7,4,8|10,6,9,-2", &cancel);
    EXPECT_TRUE(s.strategies.Cancelled());
    EXPECT_FALSE(s.strategies.FillInOrder(s.strategies.Plain(), Order::FarthestFirst, true, true));
    Strategies traded(
        "2,1,-1,-1,-1,-1,9,6|8,-2,-1,-1,-1,-1,14,13|12,7,-1,-1,-1,-1,3,17|5,23,-1,-1,-1,-1,-2,18|"
        "19,15,-1,-1,-1,-1,4,22|20,11,-1,-1,-1,-1,21,30|16,0,25,27,24,29,31,10|"
        "-1,28,-2,33,26,-2,32,-1",
        &cancel);
    EXPECT_FALSE(traded.strategies.TradedGoals());
    EXPECT_EQ(DailySolver::Solve(traded.board, &cancel).status, SolveStatus::Cancelled);
}

} // namespace
} // namespace korvel
