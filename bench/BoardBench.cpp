// The board's hot paths: building and scrambling the largest board before its first frame, and
// the win check that runs after every move.

#include <benchmark/benchmark.h>

#include <string>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Shuffle.h"
#include "board/TapRule.h"
#include "board/WinCheck.h"

namespace korvel {
namespace {

// Build, number and scramble a fresh 10 × 10 game (1000 passes of the walk).
void BM_BuildAndShuffle10x10(benchmark::State& state) {
    Level level(BoardText::SquareTemplate(10));
    level.difficulty = Difficulty::Legend;
    level.gameType = static_cast<GameType>(state.range(0));
    SeededRandom random(1);
    for (auto _ : state) {
        Board board = Board::FromLevel(level);
        Shuffle::Scramble(board, random);
        auto start = board.GetPuzzleData();
        benchmark::DoNotOptimize(start);
    }
}
BENCHMARK(BM_BuildAndShuffle10x10)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One win check on a 10 × 10 board that is solved: the check reads every cell.
void BM_WinCheckSolved10x10(benchmark::State& state) {
    Level level(BoardText::SquareTemplate(10));
    Board board = Board::FromLevel(level);
    for (auto _ : state)
        benchmark::DoNotOptimize(WinCheck::IsSolvedOrdinary(board));
}
BENCHMARK(BM_WinCheckSolved10x10);

// One win check on a scrambled 10 × 10 board (stops at the first difference).
void BM_WinCheckScrambled10x10(benchmark::State& state) {
    Level level(BoardText::SquareTemplate(10));
    Board board = Board::FromLevel(level);
    SeededRandom random(1);
    Shuffle::Scramble(board, random);
    for (auto _ : state)
        benchmark::DoNotOptimize(WinCheck::IsSolvedOrdinary(board));
}
BENCHMARK(BM_WinCheckScrambled10x10);

// The daily check with its fill on a solved 8 × 8 board, the largest daily size.
void BM_DailyWinCheckSolved8x8(benchmark::State& state) {
    Level level(BoardText::SquareTemplate(8));
    level.mode = Mode::Daily;
    Board board = Board::FromLevel(level);
    float fill = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(WinCheck::IsSolvedDaily(board, fill));
}
BENCHMARK(BM_DailyWinCheckSolved8x8);

// One tap that slides a run of nine tiles on a 10 × 10 board, back and forth.
void BM_TapRun10x10(benchmark::State& state) {
    Level level(BoardText::SquareTemplate(10));
    Board board = Board::FromLevel(level);
    MoveHistory history;
    bool left = true;
    for (auto _ : state) {
        auto plan = TapRule::Tap(board, history, left ? Coords{9, 0} : Coords{9, 9});
        benchmark::DoNotOptimize(plan);
        left = !left;
        if (history.Count() > 10000) history.Clear();
    }
}
BENCHMARK(BM_TapRun10x10);

} // namespace
} // namespace korvel
