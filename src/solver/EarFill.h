#pragma once
// Filling of a daily shape whose free cells form one piece without a neck (no cell whose loss
// splits it). The region is grown from a core, the 2 x 3 patch nearest the blank's goal, by ears
// (paths that leave the part grown so far and come back into it at another cell), and filled in
// the reverse order, so what stays free is always without a neck: there a single tile can be
// brought to any cell. An ear of one cell is filled by bringing its tile, one of two by bringing
// both together, a longer one by feeding its tiles in at one end while the blank goes round
// through the rest. The core is then searched outright and the blank walks from it to its goal
// along the shortest way, the tail, whose cells were filled one tile short of their goal.
//
// Why the core always succeeds: on a piece of grid without a neck that is no plain ring, every
// arrangement whose permutation parity equals the parity of the blank's distance from its goal
// can be reached (the grid is two-coloured like a chessboard, each move changes both parities),
// and a 2 x 3 patch is such a piece. The whole board matches from the start (its goal was chosen
// so), every move keeps the match and the filled cells are right, so the core matches too. Blocks have no
// names, so when two of them belong in the core, letting them trade places flips the parity at no
// cost: any arrangement is then reachable.

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "solver/PlacementSearch.h"

namespace korvel {

class EarFill {
public:
    // Solves the search's puzzle toward its goal (`blockCell` marks the cells a block belongs on),
    // `core` (a patch of NearestPatch) searched last. False when the free region has a neck or no
    // answer came out; the puzzle may then have been moved.
    static bool Solve(PlacementSearch& search, const std::vector<char>& blockCell,
                      const std::vector<int>& core);

    // Every arrangement of `cells` (free cells holding the blank), breadth first, until each holds
    // the tile `want` gives for it (a goal cell, FREE_TILE or BLANK); false when none does.
    static bool SolveCells(PlacementSearch& search, const std::vector<int>& cells,
                           const std::vector<int>& want);
    // States a search over cells visits at most (a 2 x 3 core has at most 360).
    static constexpr size_t SEARCHED_STATES = 200000;
    // The same search over `cells` until `done` holds for the tiles of the whole board; false
    // when no arrangement reached does, SEARCHED_STATES were reached first or `cancel` was set.
    static bool SearchCells(PlacementSearch& search, const std::vector<int>& cells,
                            const std::function<bool(const std::vector<int>&)>& done,
                            const std::atomic<bool>* cancel = nullptr);

    // Whether the free cells (neither holes nor fixed) form one piece that no single cell splits.
    static bool WithoutNeck(const SlidePuzzle& p, const std::vector<char>& fixed);

    // The core cell the blank's last walk to its goal starts from (-1: none reaches it).
    static int TailStart(const SlidePuzzle& p, const std::vector<int>& core);

    // The cells of a 2 x 3 or 3 x 2 patch of free cells: the nearest to `cell`, or with `rank`
    // the next ones; none when there are no more.
    static std::vector<int> NearestPatch(const SlidePuzzle& p, const std::vector<char>& fixed, int cell,
                                         int rank = 0);
};

} // namespace korvel
