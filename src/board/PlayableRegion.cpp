/*
 * Answers questions about a template by scanning its flat list of codes, in which the cell at row
 * r and column c sits at index r * columns + c. The two counts compare codes directly, while
 * connectivity and roominess go through IsPlayable and so treat blocks like blanks. No result is
 * kept between calls and the board is not changed.
 */
#include "board/PlayableRegion.h"

#include <vector>

namespace korvel {

int PlayableRegion::CountPlayable(const BoardCodes& board) {
    int count = 0;
    for (int code : board.codes)
        count += code == CODE_BLANK ? 1 : 0;
    return count;
}

int PlayableRegion::CountBlocks(const BoardCodes& board) {
    int count = 0;
    for (int code : board.codes)
        count += code == CODE_BLOCK ? 1 : 0;
    return count;
}

bool PlayableRegion::IsConnected(const BoardCodes& board) {
    int total = 0;
    int first = -1;
    for (size_t i = 0; i < board.codes.size(); ++i) {
        if (!IsPlayable(board.codes[i])) continue;
        ++total;
        if (first < 0) first = static_cast<int>(i);
    }
    // A board without tile cells counts as not connected; leaving here also keeps first = -1 from
    // being used as an index below.
    if (total == 0) return false;
    std::vector<bool> seen(board.codes.size(), false);
    std::vector<int> stack{first};
    seen[static_cast<size_t>(first)] = true;
    int reached = 0;
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        ++reached;
        int r = cell / board.columns, c = cell % board.columns;
        const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            int nr = r + dr[k], nc = c + dc[k];
            // The column test stops a step from wrapping: with 4 columns, going right from cell 3
            // would otherwise give cell 4, the start of the next row.
            if (nr < 0 || nr >= board.rows || nc < 0 || nc >= board.columns) continue;
            int next = nr * board.columns + nc;
            if (seen[static_cast<size_t>(next)] || !IsPlayable(board.codes[static_cast<size_t>(next)]))
                continue;
            // Marked when pushed rather than when popped, so a cell with two visited neighbours
            // enters the stack once and reached can be compared with total.
            seen[static_cast<size_t>(next)] = true;
            stack.push_back(next);
        }
    }
    return reached == total;
}

double PlayableRegion::RoomyShare(const BoardCodes& board) {
    std::vector<bool> roomy(board.codes.size(), false);
    for (int r = 0; r + 1 < board.rows; ++r)
        for (int c = 0; c + 1 < board.columns; ++c) {
            // Squares overlap, so cells are flagged here and counted later: a 2 × 3 block of tile
            // cells holds two squares but counts 6 cells, and one more cell hanging off it makes
            // the share 6 / 7.
            if (IsPlayable(board.At(r, c)) && IsPlayable(board.At(r + 1, c)) &&
                IsPlayable(board.At(r, c + 1)) && IsPlayable(board.At(r + 1, c + 1)))
                for (int cell : {r * board.columns + c, (r + 1) * board.columns + c,
                                 r * board.columns + c + 1, (r + 1) * board.columns + c + 1})
                    roomy[static_cast<size_t>(cell)] = true;
        }
    int tiles = 0, inSquare = 0;
    for (size_t i = 0; i < board.codes.size(); ++i) {
        if (!IsPlayable(board.codes[i])) continue;
        ++tiles;
        inSquare += roomy[i] ? 1 : 0;
    }
    return tiles == 0 ? 0.0 : static_cast<double>(inSquare) / tiles;
}

} // namespace korvel
