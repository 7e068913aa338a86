/*
 * Answers the solvers' questions about a board kept as one flat list, row by row. The whole-board
 * checks compare cell contents with goal cells, and a slide trades a tile with the blank. The
 * blank's place is not stored but searched for at each use, so `tiles` alone holds the position.
 */
#include "solver/SlidePuzzle.h"

#include <cstdlib>
#include <utility>

namespace korvel {

int SlidePuzzle::BlankCell() const {
    for (int cell = 0; cell < Cells(); ++cell)
        if (tiles[static_cast<size_t>(cell)] == BLANK) return cell;
    return -1;
}

int SlidePuzzle::Neighbours(int cell, int out[4]) const {
    int count = 0;
    int r = Row(cell), c = Column(cell);
    auto add = [&](int next) {
        if (tiles[static_cast<size_t>(next)] != HOLE) out[count++] = next;
    };
    if (r > 0) add(cell - columns);
    if (r + 1 < rows) add(cell + columns);
    if (c > 0) add(cell - 1);
    if (c + 1 < columns) add(cell + 1);
    return count;
}

void SlidePuzzle::Slide(int cell) {
    int blank = BlankCell();
    std::swap(tiles[static_cast<size_t>(cell)], tiles[static_cast<size_t>(blank)]);
}

bool SlidePuzzle::IsSolved() const {
    for (int cell = 0; cell < Cells(); ++cell) {
        int tile = tiles[static_cast<size_t>(cell)];
        // Goal cells are 0 or more, so holes and blocks pass wherever they stand.
        if (tile >= 0 && tile != cell) return false;
        if (tile == BLANK && cell != blankGoal) return false;
    }
    return true;
}

// Each cycle costs its length minus one swaps. A slide is one swap and one step of the blank, so
// both parities flip together: two tiles swapped with the blank at home give 1 against 0,
// unsolvable. A hole or block would become a negative index in the cycle walk, hence the full
// rectangle.
bool SlidePuzzle::HasSolvableParity() const {
    // Parity of the permutation cell -> goal cell, the blank sent to its goal.
    std::vector<int> goalOf(tiles.size());
    for (size_t cell = 0; cell < tiles.size(); ++cell)
        goalOf[cell] = tiles[cell] == BLANK ? blankGoal : tiles[cell];
    std::vector<bool> seen(tiles.size(), false);
    int transpositions = 0;
    for (size_t start = 0; start < tiles.size(); ++start) {
        if (seen[start]) continue;
        int length = 0;
        for (size_t cell = start; !seen[cell]; cell = static_cast<size_t>(goalOf[cell])) {
            seen[cell] = true;
            ++length;
        }
        transpositions += length - 1;
    }
    int blank = BlankCell();
    int distance = std::abs(Row(blank) - Row(blankGoal)) + std::abs(Column(blank) - Column(blankGoal));
    return (transpositions % 2) == (distance % 2);
}

} // namespace korvel
