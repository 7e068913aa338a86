#pragma once
// "No solution" from the parity of moves. A move trades the blank with a tile beside it: the
// arrangement's permutation (every tile told apart) and the colour of the blank's cell (the grid
// coloured like a chessboard) flip together. Tiles outside the blank's piece never move, and
// when at most one block can move, every tile that moves has a name of its own: an arrangement is
// reachable only if its permutation from the start is as odd as the blank's change of colour.
// With no block in the blank's piece the daily rule leaves one arrangement; with one, one for
// each cell the block may end on. When each of them is fixed elsewhere or of the wrong parity,
// none can be reached.

#include "board/BoardText.h"

namespace korvel {

class ParityProof {
public:
    // True only when no sequence of moves solves the board; false says nothing. `board` must be
    // well formed (one blank, numbers 1 … N once each).
    static bool RulesOut(const BoardCodes& board);
};

} // namespace korvel
