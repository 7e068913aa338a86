/*
 * Decides whether a board is won, by comparing it with its target grid or by counting numbers in
 * reading order, depending on the mode of the level or board.
 */
#include "board/WinCheck.h"

namespace korvel {

bool WinCheck::IsSolvedOrdinary(const Board& board) {
    int columns = board.Columns();
    if (columns <= 0) return false;
    const auto& target = board.solvedGrid;
    for (size_t i = 0; i < target.size(); ++i) {
        // The target is a flat row-major list: with 4 columns, i = 6 is row 1, column 2.
        int row = static_cast<int>(i) / columns;
        int col = static_cast<int>(i) % columns;
        if (!board.matrix.Contains(row, col)) return false;
        const TileData& tile = board.matrix.At(row, col);
        if (tile.kind != TileKind::Number || tile.index != target[i]) return false;
    }
    return !target.empty();
}

bool WinCheck::IsSolvedDaily(const Board& board, float& fill) {
    fill = 0.0f;
    int total = board.numbers;
    int k = 1;
    for (const TileData& tile : board.matrix.Cells()) {
        if (tile.kind != TileKind::Number) continue; // holes, blocks, cells without a tile
        if (tile.isBlank) return false;              // the blank stands before the last number
        // k is the number due next, so k - 1 are in order: 1 2 3 5 out of 8 stops at k = 4 with
        // fill 3 / 8 = 0.375.
        if (tile.index != k) {
            fill = static_cast<float>(k - 1) / static_cast<float>(total);
            return false;
        }
        if (k == total) {
            fill = 1.0f;
            return true;
        }
        fill = static_cast<float>(k - 1) / static_cast<float>(total);
        ++k;
    }
    return false;
}

bool WinCheck::IsSolved(const Board& board, Level& currentLevel) {
    if (currentLevel.IsDaily()) return IsSolvedDaily(board, currentLevel.fill);
    return IsSolvedOrdinary(board);
}

bool WinCheck::IsSolved(const Board& board) {
    float fill = 0.0f;
    return board.isDaily ? IsSolvedDaily(board, fill) : IsSolvedOrdinary(board);
}

} // namespace korvel
