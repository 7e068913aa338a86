#pragma once
// Solutions of a board given as board text: fewest moves on 3 x 3 and 4 x 4, a short
// constructive solution on larger boards and on daily shapes. A move is one tile beside the
// blank sliding into it; a solution lists the cells of the tiles to tap, in order.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/Array2D.h"
#include "board/BoardText.h"
#include "solver/OptimalSolver.h"

namespace korvel {

enum class SolveTarget { Classic, Snake, Spiral, Daily };

enum class SolveStatus {
    Solved,
    NoSolution, // no sequence of moves reaches the goal
    Malformed,  // the text is not a board of this kind
    Refused,    // a fewest-move answer was demanded for a board larger than 4 x 4
    GaveUp,     // no answer was found, though one may exist (daily shapes the filling order cannot do)
    Cancelled,
};

struct SolveOptions {
    // Demand a fewest-move answer (3 x 3 and 4 x 4 only).
    bool optimal = false;
    PatternStrength strength = PatternStrength::Strong;
    const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
    SolveStatus status = SolveStatus::Malformed;
    // The tiles to tap: their cells, and their codes (a number, or CODE_BLOCK for a block).
    std::vector<Coords> moves;
    std::vector<int> tiles;
    // The answer has the fewest moves possible.
    bool optimal = false;
    // Nodes the fewest-move search visited.
    uint64_t nodes = 0;
    std::string message;
};

class Solver {
public:
    // "classic", "snake", "spiral", "daily".
    static std::optional<SolveTarget> ParseTarget(std::string_view name);

    static SolveResult Solve(const BoardCodes& board, SolveTarget target, const SolveOptions& options = {});

    // A board as one line, rows joined by "|", codes by ",".
    static SolveResult SolveText(std::string_view boardText, SolveTarget target,
                                 const SolveOptions& options = {});

    // An ordinary board solved toward a given target order (as Generator lists it).
    static SolveResult SolveOrdinary(const BoardCodes& board, const std::vector<int>& order,
                                     const SolveOptions& options = {});
    // SolveOrdinary's two ends, for a search run in steps: the board checked and its tiles
    // named by their goal cells (or the failure to answer with), and the answer of the
    // fewest-move search on it.
    static std::variant<SlidePuzzle, SolveResult> OrdinaryPuzzle(const BoardCodes& board,
                                                                 const std::vector<int>& order,
                                                                 const SolveOptions& options = {});
    static SolveResult FromOptimal(const BoardCodes& board, const OptimalResult& found);
};

} // namespace korvel
