/*
 * Turns a board of tile codes into the cells to tap. An ordinary board is checked and its tiles
 * renamed by goal cell, then goes to the fewest-move search if that handles its size, otherwise to
 * the constructive solver; a daily board goes straight to DailySolver. The searches return only
 * cells, so a replay on the original codes adds the tile names last. Failures found on the way
 * come back as a result with a status and a message.
 */
#include "solver/Solver.h"

#include "board/Generator.h"
#include "board/LevelFormatError.h"
#include "solver/ConstructiveSolver.h"
#include "solver/DailySolver.h"
#include "solver/OptimalSolver.h"

namespace korvel {

namespace {

SolveResult Failure(SolveStatus status, std::string message) {
    SolveResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

// Replays the cells on the board to name the tile each tap moves.
void NameTiles(const BoardCodes& board, const std::vector<int>& cells, SolveResult& result) {
    // The replay changes a copy, because the tile standing on a cell depends on the moves before
    // it. The board must hold a blank, as its cell is used as an index below.
    std::vector<int> codes = board.codes;
    int blank = -1;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] >= 0 && codes[i] < 1) blank = static_cast<int>(i);
    for (int cell : cells) {
        // The row comes first: with 4 columns, cell 6 becomes {1, 2}.
        result.moves.push_back({cell / board.columns, cell % board.columns});
        // Read before the swap, which puts the blank's code on this cell.
        result.tiles.push_back(codes[static_cast<size_t>(cell)]);
        std::swap(codes[static_cast<size_t>(cell)], codes[static_cast<size_t>(blank)]);
        blank = cell;
    }
}

int TargetNumber(SolveTarget target) {
    switch (target) {
    case SolveTarget::Snake:
        return 1;
    case SolveTarget::Spiral:
        return 2;
    default:
        return 0;
    }
}

} // namespace

std::optional<SolveTarget> Solver::ParseTarget(std::string_view name) {
    if (name == "classic") return SolveTarget::Classic;
    if (name == "snake") return SolveTarget::Snake;
    if (name == "spiral") return SolveTarget::Spiral;
    if (name == "daily") return SolveTarget::Daily;
    return std::nullopt;
}

SolveResult Solver::SolveText(std::string_view boardText, SolveTarget target, const SolveOptions& options) {
    BoardCodes board;
    try {
        board = BoardText::ParseLevelLine(boardText);
    } catch (const LevelFormatError& error) {
        return Failure(SolveStatus::Malformed, error.what());
    }
    return Solve(board, target, options);
}

SolveResult Solver::Solve(const BoardCodes& board, SolveTarget target, const SolveOptions& options) {
    // Daily never reaches TargetNumber, whose default case would treat it as classic.
    if (target != SolveTarget::Daily)
        return SolveOrdinary(board, Generator::GetList(board.columns, board.rows, TargetNumber(target)),
                             options);
    if (options.optimal)
        return Failure(SolveStatus::Refused, "a fewest-move answer is offered for 3x3 and 4x4 boards only");
    DailyResult daily = DailySolver::Solve(board, options.cancel);
    if (daily.status != SolveStatus::Solved) return Failure(daily.status, daily.message);
    SolveResult result;
    result.status = SolveStatus::Solved;
    NameTiles(board, daily.moves, result);
    return result;
}

std::variant<SlidePuzzle, SolveResult> Solver::OrdinaryPuzzle(const BoardCodes& board, const std::vector<int>& order,
                                                             const SolveOptions& options) {
    int cells = board.rows * board.columns;
    if (board.rows < 3 || board.columns < 3)
        return Failure(SolveStatus::Malformed, "a board needs at least 3 rows and 3 columns");
    if (static_cast<int>(order.size()) != cells || static_cast<int>(board.codes.size()) != cells)
        return Failure(SolveStatus::Malformed, "the target order does not fit the board");
    // Name every tile by the cell it belongs on.
    std::vector<int> goalOf(static_cast<size_t>(cells), -1);
    // Inverts the order, which must be a permutation of 0 to cells - 1 since its entries serve as
    // indexes. For 1, 2, ..., 8, 0 on 3 x 3, goalOf[1] is 0 and goalOf[0], the blank's goal, is 8.
    for (int i = 0; i < cells; ++i)
        goalOf[static_cast<size_t>(order[static_cast<size_t>(i)])] = i;
    SlidePuzzle puzzle;
    puzzle.rows = board.rows;
    puzzle.columns = board.columns;
    puzzle.blankGoal = goalOf[0];
    std::vector<int> seen(static_cast<size_t>(cells), 0);
    for (int code : board.codes) {
        if (code < 0 || code >= cells)
            return Failure(SolveStatus::Malformed, "an ordinary board holds the numbers 1 to " +
                                                       std::to_string(cells - 1) + " and one blank, not " +
                                                       std::to_string(code));
        // With exactly `cells` codes, all in range and none repeated, every number and the blank
        // must be present, so a missing one needs no check of its own.
        if (++seen[static_cast<size_t>(code)] > 1)
            return Failure(SolveStatus::Malformed,
                           code == 0 ? "the board has more than one blank"
                                     : "the number " + std::to_string(code) + " stands twice on the board");
        puzzle.tiles.push_back(code == 0 ? SlidePuzzle::BLANK : goalOf[static_cast<size_t>(code)]);
    }
    // Asked before parity, so a larger board is refused for its size even if it is also
    // unsolvable.
    if (options.optimal && !OptimalSolver::Handles(puzzle))
        return Failure(SolveStatus::Refused, "a fewest-move answer is offered for 3x3 and 4x4 boards only");
    // Swapping two tiles of a solved board flips the arrangement's parity but leaves the blank at
    // home, a mismatch no moves can undo.
    if (!puzzle.HasSolvableParity())
        return Failure(SolveStatus::NoSolution,
                       "no sequence of moves solves this board (two tiles stand swapped)");
    return puzzle;
}

SolveResult Solver::FromOptimal(const BoardCodes& board, const OptimalResult& found) {
    SolveResult result;
    result.nodes = found.nodes;
    // Boards that passed OrdinaryPuzzle have a solution, so finding none is taken to mean the
    // search was stopped.
    if (!found.found) return Failure(SolveStatus::Cancelled, "the search was cancelled");
    result.optimal = true;
    result.status = SolveStatus::Solved;
    NameTiles(board, found.moves, result);
    return result;
}

SolveResult Solver::SolveOrdinary(const BoardCodes& board, const std::vector<int>& order,
                                  const SolveOptions& options) {
    std::variant<SlidePuzzle, SolveResult> checked = OrdinaryPuzzle(board, order, options);
    if (auto* failure = std::get_if<SolveResult>(&checked)) return std::move(*failure);
    const SlidePuzzle& puzzle = std::get<SlidePuzzle>(checked);
    // Sizes the fewest-move search handles use it even when `options.optimal` is false; that flag
    // only decides whether other sizes are refused.
    if (OptimalSolver::Handles(puzzle))
        return FromOptimal(board, OptimalSolver::Solve(puzzle, options.strength, options.cancel));
    ConstructiveResult found = ConstructiveSolver::Solve(puzzle, options.cancel);
    // Tested before `found`, so a stopped search is not reported as a board without a solution.
    if (found.cancelled) return Failure(SolveStatus::Cancelled, "the search was cancelled");
    if (!found.found) return Failure(SolveStatus::NoSolution, "no solution was found");
    SolveResult result;
    result.status = SolveStatus::Solved;
    NameTiles(board, found.moves, result);
    return result;
}

} // namespace korvel
