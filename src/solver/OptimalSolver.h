#pragma once
// Fewest-move solutions of small full rectangles (3 x 3, 4 x 4; any target, since tiles are
// named by their goal cells): IDA* over additive pattern databases, each lookup also made on
// the board mirrored about a diagonal through the blank's goal (the larger bound is taken).
// The databases of a size and blank goal are built at their first use and then shared by
// every thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/PatternDatabase.h"
#include "solver/SlidePuzzle.h"

namespace korvel {

// Which disjoint groups the 4 x 4 tables use: Strong is 6-6-3 (two tables of 5.8 million
// entries, a few seconds to build), Light is 5-5-5 (half a million entries each, built in
// a blink, several times more nodes searched). 3 x 3 always uses 4-4.
enum class PatternStrength { Light, Strong };

class PatternSet {
public:
    PatternSet(int side, int blankGoal, PatternStrength strength);

    int side;
    int blankGoal;
    std::vector<std::unique_ptr<PatternDatabase>> databases;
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

class OptimalSolver {
public:
    // A square side this solver takes: 3 or 4.
    static bool Handles(const SlidePuzzle& puzzle);

    // The shared tables for a square of `side` with the blank's goal at `blankGoal`.
    static const PatternSet& Patterns(int side, int blankGoal, PatternStrength strength);

    // Lower bound of the moves left.
    static int Estimate(const SlidePuzzle& puzzle, const PatternSet& patterns);

    // A fewest-move solution. The puzzle must be a full square Handles() takes, with solvable
    // parity (an unsolvable one would search forever). `cancel` is polled now and then.
    static OptimalResult Solve(const SlidePuzzle& puzzle, PatternStrength strength = PatternStrength::Strong,
                               const std::atomic<bool>* cancel = nullptr);
};

} // namespace korvel
