#pragma once
// Solutions of large full rectangles (5 x 5 … 10 x 10, any target): outer rows and columns
// are filled one tile at a time, each brought home by the fewest moves that leave the filled
// cells alone, the last two of a line turned in together; the 3 x 3 core that holds the
// blank's goal is then solved optimally. Not optimal, but short and fast.

#include <atomic>
#include <vector>

#include "solver/SlidePuzzle.h"

namespace korvel {

struct ConstructiveResult {
    bool found = false;
    bool cancelled = false;
    std::vector<int> moves;
};

class ConstructiveSolver {
public:
    // The puzzle must be a full rectangle of at least 3 x 3 with solvable parity.
    static ConstructiveResult Solve(const SlidePuzzle& puzzle, const std::atomic<bool>* cancel = nullptr);
};

} // namespace korvel
