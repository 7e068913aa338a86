#pragma once
// The solvers' own view of a board: for every cell the goal cell of the tile standing there.
// Numbered tiles are named by where they belong, so a target order is only a different
// naming and every solver works for all of them.

#include <vector>

namespace korvel {

class SlidePuzzle {
public:
    // Cell contents besides goal cells (which are 0 or more).
    static constexpr int BLANK = -1;
    static constexpr int HOLE = -2;
    // A block: slides like a tile, belongs nowhere in particular.
    static constexpr int FREE_TILE = -3;

    int rows = 0;
    int columns = 0;
    // Per cell, row by row: a goal cell, or BLANK, HOLE, FREE_TILE.
    std::vector<int> tiles;
    int blankGoal = -1;

    int Cells() const { return rows * columns; }
    int Row(int cell) const { return cell / columns; }
    int Column(int cell) const { return cell % columns; }
    int BlankCell() const;

    // The cells beside `cell` that are not holes, at most four.
    int Neighbours(int cell, int out[4]) const;

    // Slides the tile at `cell` into the blank beside it.
    void Slide(int cell);

    // Every tile on its goal cell and the blank on its own.
    bool IsSolved() const;

    // For a full rectangle: whether the tiles stand in an arrangement that moves can solve
    // (the parity of the arrangement matches that of the blank's distance from its goal).
    bool HasSolvableParity() const;
};

} // namespace korvel
