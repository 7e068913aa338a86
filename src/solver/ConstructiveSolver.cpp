#include "solver/ConstructiveSolver.h"

#include "solver/OptimalSolver.h"
#include "solver/PlacementSearch.h"

namespace korvel {

namespace {

struct Region {
    int top, bottom, left, right;
    int Height() const { return bottom - top + 1; }
    int Width() const { return right - left + 1; }
};

int CellOfTile(const SlidePuzzle& puzzle, int goal) {
    for (int cell = 0; cell < puzzle.Cells(); ++cell)
        if (puzzle.tiles[static_cast<size_t>(cell)] == goal) return cell;
    return -1;
}

// Fills the cells of `line` (a side of the region, in order) and fixes them. `inward` is the
// step from a line cell to its neighbour inside the region.
bool FillLine(PlacementSearch& search, const std::vector<int>& line, int inward) {
    SlidePuzzle& puzzle = search.puzzle;
    size_t k = line.size();
    for (size_t i = 0; i + 2 < k; ++i) {
        int cell = line[i];
        if (!search.PlaceTile(CellOfTile(puzzle, cell), cell)) return false;
        search.fixed[static_cast<size_t>(cell)] = 1;
    }
    int x = line[k - 2], y = line[k - 1];
    // Either the two come home one after the other (only when the last one can still get into
    // its corner), or the last one waits on x with the other below it and both turn in.
    SlidePuzzle firstCopy = puzzle;
    PlacementSearch first(firstCopy);
    first.fixed = search.fixed;
    bool firstOk = first.PlaceTile(CellOfTile(firstCopy, x), x);
    if (firstOk) {
        first.fixed[static_cast<size_t>(x)] = 1;
        firstOk = first.PlaceTile(CellOfTile(firstCopy, y), y);
    }

    // The turn: the last tile waits on x, the other below it, then both step in.
    auto turnIn = [&](PlacementSearch& plan) {
        SlidePuzzle& p = plan.puzzle;
        if (!plan.PlaceTile(CellOfTile(p, y), x)) return false;
        plan.fixed[static_cast<size_t>(x)] = 1;
        if (!plan.PlaceTile(CellOfTile(p, x), x + inward)) return false;
        plan.fixed[static_cast<size_t>(x + inward)] = 1;
        if (!plan.MoveBlank(y)) return false;
        plan.Slide(x);
        plan.Slide(x + inward);
        return true;
    };
    SlidePuzzle turnCopy = puzzle;
    PlacementSearch turn(turnCopy);
    turn.fixed = search.fixed;
    bool turnOk = turnIn(turn);

    PlacementSearch* best = nullptr;
    if (firstOk) best = &first;
    if (turnOk && (!best || turn.moves.size() < best->moves.size())) best = &turn;
    // The tile of x caught in the corner behind the other: it is first taken two cells inward,
    // and only if that fails are both brought together by the slower joint search.
    SlidePuzzle awayCopy = puzzle;
    PlacementSearch away(awayCopy);
    SlidePuzzle pairCopy = puzzle;
    PlacementSearch pair(pairCopy);
    if (!best) {
        away.fixed = search.fixed;
        if (away.PlaceTile(CellOfTile(awayCopy, x), y + 2 * inward) && turnIn(away)) best = &away;
    }
    if (!best) {
        pair.fixed = search.fixed;
        bool pairOk = pair.PlacePair(CellOfTile(pairCopy, y), x, CellOfTile(pairCopy, x), x + inward);
        if (pairOk) {
            pair.fixed[static_cast<size_t>(x)] = pair.fixed[static_cast<size_t>(x + inward)] = 1;
            pairOk = pair.MoveBlank(y);
        }
        if (pairOk) {
            pair.Slide(x);
            pair.Slide(x + inward);
            best = &pair;
        }
    }
    if (!best) return false;
    for (int cell : best->moves)
        search.Slide(cell);
    search.fixed[static_cast<size_t>(x)] = search.fixed[static_cast<size_t>(y)] = 1;
    search.fixed[static_cast<size_t>(x + inward)] = 0;
    return true;
}

} // namespace

ConstructiveResult ConstructiveSolver::Solve(const SlidePuzzle& start, const std::atomic<bool>* cancel) {
    ConstructiveResult result;
    SlidePuzzle puzzle = start;
    PlacementSearch search(puzzle);
    const int columns = puzzle.columns;
    Region region{0, puzzle.rows - 1, 0, columns - 1};
    const int blankRow = puzzle.Row(puzzle.blankGoal), blankColumn = puzzle.Column(puzzle.blankGoal);

    while (region.Height() > 3 || region.Width() > 3) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            return result;
        }
        std::vector<int> line;
        int inward = 0;
        if (region.Height() >= region.Width()) {
            // A row, from the side farther from the blank's goal.
            bool top = blankRow - region.top >= region.bottom - blankRow;
            int row = top ? region.top : region.bottom;
            // Along the row toward the blank's column, so the turn happens near it.
            bool rightward = blankColumn - region.left >= region.right - blankColumn;
            for (int i = 0; i < region.Width(); ++i)
                line.push_back(row * columns + (rightward ? region.left + i : region.right - i));
            inward = top ? columns : -columns;
            (top ? region.top : region.bottom) += top ? 1 : -1;
        } else {
            bool left = blankColumn - region.left >= region.right - blankColumn;
            int column = left ? region.left : region.right;
            bool downward = blankRow - region.top >= region.bottom - blankRow;
            for (int i = 0; i < region.Height(); ++i)
                line.push_back((downward ? region.top + i : region.bottom - i) * columns + column);
            inward = left ? 1 : -1;
            (left ? region.left : region.right) += left ? 1 : -1;
        }
        if (!FillLine(search, line, inward)) return result;
    }

    // The core: a 3 x 3 of its own, tiles renamed to the core's cells.
    SlidePuzzle core;
    core.rows = core.columns = 3;
    core.tiles.assign(9, SlidePuzzle::BLANK);
    auto toCore = [&](int cell) {
        return (puzzle.Row(cell) - region.top) * 3 + (puzzle.Column(cell) - region.left);
    };
    auto fromCore = [&](int cell) { return (region.top + cell / 3) * columns + region.left + cell % 3; };
    for (int c = 0; c < 9; ++c) {
        int tile = puzzle.tiles[static_cast<size_t>(fromCore(c))];
        core.tiles[static_cast<size_t>(c)] = tile >= 0 ? toCore(tile) : tile;
    }
    core.blankGoal = toCore(puzzle.blankGoal);
    OptimalResult finish = OptimalSolver::Solve(core, PatternStrength::Strong, cancel);
    if (!finish.found) {
        result.cancelled = finish.cancelled;
        return result;
    }
    for (int cell : finish.moves)
        search.Slide(fromCore(cell));
    result.found = puzzle.IsSolved();
    result.moves = std::move(search.moves);
    return result;
}

} // namespace korvel
