/*
 * Asks the solver for a whole answer and keeps only its first tap and its length. A live board is
 * turned into codes first and then takes the daily or the ordinary path; both end in the same
 * conversion to a hint. The worker runs this on a thread of its own, with one future and one
 * shared stop flag as its whole state.
 */
#include "solver/Hint.h"

#include <chrono>

namespace korvel {

namespace {

Hint FromResult(const SolveResult& result) {
    Hint hint;
    hint.status = result.status;
    hint.message = result.message;
    hint.optimal = result.optimal;
    // Without an answer movesLeft stays 0 and the tile stays at -1, -1, so status has to be read
    // first.
    if (result.status != SolveStatus::Solved) return hint;
    hint.movesLeft = static_cast<int>(result.moves.size());
    if (!result.moves.empty()) {
        hint.tile = result.moves.front();
        hint.tileCode = result.tiles.front();
    }
    return hint;
}

BoardCodes CodesOf(const Board& board) {
    return BoardText::Parse(board.GetPuzzleData());
}

} // namespace

Hint HintFinder::NextMove(const BoardCodes& board, SolveTarget target, const SolveOptions& options) {
    return FromResult(Solver::Solve(board, target, options));
}

Hint HintFinder::NextMove(const Board& board, const SolveOptions& options) {
    BoardCodes codes = CodesOf(board);
    // The blank is written as its template code, 0.
    if (board.isDaily) return FromResult(Solver::Solve(codes, SolveTarget::Daily, options));
    return FromResult(Solver::SolveOrdinary(codes, board.solvedGrid, options));
}

HintWorker::~HintWorker() {
    Cancel();
}

template <class Job> void HintWorker::Launch(Job job, SolveOptions options) {
    // The old search has ended before the new flag is made, so a worker runs at most one.
    Cancel();
    cancel = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> flag = cancel;
    // The flag is shared, so it outlives this worker should the thread still be reading it.
    pending = std::async(std::launch::async, [job = std::move(job), flag, options]() mutable {
        options.cancel = flag.get();
        return job(options);
    });
}

void HintWorker::Start(const Board& board, SolveOptions options) {
    Launch([board](const SolveOptions& o) { return HintFinder::NextMove(board, o); }, options);
}

void HintWorker::Start(const BoardCodes& board, SolveTarget target, SolveOptions options) {
    Launch([board, target](const SolveOptions& o) { return HintFinder::NextMove(board, target, o); },
           options);
}

std::optional<Hint> HintWorker::Take() {
    if (!pending.valid()) return std::nullopt;
    if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    // get() empties the future: a hint is handed out once, and Running() turns false.
    return pending.get();
}

void HintWorker::Cancel() {
    if (cancel) cancel->store(true);
    // Blocks until the search notices the flag or ends; its hint is then dropped.
    if (pending.valid()) pending.wait();
    pending = {};
}

} // namespace korvel
