#include "solver/Hint.h"

#include <exception>
#include <thread>

#include "log/GameLog.h"

namespace korvel {

namespace {

Hint FromResult(const SolveResult& result) {
    Hint hint;
    hint.status = result.status;
    hint.message = result.message;
    hint.optimal = result.optimal;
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

bool HintFinder::PrepareTables(const Board& board, const std::atomic<bool>* cancel) {
    int side = board.Rows();
    if (board.isDaily || side != board.Columns() || (side != 3 && side != 4)) return true;
    for (size_t cell = 0; cell < board.solvedGrid.size(); ++cell)
        if (board.solvedGrid[cell] == 0)
            return OptimalSolver::Patterns(side, static_cast<int>(cell), PatternStrength::Strong, cancel) != nullptr;
    return true;
}

HintWorker::~HintWorker() {
    Cancel();
}

void HintWorker::Start(Job job, SolveOptions options) {
    Cancel();
    running = std::make_shared<Search>();
    std::thread([search = running, job = std::move(job), options]() mutable {
        options.cancel = &search->cancel;
        try {
            search->hint = job(options);
        } catch (const std::exception& e) {
            GameLog::Error(GameLog::GAME(), "Hint search failed:", e.what());
            search->hint = Hint{};
            search->hint.status = SolveStatus::GaveUp;
            search->hint.message = e.what();
        }
        search->done.store(true, std::memory_order_release);
    }).detach();
}

void HintWorker::Start(const Board& board, SolveOptions options) {
    Start([board](const SolveOptions& o) { return HintFinder::NextMove(board, o); }, options);
}

void HintWorker::Start(const BoardCodes& board, SolveTarget target, SolveOptions options) {
    Start([board, target](const SolveOptions& o) { return HintFinder::NextMove(board, target, o); }, options);
}

std::optional<Hint> HintWorker::Take() {
    if (!running || !running->done.load(std::memory_order_acquire)) return std::nullopt;
    Hint hint = std::move(running->hint);
    running.reset();
    return hint;
}

void HintWorker::Cancel() {
    if (running) running->cancel.store(true);
    running.reset();
}

} // namespace korvel
