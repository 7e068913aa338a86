#pragma once
// Fewest-move solutions of small full rectangles (3 x 3, 4 x 4; any target, since tiles are
// named by their goal cells): IDA* over additive pattern databases, each lookup also made on
// the board mirrored about a diagonal through the blank's goal (the larger bound is taken).
// The databases come from PatternDatabaseStore: read from the build's table files or built at
// their first use, then shared by every thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/PatternDatabase.h"
#include "solver/SlidePuzzle.h"

namespace korvel {

// Which disjoint groups the 4 x 4 tables use: Strong is 6-6-3 (two tables of 5.8 million
// entries, shipped as files; a few seconds to build without them), Light is 5-5-5 (half a
// million entries each, built in a blink, several times more nodes searched). 3 x 3 always
// uses 4-4.
enum class PatternStrength { Light, Strong };

// How the search reads one set of tables for a board whose blank belongs at `blankGoal`. The
// tables may be those of a mirror image of the board: the four corners of 4 x 4 share one set.
struct PatternSet {
    int side = 0;
    int blankGoal = -1;
    std::vector<const PatternDatabase*> databases;
    // toTables[cell]: the cell of the tables' board that a cell of this board stands for.
    std::vector<int> toTables;
    // goals[g][j]: this board's goal cell of the j-th tile of databases[g].
    std::vector<std::vector<int>> goals;
    // groupOf[goal cell] = database of that tile, -1 for the blank's goal.
    std::vector<int> groupOf;
    // A mirror of the board that keeps the blank's goal cell, or the identity.
    std::vector<int> mirror;
};

struct OptimalResult {
    bool found = false;
    bool cancelled = false;
    // The cells whose tiles slide into the blank, in order.
    std::vector<int> moves;
    uint64_t nodes = 0;
};

class OptimalSearchState;

class OptimalSolver {
public:
    // The same search in steps, for a caller that has no thread to spare: each Advance takes
    // at most `steps` steps (a few thousand take well under a millisecond) and says whether
    // the answer is found; it is the one Solve gives, found in the same order.
    class Stepwise {
    public:
        Stepwise(const SlidePuzzle& puzzle, const PatternSet& patterns);
        ~Stepwise();
        bool Advance(uint64_t steps);
        OptimalResult Result() const; // found false while the search goes on
    private:
        std::unique_ptr<OptimalSearchState> state;
    };

    // A square side this solver takes: 3 or 4.
    static bool Handles(const SlidePuzzle& puzzle);

    // The shared tables for a square of `side` with the blank's goal at `blankGoal`, read or
    // built on this thread at first use; none when `cancel` rises first.
    static const PatternSet* Patterns(int side, int blankGoal, PatternStrength strength,
                                      const std::atomic<bool>* cancel = nullptr);

    // Lower bound of the moves left.
    static int Estimate(const SlidePuzzle& puzzle, const PatternSet& patterns);

    // A fewest-move solution. The puzzle must be a full square Handles() takes, with solvable
    // parity (an unsolvable one would search forever). `cancel` is polled now and then, during
    // a table build too.
    static OptimalResult Solve(const SlidePuzzle& puzzle, PatternStrength strength = PatternStrength::Strong,
                               const std::atomic<bool>* cancel = nullptr);
    // The same on the tables given.
    static OptimalResult Solve(const SlidePuzzle& puzzle, const PatternSet& patterns,
                               const std::atomic<bool>* cancel = nullptr);
};

} // namespace korvel
