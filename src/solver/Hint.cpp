/*
 * Turns solver answers into hints, either in one call, in small steps or in the background. A
 * stepped search moves from Begin through Tables and Search to Done, and skips the phases a board
 * does not need. The background worker shares one Search record with its thread or frame callback:
 * the hint is written first, then `done` is raised, and Take collects the hint only after seeing
 * that flag. Starting a search cancels the one before it, and each search gets a fresh record, so
 * a late answer cannot land in a newer search.
 */
#include "solver/Hint.h"

#include <exception>
#include <thread>

#include "log/GameLog.h"
#include "platform/Engine.h"

namespace korvel {

namespace {

// Move fields are filled only for a solved result. A board already at its goal has no moves, so
// the hint is Solved with movesLeft 0 and the tile stays at {-1, -1}. `tiles` runs parallel to
// `moves`: its front is the code of the first tile to tap.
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
    // True here means there is nothing to prepare, not that tables were made.
    if (board.isDaily || side != board.Columns() || (side != 3 && side != 4)) return true;
    // The index of the 0 in the solved grid is the blank's goal cell, which picks the table set.
    // With the blank last on a 4 x 4 board that is cell 15.
    for (size_t cell = 0; cell < board.solvedGrid.size(); ++cell)
        if (board.solvedGrid[cell] == 0)
            return OptimalSolver::Patterns(side, static_cast<int>(cell), PatternStrength::Strong, cancel) != nullptr;
    return true;
}

// The board is copied, but the store is held by reference and must outlive this object.
HintSlices::HintSlices(const Board& given, SolveOptions solve, Goal wanted, PatternDatabaseStore& tablesStore)
    : board(given), options(solve), goal(wanted), store(tablesStore) {
    options.cancel = nullptr; // slices stop by not being run
}

HintSlices::~HintSlices() = default;

// The clock is read only between steps, so even a zero budget makes progress, and a board answered
// whole in Begin can overrun the budget.
bool HintSlices::Advance(std::chrono::nanoseconds budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    do
        Step();
    while (phase != Phase::Done && std::chrono::steady_clock::now() < end);
    return phase == Phase::Done;
}

void HintSlices::Begin() {
    // Done is set first so that each early return below ends the search; only the branches that
    // leave work behind choose another phase.
    phase = Phase::Done;
    auto whole = [this] {
        if (goal == Goal::Hint) hint = HintFinder::NextMove(board, options);
    };
    if (board.isDaily) return whole();
    codes = CodesOf(board);
    std::variant<SlidePuzzle, SolveResult> checked = Solver::OrdinaryPuzzle(codes, board.solvedGrid, options);
    // The check gives either a puzzle or a finished failure, which becomes the hint as it is.
    if (auto* failure = std::get_if<SolveResult>(&checked)) {
        if (goal == Goal::Hint) hint = FromResult(*failure);
        return;
    }
    puzzle = std::get<SlidePuzzle>(std::move(checked));
    if (!OptimalSolver::Handles(puzzle)) return whole();
    // The button's preparation makes the strong tables, as HintFinder::PrepareTables does.
    PatternStrength strength = goal == Goal::Tables ? PatternStrength::Strong : options.strength;
    // With the set already in the store the table phase is skipped. The Tables goal then has
    // nothing left to do and stays Done.
    if (const PatternSet* set = store.Ready(puzzle.rows, puzzle.blankGoal, strength)) {
        if (goal == Goal::Hint) {
            search = std::make_unique<OptimalSolver::Stepwise>(puzzle, *set);
            phase = Phase::Search;
        }
        return;
    }
    tables = std::make_unique<PatternDatabaseStore::Stepwise>(store, puzzle.rows, puzzle.blankGoal, strength);
    phase = Phase::Tables;
}

void HintSlices::Step() {
    // Steps of a few thousand entries or boards: well under a millisecond each.
    constexpr size_t TABLE_STEP = 2048;
    constexpr uint64_t SEARCH_STEP = 4096;
    switch (phase) {
    case Phase::Begin:
        Begin();
        return;
    case Phase::Tables:
        if (!tables->Advance(TABLE_STEP)) return;
        tables.reset();
        phase = Phase::Done;
        if (goal == Goal::Tables) return;
        // The Tables goal has returned by now, so options.strength is the strength Begin asked the
        // builder for.
        if (const PatternSet* set = store.Ready(puzzle.rows, puzzle.blankGoal, options.strength)) {
            search = std::make_unique<OptimalSolver::Stepwise>(puzzle, *set);
            phase = Phase::Search;
        } else {
            hint.status = SolveStatus::GaveUp;
            hint.message = "the pattern tables could not be made";
        }
        return;
    case Phase::Search:
        if (!search->Advance(SEARCH_STEP)) return;
        hint = FromResult(Solver::FromOptimal(codes, search->Result()));
        search.reset();
        phase = Phase::Done;
        return;
    case Phase::Done:
        return;
    }
}

// Does not wait for a thread: a detached one holds its own reference to the Search and can finish
// after the worker is gone.
HintWorker::~HintWorker() {
    Cancel();
}

namespace {

// A search that threw answers that it gave up, with the reason.
Hint Failed(const std::exception& e) {
    GameLog::Error(GameLog::GAME(), "Hint search failed:", e.what());
    Hint hint;
    hint.status = SolveStatus::GaveUp;
    hint.message = e.what();
    return hint;
}

} // namespace

void HintWorker::Start(Job job, SolveOptions options) {
    Cancel();
    // A new record rather than a reset one: the old thread may still be polling its flag, and
    // clearing that flag would set it going again.
    running = std::make_shared<Search>();
    if (mode == Mode::Slices) {
        // The lambda lives inside the Search whose flag it points to, so a raw pointer lasts long
        // enough; a shared_ptr here would form a cycle and keep the Search alive.
        running->whole = [job = std::move(job), options, cancel = &running->cancel]() mutable {
            options.cancel = cancel;
            return job(options);
        };
        Drive();
        return;
    }
    if constexpr (HAS_THREADS)
        std::thread([search = running, job = std::move(job), options]() mutable {
            options.cancel = &search->cancel;
            // An exception leaving a thread's function would end the program, so it is turned into
            // a hint.
            try {
                search->hint = job(options);
            } catch (const std::exception& e) {
                search->hint = Failed(e);
            }
            // The release store pairs with the acquire load in Take, which makes the finished hint
            // visible to the taking thread.
            search->done.store(true, std::memory_order_release);
        }).detach();
}

void HintWorker::Start(const Board& board, SolveOptions options) {
    // Slices get a HintSlices rather than a job, because a job cannot be divided and would run
    // whole within one frame.
    if (mode == Mode::Slices) {
        Cancel();
        running = std::make_shared<Search>();
        running->slices = std::make_unique<HintSlices>(board, options);
        Drive();
        return;
    }
    Start([board](const SolveOptions& o) { return HintFinder::NextMove(board, o); }, options);
}

void HintWorker::Start(const BoardCodes& board, SolveTarget target, SolveOptions options) {
    Start([board, target](const SolveOptions& o) { return HintFinder::NextMove(board, target, o); }, options);
}

void HintWorker::StartTables(const Board& board) {
    if (mode == Mode::Slices) {
        Cancel();
        running = std::make_shared<Search>();
        running->slices = std::make_unique<HintSlices>(board, SolveOptions{}, HintSlices::Goal::Tables);
        Drive();
        return;
    }
    // The result of PrepareTables is dropped. The default hint has status Malformed, so its
    // arrival only says that the work is over.
    Start([board](const SolveOptions& options) {
        HintFinder::PrepareTables(board, options.cancel);
        return Hint{};
    });
}

void HintWorker::Slice(Search& search) {
    // Further calls after the end or a cancel do nothing, so the frame callback and Take may both
    // call this.
    if (search.done.load(std::memory_order_acquire) || search.cancel.load()) return;
    try {
        if (search.whole) {
            search.hint = search.whole();
        } else {
            if (!search.slices->Advance(SLICE)) return;
            search.hint = search.slices->Result();
        }
    } catch (const std::exception& e) {
        search.hint = Failed(e);
    }
    search.slices.reset();
    search.whole = nullptr;
    search.done.store(true, std::memory_order_release);
}

void HintWorker::Drive() {
    Engine* engine = Engine::Current();
    if (!engine) return; // Take runs the slices
    // The callback holds the Search itself, not the worker, and returns true only while the search
    // is neither done nor cancelled.
    driver = engine->GetScheduler().EveryFrame([search = running] {
        Slice(*search);
        return !search->done.load(std::memory_order_acquire) && !search->cancel.load();
    });
}

std::optional<Hint> HintWorker::Take() {
    if (!running) return std::nullopt;
    // Without a pending frame task each Take runs one slice, so polling Take is what carries the
    // search to its end.
    if (mode == Mode::Slices && !driver.IsPending()) Slice(*running);
    if (!running->done.load(std::memory_order_acquire)) return std::nullopt;
    Hint hint = std::move(running->hint);
    running.reset();
    driver.Cancel();
    return hint;
}

void HintWorker::Cancel() {
    // The flag must go up before the pointer is dropped, since afterwards the worker has no way to
    // reach the thread.
    if (running) running->cancel.store(true);
    running.reset();
    driver.Cancel();
}

} // namespace korvel
