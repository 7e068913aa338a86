#pragma once
// The last free cells of a daily board, searched until the daily rule holds. The free cells are
// those neither holes nor fixed in the search; the moves found are made on the search's puzzle.

#include <cstddef>
#include <vector>

#include "solver/PlacementSearch.h"

namespace korvel {

class DailyEndgame {
public:
    // Every arrangement of the free cells, breadth first: the shortest answer, or false when no
    // arrangement they reach is in order. `numberOf` gives per goal cell the number it stands for.
    static bool Exhaustive(PlacementSearch& search, const std::vector<int>& numberOf);
    // A larger free region: a best-first search weighted toward the goal, stopped after `limit`
    // states.
    static bool Guided(PlacementSearch& search, const std::vector<int>& numberOf, size_t limit);
};

} // namespace korvel
