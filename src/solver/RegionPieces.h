#pragma once
// A region of a board's cells cut at the cells it hangs on: the pieces no single cell splits
// (no tile ever crosses from one to another except through such a cut cell) and the cut cells
// themselves. A cell lies on a cycle of region cells exactly when it belongs to a piece of
// three cells or more.

#include <vector>

#include "solver/SlidePuzzle.h"

namespace korvel {

struct RegionPieces {
    // Each piece as a list of cells; a lone region cell is a piece of its own.
    std::vector<std::vector<int>> pieces;
    // Per cell: 1 for a cell whose removal splits its part of the region.
    std::vector<char> cut;

    // The pieces of the cells `in` marks.
    static RegionPieces Of(const SlidePuzzle& p, const std::vector<char>& in);
    // The free cells: neither holes nor `fixed`.
    static std::vector<char> FreeCells(const SlidePuzzle& p, const std::vector<char>& fixed);
};

} // namespace korvel
