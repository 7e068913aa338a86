#include "board/TapRule.h"

namespace korvel {

namespace {

bool IsBlankAt(const Board& board, int row, int col) {
    return board.matrix.Contains(row, col) && board.matrix.At(row, col).isBlank;
}

// The blank beside the tile: right before left, and independently below before above.
std::optional<Coords> BlankBeside(const Board& board, Coords t) {
    int dx = 0, dy = 0;
    if (t.col < board.Columns() - 1 && IsBlankAt(board, t.row, t.col + 1))
        dx = 1;
    else if (t.col > 0 && IsBlankAt(board, t.row, t.col - 1))
        dx = -1;
    if (t.row < board.Rows() - 1 && IsBlankAt(board, t.row + 1, t.col))
        dy = 1;
    else if (t.row > 0 && IsBlankAt(board, t.row - 1, t.col))
        dy = -1;
    // One blank can stand on one side only; a board with two never gets this far.
    if ((dx == 0) == (dy == 0)) return std::nullopt;
    return Coords{t.row + dy, t.col + dx};
}

} // namespace

std::optional<SlidePlan> TapRule::Plan(const Board& board, Coords tapped) {
    if (!board.matrix.Contains(tapped.row, tapped.col)) return std::nullopt;
    const TileData& tile = board.matrix.At(tapped);
    if (!tile.CanMove() || tile.isBlank) return std::nullopt;

    if (auto beside = BlankBeside(board, tapped)) return SlidePlan{{{tapped, *beside}}, tapped, *beside};

    auto blank = board.FindBlank();
    if (!blank) return std::nullopt;
    int stepRow = 0, stepCol = 0; // from the blank towards the tapped tile
    if (blank->row == tapped.row && blank->col != tapped.col)
        stepCol = blank->col < tapped.col ? 1 : -1;
    else if (blank->col == tapped.col && blank->row != tapped.row)
        stepRow = blank->row < tapped.row ? 1 : -1;
    else
        return std::nullopt;

    // Every cell strictly between must be able to slide: a hole (or a cell without a tile) stops it.
    for (Coords c{tapped.row - stepRow, tapped.col - stepCol}; !(c == *blank);
         c = {c.row - stepRow, c.col - stepCol})
        if (!board.matrix.At(c).CanMove()) return std::nullopt;

    SlidePlan plan;
    plan.tapped = tapped;
    Coords hole = *blank;
    while (!(hole == tapped)) {
        Coords next{hole.row + stepRow, hole.col + stepCol};
        plan.exchanges.push_back({next, hole});
        plan.destination = hole;
        hole = next;
    }
    return plan;
}

void TapRule::Apply(Board& board, const SlidePlan& plan) {
    for (const Exchange& e : plan.exchanges)
        board.Swap(e.from.row, e.from.col, e.to.row, e.to.col);
}

std::optional<SlidePlan> TapRule::Tap(Board& board, MoveHistory& history, Coords tapped) {
    auto plan = Plan(board, tapped);
    if (!plan) return std::nullopt;
    int tileId = board.matrix.At(tapped).tileId;
    Apply(board, *plan);
    history.Push(tileId, plan->destination);
    return plan;
}

} // namespace korvel
