// Hint times of the solver per board size, the standard hundred 15-puzzles against their
// published optimal lengths, move counts of large boards against Parberry's 8/3 n^3, and the
// daily list, random small daily boards against a search over all their arrangements. Each benchmark runs its
// whole set once and reports the figures as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>

#include "../tests/solver/RandomDailyBoards.h"
#include "../tests/solver/SolverSamples.h"
#include "solver/ArrangementSearch.h"

namespace korvel {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void FifteenStandard(benchmark::State& state) {
    auto strength = static_cast<PatternStrength>(state.range(0));
    std::string path = solversamples::FifteenPath();
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("no data set at " + path).c_str());
        return;
    }
    auto cases = solversamples::ReadFifteen(path);
    auto built = Clock::now();
    OptimalSolver::Patterns(4, 15, strength);
    double buildMs = Milliseconds(built);
    for (auto _ : state) {
        std::vector<double> times, nodes;
        int mismatches = 0;
        double totalNodes = 0;
        for (const auto& c : cases) {
            SolveOptions options;
            options.optimal = true;
            options.strength = strength;
            auto start = Clock::now();
            SolveResult result = Solver::Solve(c.board, SolveTarget::Classic, options);
            times.push_back(Milliseconds(start));
            nodes.push_back(static_cast<double>(result.nodes));
            totalNodes += static_cast<double>(result.nodes);
            if (static_cast<int>(result.moves.size()) != c.optimalLength) ++mismatches;
        }
        state.counters["cases"] = static_cast<double>(cases.size());
        state.counters["mismatches"] = mismatches;
        state.counters["median_ms"] = Median(times);
        state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
        state.counters["total_s"] = std::accumulate(times.begin(), times.end(), 0.0) / 1000.0;
        state.counters["median_nodes"] = Median(nodes);
        state.counters["worst_nodes"] = *std::max_element(nodes.begin(), nodes.end());
        state.counters["total_nodes"] = totalNodes;
        state.counters["tables_build_ms"] = buildMs;
    }
}
BENCHMARK(FifteenStandard)
    ->Arg(static_cast<int>(PatternStrength::Strong))
    ->Arg(static_cast<int>(PatternStrength::Light))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A hundred boards of the size scrambled by the game's walk (classic goal; 3 x 3 included).
void HintBySize(benchmark::State& state) {
    int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<double> times;
        double moves = 0, worstMoves = 0;
        int unsolved = 0;
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            BoardCodes board =
                solversamples::Scrambled(BoardText::SquareTemplate(side), false, GameType::Classic, seed);
            auto start = Clock::now();
            SolveResult result = Solver::Solve(board, SolveTarget::Classic);
            times.push_back(Milliseconds(start));
            if (!solversamples::Replays(board, result, false, GameType::Classic)) ++unsolved;
            moves += static_cast<double>(result.moves.size());
            worstMoves = std::max(worstMoves, static_cast<double>(result.moves.size()));
        }
        double bound = solversamples::ParberryBound(side);
        state.counters["unsolved"] = unsolved;
        state.counters["median_ms"] = Median(times);
        state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
        state.counters["mean_moves"] = moves / 100;
        state.counters["worst_moves"] = worstMoves;
        state.counters["mean_vs_8/3n3"] = moves / 100 / bound;
        state.counters["worst_vs_8/3n3"] = worstMoves / bound;
    }
}
BENCHMARK(HintBySize)->DenseRange(5, 10)->Iterations(1)->Unit(benchmark::kMillisecond);

void HintEightPuzzle(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> times;
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            BoardCodes board =
                solversamples::Scrambled(BoardText::SquareTemplate(3), false, GameType::Classic, seed);
            auto start = Clock::now();
            benchmark::DoNotOptimize(Solver::Solve(board, SolveTarget::Classic));
            times.push_back(Milliseconds(start));
        }
        state.counters["median_ms"] = Median(times);
        state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    }
}
BENCHMARK(HintEightPuzzle)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every daily puzzle from twenty walks of the game's shuffle.
void DailyList(benchmark::State& state) {
    std::ifstream in(std::string(KORVEL_SOURCE_ASSETS) + "/levels/daily.txt");
    std::vector<std::string> puzzles;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) puzzles.push_back(line);
    for (auto _ : state) {
        std::vector<double> times, solvedTimes;
        std::map<int, std::vector<double>> timesBySide; // by the side of the (square) template
        int solved = 0, gaveUp = 0, wrong = 0, puzzlesAlwaysSolved = 0;
        double moves = 0;
        for (size_t i = 0; i < puzzles.size(); ++i) {
            int solvedHere = 0;
            for (uint32_t walk = 0; walk < 20; ++walk) {
                BoardCodes board = solversamples::Scrambled(puzzles[i], true, GameType::Classic,
                                                            static_cast<uint32_t>(i * 20 + walk));
                auto start = Clock::now();
                SolveResult result = Solver::Solve(board, SolveTarget::Daily);
                times.push_back(Milliseconds(start));
                timesBySide[std::max(board.rows, board.columns)].push_back(times.back());
                if (result.status == SolveStatus::Solved) {
                    if (solversamples::Replays(board, result, true, GameType::Classic)) {
                        ++solved;
                        solvedTimes.push_back(times.back());
                        ++solvedHere;
                        moves += static_cast<double>(result.moves.size());
                    } else
                        ++wrong;
                } else if (result.status == SolveStatus::GaveUp)
                    ++gaveUp;
                else
                    ++wrong; // a walked board is solvable and well formed
            }
            puzzlesAlwaysSolved += solvedHere == 20 ? 1 : 0;
        }
        state.counters["boards"] = static_cast<double>(times.size());
        state.counters["solved"] = solved;
        state.counters["gave_up"] = gaveUp;
        state.counters["wrong"] = wrong;
        state.counters["puzzles_all_20"] = puzzlesAlwaysSolved;
        state.counters["mean_moves"] = solved ? moves / solved : 0;
        state.counters["median_ms"] = Median(times);
        state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
        for (const auto& [side, sideTimes] : timesBySide) {
            std::string size = std::to_string(side) + "x" + std::to_string(side);
            state.counters["median_ms_" + size] = Median(sideTimes);
            state.counters["worst_ms_" + size] = *std::max_element(sideTimes.begin(), sideTimes.end());
        }
        // Boards given up take every filling order and the guided search before they stop.
        state.counters["worst_solved_ms"] =
            solvedTimes.empty() ? 0 : *std::max_element(solvedTimes.begin(), solvedTimes.end());
    }
}
BENCHMARK(DailyList)->Iterations(1)->Unit(benchmark::kSecond);

// Random small daily boards (not walks: many have no solution) against the tests' own search over
// every reachable arrangement. "wrong" counts an answer that does not replay and a "no solution"
// where the search found one; boards the search itself cannot finish (more than two million
// reachable arrangements) are counted apart, their answers still replayed.
void DailyRandomBoards(benchmark::State& state) {
    const int boards = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SeededRandom random(9000);
        int solved = 0, unsolvable = 0, gaveUp = 0, wrong = 0, unchecked = 0;
        int uncheckedSolved = 0, uncheckedUnsolvable = 0, uncheckedGaveUp = 0;
        std::vector<double> times;
        for (int i = 0; i < boards; ++i) {
            BoardCodes board = solversamples::RandomDailyBoard(random, 16);
            std::optional<bool> reachable = solversamples::ReachesDailyGoal(board, 2000000);
            auto start = Clock::now();
            SolveResult result = Solver::Solve(board, SolveTarget::Daily);
            times.push_back(Milliseconds(start));
            if (!reachable) {
                // An answer is still checked by replaying it; a "no solution" cannot be.
                ++unchecked;
                bool replays = solversamples::Replays(board, result, true, GameType::Classic);
                if (result.status == SolveStatus::Solved && replays)
                    ++uncheckedSolved;
                else if (result.status == SolveStatus::Solved)
                    ++wrong;
                uncheckedGaveUp += result.status == SolveStatus::GaveUp ? 1 : 0;
                uncheckedUnsolvable += result.status == SolveStatus::NoSolution ? 1 : 0;
                continue;
            }
            if (result.status == SolveStatus::Solved && *reachable &&
                solversamples::Replays(board, result, true, GameType::Classic))
                ++solved;
            else if (result.status == SolveStatus::NoSolution && !*reachable)
                ++unsolvable;
            else if (result.status == SolveStatus::GaveUp)
                ++gaveUp;
            else
                ++wrong;
        }
        state.counters["boards"] = boards;
        state.counters["solved"] = solved;
        state.counters["no_solution"] = unsolvable;
        state.counters["gave_up"] = gaveUp;
        state.counters["wrong"] = wrong;
        state.counters["unchecked"] = unchecked;
        state.counters["unchecked_solved"] = uncheckedSolved;
        state.counters["unchecked_no_solution"] = uncheckedUnsolvable;
        state.counters["unchecked_gave_up"] = uncheckedGaveUp;
        state.counters["median_ms"] = Median(times);
        state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    }
}
BENCHMARK(DailyRandomBoards)->Arg(9000)->Iterations(1)->Unit(benchmark::kSecond);

// The search over every arrangement at its largest: a piece of eleven cells with two blocks (all
// 11! / 2 arrangements reachable) and a 1 shut in a cell of its own after it, so that none meets
// the daily rule and every one is visited.
void ArrangementSearchWorst(benchmark::State& state) {
    BoardCodes board = BoardText::ParseLevelLine("2,3,4,5|6,7,-2,8|9,0,-2,-1|-1,-1,-1,1");
    ArrangementSearch::Result result;
    for (auto _ : state)
        result = ArrangementSearch::Solve(board);
    state.counters["arrangements"] = static_cast<double>(ArrangementSearch::Arrangements(board));
    state.counters["visited"] = static_cast<double>(result.visited);
    state.counters["exhausted"] = result.outcome == ArrangementSearch::Outcome::Exhausted ? 1 : 0;
    // The byte array and the queue at its fullest (eight bytes an arrangement).
    state.counters["memory_mb"] =
        static_cast<double>(ArrangementSearch::Arrangements(board) + 8 * result.peakQueued) / 1e6;
}
BENCHMARK(ArrangementSearchWorst)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvel
