#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <unordered_map>

#include "SolverSamples.h"
#include "board/Generator.h"
#include "solver/OptimalSolver.h"
#include "solver/PatternDatabaseFile.h"
#include "solver/PatternDatabaseStore.h"

namespace korvel {
namespace {

struct TargetCase {
    const char* name;
    SolveTarget target;
    int gameType;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

const TargetCase TARGETS[] = {{"Classic", SolveTarget::Classic, 0},
                              {"Snake", SolveTarget::Snake, 1},
                              {"Spiral", SolveTarget::Spiral, 2}};

uint64_t Key(const std::vector<int>& tiles) {
    uint64_t key = 0;
    for (int t : tiles)
        key = key * 16 + static_cast<uint64_t>(t + 1);
    return key;
}

SlidePuzzle Goal(int side, int gameType) {
    std::vector<int> order = Generator::GetList(side, side, gameType);
    SlidePuzzle goal;
    goal.rows = goal.columns = side;
    for (size_t cell = 0; cell < order.size(); ++cell) {
        goal.tiles.push_back(order[cell] == 0 ? SlidePuzzle::BLANK : static_cast<int>(cell));
        if (order[cell] == 0) goal.blankGoal = static_cast<int>(cell);
    }
    return goal;
}

class EightPuzzle : public testing::TestWithParam<TargetCase> {};

// Every state of the 8-puzzle, by breadth-first search from the goal: the bound never exceeds
// the true distance anywhere, and the search's answers on a spread of states (every state of
// the deepest layer among them) have exactly the breadth-first length.
TEST_P(EightPuzzle, MatchesBreadthFirstSearchOfAllStates) {
    SlidePuzzle goal = Goal(3, GetParam().gameType);
    std::unordered_map<uint64_t, int> distance;
    std::vector<SlidePuzzle> states{goal};
    distance[Key(goal.tiles)] = 0;
    for (size_t head = 0; head < states.size(); ++head) {
        SlidePuzzle state = states[head];
        int d = distance[Key(state.tiles)];
        int around[4];
        int n = state.Neighbours(state.BlankCell(), around);
        for (int i = 0; i < n; ++i) {
            SlidePuzzle next = state;
            next.Slide(around[i]);
            if (distance.emplace(Key(next.tiles), d + 1).second) states.push_back(next);
        }
    }
    ASSERT_EQ(states.size(), 181440u);
    int deepest = distance[Key(states.back().tiles)];

    const PatternSet* patterns = OptimalSolver::Patterns(3, goal.blankGoal, PatternStrength::Strong);
    ASSERT_NE(patterns, nullptr);
    int checked = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        const SlidePuzzle& state = states[i];
        int d = distance[Key(state.tiles)];
        ASSERT_LE(OptimalSolver::Estimate(state, *patterns), d) << "bound above the distance at state " << i;
        if (i % 97 != 0 && d != deepest) continue;
        OptimalResult found = OptimalSolver::Solve(state);
        ASSERT_TRUE(found.found);
        ASSERT_EQ(static_cast<int>(found.moves.size()), d) << "state " << i;
        SlidePuzzle replay = state;
        for (int cell : found.moves)
            replay.Slide(cell);
        ASSERT_TRUE(replay.IsSolved());
        ++checked;
    }
    EXPECT_GT(checked, 1800);
}

INSTANTIATE_TEST_SUITE_P(Targets, EightPuzzle, testing::ValuesIn(TARGETS));

// The easiest of the standard hundred 15-puzzles (the full set runs in the benchmark): the
// published optimal lengths, with the light tables built here and with the strong ones read
// from the build's table files.
TEST(FifteenPuzzle, EasyStandardCasesHaveTheirPublishedLengths) {
    std::string path = solversamples::FifteenPath();
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no data set at " << path;
    auto cases = solversamples::ReadFifteen(path);
    ASSERT_EQ(cases.size(), 100u);
    for (PatternStrength strength : {PatternStrength::Light, PatternStrength::Strong}) {
        SCOPED_TRACE(strength == PatternStrength::Light ? "light" : "strong");
        SolveOptions options;
        options.optimal = true;
        options.strength = strength;
        int checked = 0;
        for (const auto& c : cases) {
            if (c.optimalLength > 45) continue;
            SolveResult result = Solver::Solve(c.board, SolveTarget::Classic, options);
            EXPECT_EQ(static_cast<int>(result.moves.size()), c.optimalLength);
            EXPECT_TRUE(result.optimal);
            EXPECT_TRUE(solversamples::Replays(c.board, result, false, GameType::Classic));
            ++checked;
        }
        EXPECT_EQ(checked, 10);
    }
}

// The files the build made are exactly the tables the solver asks for, so a game reads them
// instead of building its own.
TEST(FifteenPuzzle, TheBuildsTableFilesHoldTheGroupsOfEveryTarget) {
    for (const TargetCase& target : TARGETS) {
        SCOPED_TRACE(target.name);
        int blankGoal = Goal(4, target.gameType).blankGoal;
        int tablesBlankGoal = PatternDatabaseStore::TablesBlankGoal(4, blankGoal);
        std::string error;
        auto tables = PatternDatabaseFile::Read(
            std::string(KORVEL_PATTERN_TABLES) + "/" +
                PatternDatabaseStore::FileName(4, tablesBlankGoal, PatternStrength::Strong),
            4, tablesBlankGoal, PatternDatabaseStore::Groups(4, tablesBlankGoal, PatternStrength::Strong), error);
        EXPECT_EQ(tables.size(), 3u) << error;
    }
}

class FourByFour : public testing::TestWithParam<TargetCase> {};

// Snake and spiral goals put the blank elsewhere: boards of every target, walked 40 steps from
// their goal so the search stays light under the sanitizers, are solved in at most those steps.
TEST_P(FourByFour, ScrambledBoardsOfEveryTarget) {
    auto type = static_cast<GameType>(GetParam().gameType);
    for (uint32_t seed : {3u, 11u}) {
        BoardCodes board = solversamples::Walked(BoardText::SquareTemplate(4), false, type, 40, seed);
        SolveOptions options;
        options.strength = PatternStrength::Light;
        SolveResult result = Solver::Solve(board, GetParam().target, options);
        ASSERT_EQ(result.status, SolveStatus::Solved) << result.message;
        EXPECT_TRUE(result.optimal);
        EXPECT_LE(result.moves.size(), 40u);
        EXPECT_TRUE(solversamples::Replays(board, result, false, type));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FourByFour, testing::ValuesIn(TARGETS));

} // namespace
} // namespace korvel
