#pragma once
// Filling of a daily shape piece by piece. The free region falls apart, at the cells it hangs on
// (cut cells), into pieces that no single cell splits. No tile ever crosses a cut cell: while it
// stands there the blank is on the side it came from. So a piece hanging on one cut cell (a leaf)
// keeps the tiles of its other cells for good, and it can be solved on its own: the blank goes
// to the cut cell, the piece is solved with the blank ending there, its other cells are fixed,
// and the next leaf is taken, until only the piece of the blank's goal is left. Small pieces are
// searched outright (any arrangement the daily rule accepts), larger ones filled ear by ear; when
// that misses by parity, the goal inside the piece is changed where the daily rule allows it (a
// block traded with the number beside it in reading order, or two blocks moved into its core).

#include <vector>

#include "solver/PlacementSearch.h"

namespace korvel {

class ComponentFill {
public:
    // Solves the search's puzzle; `goal` holds per cell the code wanted there (a number, 0 for the
    // blank, CODE_BLOCK, CODE_HOLE), its numbers named in the puzzle by their goal cells. The goal
    // may be changed where the daily rule allows; false when no answer came out (the puzzle may
    // then have been moved).
    static bool Solve(PlacementSearch& search, std::vector<int>& goal);

    // A proof that the board has no solution: a leaf piece without blocks whose other cells do not
    // hold the blank keeps its numbers there for good, and every visit of the blank returns them in
    // an arrangement of the same parity (the grid is two-coloured), so they can never stand sorted
    // when their arrangement is an odd one. `codes` are the board's codes row by row.
    static bool LeafOutOfParity(int rows, int columns, const std::vector<int>& codes);
};

} // namespace korvel
