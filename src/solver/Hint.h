#pragma once
// What the hint button asks: the tile to tap next and how many moves are left, found on a
// worker so a slow search never holds up a frame. The board on screen is plain data here.

#include <atomic>
#include <future>
#include <memory>
#include <optional>

#include "board/Board.h"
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
};

// One hint search on its own thread. Cancel() asks it to stop; the destructor cancels and waits.
class HintWorker {
public:
    HintWorker() = default;
    HintWorker(const HintWorker&) = delete;
    HintWorker& operator=(const HintWorker&) = delete;
    ~HintWorker();

    // Starts a search on a copy of the board; a running one is cancelled first.
    // The options' cancel flag is the worker's own.
    void Start(const Board& board, SolveOptions options = {});
    void Start(const BoardCodes& board, SolveTarget target, SolveOptions options = {});

    bool Running() const { return pending.valid(); }
    // The hint once the search is over (then the worker is idle again); none while it runs.
    std::optional<Hint> Take();
    void Cancel();

private:
    template <class Job> void Launch(Job job, SolveOptions options);

    std::shared_ptr<std::atomic<bool>> cancel;
    std::future<Hint> pending;
};

} // namespace korvel
