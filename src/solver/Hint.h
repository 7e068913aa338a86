#pragma once
// What the hint button asks: the tile to tap next and how many moves are left, found on a
// worker so a slow search never holds up a frame. The board on screen is plain data here.

#include <atomic>
#include <functional>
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

    // Reads or builds the tables a fewest-move hint on this board will need (none for boards
    // that need none); false when cancelled first.
    static bool PrepareTables(const Board& board, const std::atomic<bool>* cancel = nullptr);
};

// One hint search on a thread of its own. Cancel() asks it to stop and forgets it at once,
// never waiting: the thread ends by itself (the table build and the search both look at the
// flag) and an answer it still gives is dropped. The destructor cancels the same way.
class HintWorker {
public:
    // A search: `options.cancel` is the worker's flag.
    using Job = std::function<Hint(const SolveOptions& options)>;

    HintWorker() = default;
    HintWorker(const HintWorker&) = delete;
    HintWorker& operator=(const HintWorker&) = delete;
    ~HintWorker();

    // Starts a search on a copy of the board; a running one is cancelled first.
    void Start(const Board& board, SolveOptions options = {});
    void Start(const BoardCodes& board, SolveTarget target, SolveOptions options = {});
    void Start(Job job, SolveOptions options = {});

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
    };

    std::shared_ptr<Search> running;
};

} // namespace korvel
