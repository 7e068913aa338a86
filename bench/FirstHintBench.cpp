// The first 4 x 4 hint of a run, for each target order: the solve tool started as a fresh
// process (nothing of the pattern tables in memory yet), on a board one move from its goal (the
// cost of the tables alone) and on boards the game's own shuffle made (the tables and a real
// search). Each iteration is one process; "worst_ms" is its slowest wall time, "peak_rss_MB"
// the largest peak resident set among them.
//
// FirstHint/TYPE/BOARD: TYPE 0 classic, 1 snake, 2 spiral; BOARD 0 one move, else a shuffle seed.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "../tests/solver/SolverSamples.h"

namespace korvel {
namespace {

const char* const TARGET_NAMES[] = {"classic", "snake", "spiral"};

struct Run {
    bool ok = false;
    double ms = 0;
    double peakMb = 0;
};

// `solve --type TYPE --optimal BOARD` in a child process, its answer sent to nowhere.
Run SolveInFreshProcess(const std::string& type, const std::string& board) {
    std::string solve = std::string(KORVEL_BINARY_DIR) + "/solve";
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(solve.c_str(), "solve", "--type", type.c_str(), "--optimal", board.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Run run;
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void FirstHint(benchmark::State& state) {
    int type = static_cast<int>(state.range(0));
    auto seed = static_cast<uint32_t>(state.range(1));
    std::string square = BoardText::SquareTemplate(4);
    auto gameType = static_cast<GameType>(type);
    BoardCodes board = seed == 0 ? solversamples::Walked(square, false, gameType, 1, 1)
                                 : solversamples::Scrambled(square, false, gameType, seed);
    std::string text = BoardText::JoinLevelLine(BoardText::Write(board));
    double worst = 0, peak = 0;
    int failed = 0;
    for (auto _ : state) {
        Run run = SolveInFreshProcess(TARGET_NAMES[type], text);
        state.SetIterationTime(run.ms / 1000.0);
        worst = std::max(worst, run.ms);
        peak = std::max(peak, run.peakMb);
        failed += run.ok ? 0 : 1;
    }
    SolveOptions options;
    options.optimal = true;
    state.counters["moves"] =
        static_cast<double>(Solver::Solve(board, static_cast<SolveTarget>(type), options).moves.size());
    state.counters["worst_ms"] = worst;
    state.counters["peak_rss_MB"] = peak;
    state.counters["failed"] = failed;
    state.SetLabel(std::string(TARGET_NAMES[type]) + (seed == 0 ? " one move" : " shuffled"));
}
BENCHMARK(FirstHint)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvel
