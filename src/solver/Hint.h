#pragma once
// What the hint button asks: the tile to tap next and how many moves are left, found on a
// worker so a slow search never holds up a frame. The board on screen is plain data here.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "board/Board.h"
#include "platform/Scheduler.h"
#include "platform/Threads.h"
#include "solver/PatternDatabaseStore.h"
#include "solver/Solver.h"

namespace korvel {

struct Hint {
    SolveStatus status = SolveStatus::Malformed;
    // The tile to tap next (valid when status is Solved and movesLeft > 0).
    Coords tile{-1, -1};
    int tileCode = 0;
    // Moves left to the goal along the answer; 0 when the board is already solved.
    int movesLeft = 0;
    // movesLeft is the fewest possible.
    bool optimal = false;
    std::string message;
};

class HintFinder {
public:
    static Hint NextMove(const BoardCodes& board, SolveTarget target, const SolveOptions& options = {});

    // The live board: a daily board by the daily rule, an ordinary one toward its own target order.
    static Hint NextMove(const Board& board, const SolveOptions& options = {});

    // Reads or builds the tables a fewest-move hint on this board will need (none for boards
    // that need none); false when cancelled first.
    static bool PrepareTables(const Board& board, const std::atomic<bool>* cancel = nullptr);
};

// The hint search in slices, for a build without threads: the same answer as
// HintFinder::NextMove, with its tables read or built and its fewest-move search run a
// little at a time from the frame. Boards the fewest-move search does not take (daily
// shapes, larger boards) are answered whole in the first slice: their searches are quick.
class HintSlices {
public:
    enum class Goal {
        Hint,
        Tables, // only the tables a fewest-move hint on the board will need (HintFinder::PrepareTables)
    };

    HintSlices(const Board& board, SolveOptions options, Goal goal = Goal::Hint,
               PatternDatabaseStore& store = PatternDatabaseStore::Shared());
    ~HintSlices();
    HintSlices(const HintSlices&) = delete;
    HintSlices& operator=(const HintSlices&) = delete;

    // Works for about `budget` (at least one small step); true once the answer is ready.
    bool Advance(std::chrono::nanoseconds budget);
    bool Done() const { return phase == Phase::Done; }
    // The answer, once Done (the Tables goal answers a default hint).
    const Hint& Result() const { return hint; }

private:
    enum class Phase { Begin, Tables, Search, Done };
    void Begin();
    void Step();

    Board board;
    SolveOptions options;
    Goal goal;
    PatternDatabaseStore& store;
    Phase phase = Phase::Begin;
    BoardCodes codes;
    SlidePuzzle puzzle;
    std::unique_ptr<PatternDatabaseStore::Stepwise> tables;
    std::unique_ptr<OptimalSolver::Stepwise> search;
    Hint hint;
};

// One hint search at a time, on a thread of its own or, without threads, in slices from
// the frame. Cancel() asks it to stop and forgets it at once, never waiting: a thread ends
// by itself (the table build and the search both look at the flag) and an answer it still
// gives is dropped; slices simply stop. The destructor cancels the same way.
class HintWorker {
public:
    // A search: `options.cancel` is the worker's flag.
    using Job = std::function<Hint(const SolveOptions& options)>;
    enum class Mode {
        Thread,
        // Slices of at most SLICE each, run every frame of the running engine (or by Take
        // where there is none); a Job is opaque and runs whole in its first slice.
        Slices,
    };
    static constexpr std::chrono::milliseconds SLICE{3};

    // A build without threads always slices.
    explicit HintWorker(Mode mode = Mode::Thread) : mode(HAS_THREADS ? mode : Mode::Slices) {}
    HintWorker(const HintWorker&) = delete;
    HintWorker& operator=(const HintWorker&) = delete;
    ~HintWorker();

    // Starts a search on a copy of the board; a running one is cancelled first.
    void Start(const Board& board, SolveOptions options = {});
    void Start(const BoardCodes& board, SolveTarget target, SolveOptions options = {});
    void Start(Job job, SolveOptions options = {});
    // Reads or builds the tables a fewest-move hint on this board will need (Take then
    // gives a default hint).
    void StartTables(const Board& board);

    bool Running() const { return running != nullptr; }
    // The hint once the search is over (then the worker is idle again); none while it runs.
    std::optional<Hint> Take();
    void Cancel();

private:
    // Shared with the thread, so it outlives a worker that forgot it.
    struct Search {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        Hint hint;
        // The slices' work: a search in steps, or a job to run whole.
        std::unique_ptr<HintSlices> slices;
        std::function<Hint()> whole;
    };
    static void Slice(Search& search);
    // Slices from now on, every frame of the running engine.
    void Drive();

    Mode mode;
    std::shared_ptr<Search> running;
    ScopedTask driver;
};

} // namespace korvel
