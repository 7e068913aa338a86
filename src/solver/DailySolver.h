#pragma once
// Solutions of daily shapes: holes are not cells, blocks slide like tiles but belong nowhere,
// and the board counts as solved when the numbers 1 … N stand in reading order with the blank
// after them. The goal is fixed first (numbers in reading order, the blocks at the end, one
// block moved forward when the arrangement's parity needs it). A shape without a neck is then
// filled ear by ear toward a 2 x 3 core (EarFill), which always gets through; two blocks are
// given core cells so any parity fits. A shape with necks first has its dead ends and the squares
// of four hanging on one cell fixed (turned right, or their turn taken as the goal), the rest
// then filled ear by ear; when that fails, it is solved piece by piece, each piece hanging on a
// single cell solved and fixed in turn (ComponentFill). Otherwise, or as a shorter answer, cells
// are filled from the one farthest from the blank's goal inward, never cutting the free region
// in two, a cell that would be left with a single way in filled together with its neighbour; the
// last few cells are searched exhaustively; behind necks, goals with a block traded for its
// neighbour in reading order are tried too. GaveUp remains possible where all of these miss.
// "No solution" is said only with a proof: a tile that cannot get to any place the goal could
// give it, a wrong parity with fewer than two blocks that can move, numbers shut in a piece
// hanging on one cell in an odd arrangement, or a search over every arrangement the board can
// reach (ArrangementSearch) that finds none in order. The goal is made by DailyGoal, each way of
// solving is one method of DailyStrategies; Solve only tries them in turn.

#include <atomic>
#include <string>
#include <vector>

#include "board/BoardText.h"
#include "solver/Solver.h"

namespace korvel {

struct DailyResult {
    SolveStatus status = SolveStatus::Malformed;
    // The cells of the tiles to tap, in order.
    std::vector<int> moves;
    std::string message;
};

class DailySolver {
public:
    static DailyResult Solve(const BoardCodes& board, const std::atomic<bool>* cancel = nullptr);

    // The daily rule on plain codes: numbers 1 … N in reading order, holes and blocks skipped,
    // no blank before N.
    static bool IsSolved(const std::vector<int>& codes);
};

} // namespace korvel
