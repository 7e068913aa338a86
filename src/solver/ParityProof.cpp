/*
 * Decides whether a board can be dismissed without a search. The code floods out from the blank to
 * collect the cells it can travel, counts the blocks among them, and builds one goal arrangement
 * for each cell a lone block may end on. Each goal is compared with the start as a permutation of
 * cells, and the first whose parity agrees with the blank's change of colour ends the work with
 * false. True comes only after every candidate has failed.
 */
#include "solver/ParityProof.h"

#include <algorithm>
#include <vector>

namespace korvel {

bool ParityProof::RulesOut(const BoardCodes& board) {
    const int cells = board.rows * board.columns;
    const auto& codes = board.codes;
    const int blank = static_cast<int>(std::find(codes.begin(), codes.end(), 0) - codes.begin());
    int numbers = 0;
    for (int code : codes)
        numbers += code >= 1 ? 1 : 0;
    // With no blank, find gives the end of the list, which must not be used as an index below.
    if (numbers == 0 || blank >= cells) return false;
    // The blank's piece and the blocks in it.
    std::vector<char> inPiece(static_cast<size_t>(cells), 0);
    std::vector<int> piece{blank};
    inPiece[static_cast<size_t>(blank)] = 1;
    // The list doubles as the queue and grows while it is scanned, so it is walked by index:
    // push_back may invalidate iterators.
    for (size_t i = 0; i < piece.size(); ++i) {
        const int r = piece[i] / board.columns, c = piece[i] % board.columns;
        const int dr[] = {-1, 0, 0, 1}, dc[] = {0, -1, 1, 0};
        for (int k = 0; k < 4; ++k) {
            const int nr = r + dr[k], nc = c + dc[k];
            if (nr < 0 || nc < 0 || nr >= board.rows || nc >= board.columns) continue;
            const int next = nr * board.columns + nc;
            if (codes[static_cast<size_t>(next)] == CODE_HOLE || inPiece[static_cast<size_t>(next)]) continue;
            inPiece[static_cast<size_t>(next)] = 1;
            piece.push_back(next);
        }
    }
    const int blocksInPiece = static_cast<int>(std::count_if(
        piece.begin(), piece.end(), [&](int c) { return codes[static_cast<size_t>(c)] == CODE_BLOCK; }));
    if (blocksInPiece > 1) return false; // two blocks trade places unseen: any parity fits
    auto colour = [&](int cell) { return (cell / board.columns + cell % board.columns) % 2; };
    // -1 equals no cell, so a piece without a block still gets exactly one pass.
    std::vector<int> candidates = blocksInPiece == 0 ? std::vector<int>{-1} : piece;
    std::vector<int> goal(static_cast<size_t>(cells));
    std::vector<int> goalOfNumber(static_cast<size_t>(numbers) + 1);
    std::vector<int> target(static_cast<size_t>(cells));
    std::vector<char> visited(static_cast<size_t>(cells));
    for (int blockAt : candidates) {
        // The one arrangement the daily rule leaves: blocks where they stay (and the moving one on
        // `blockAt`), the other cells 1 … N in reading order, the blank on the last.
        int k = 1, goalBlank = -1;
        bool fits = true;
        for (int c = 0; c < cells && fits; ++c) {
            const int code = codes[static_cast<size_t>(c)];
            int want = code;
            if (code == CODE_HOLE || (code == CODE_BLOCK && !inPiece[static_cast<size_t>(c)]) ||
                c == blockAt) {
                want = c == blockAt ? CODE_BLOCK : code;
            } else if (k <= numbers) {
                goalOfNumber[static_cast<size_t>(k)] = c;
                want = k++;
            } else {
                want = 0;
                goalBlank = c;
            }
            goal[static_cast<size_t>(c)] = want;
            // Cells outside the piece never change.
            fits = inPiece[static_cast<size_t>(c)] || want == code;
        }
        // A goal that needs a change outside the piece is out of reach whatever its parity. If
        // every candidate is skipped here, the answer is true.
        if (!fits || goalBlank < 0) continue;
        // Where each tile goes, and the permutation's parity from its cycles.
        for (int c = 0; c < cells; ++c) {
            const int code = codes[static_cast<size_t>(c)];
            target[static_cast<size_t>(c)] = code >= 1   ? goalOfNumber[static_cast<size_t>(code)]
                                             : code == 0 ? goalBlank
                                             : code == CODE_BLOCK && inPiece[static_cast<size_t>(c)] ? blockAt
                                                                                                     : c;
        }
        std::fill(visited.begin(), visited.end(), 0);
        int transpositions = 0;
        for (int c = 0; c < cells; ++c) {
            int length = 0;
            for (int x = c; !visited[static_cast<size_t>(x)]; x = target[static_cast<size_t>(x)]) {
                visited[static_cast<size_t>(x)] = 1;
                ++length;
            }
            // A cycle of n cells takes n - 1 swaps. A cell visited earlier gives length 0, which
            // max keeps from counting as -1.
            transpositions += std::max(length - 1, 0);
        }
        // On a 2 x 2 board reading 2 1 / 3 0, one swap is needed but the blank keeps its colour: 1
        // against 0, ruled out. For 1 2 / 0 3, one swap meets one change of colour, so the board
        // may be solvable.
        if (transpositions % 2 == (colour(blank) + colour(goalBlank)) % 2) return false;
    }
    return true;
}

} // namespace korvel
