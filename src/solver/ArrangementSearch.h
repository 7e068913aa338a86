#pragma once
// A breadth-first search over every arrangement of a daily board the blank can reach, until one
// meets the daily rule: it finds an answer, or proves there is none. Only the piece of the board
// the blank stands in moves; its contents are packed four bits a cell. Visited arrangements are
// marked in a byte array indexed by the arrangement's rank (blocks are identical, so a piece of
// m cells with b blocks has m! / b! arrangements), each byte the cell the blank came from, which
// retraces the answer. Pieces with more arrangements than the array takes are searched with a
// hash set instead, which proves only when few arrangements are reachable (rings, pieces shut in
// by narrow necks). Memory stays under 64 MB: the byte array, the hash set and the queue are
// bounded, and the search gives up rather than grow past them.

#include <atomic>
#include <cstddef>
#include <vector>

#include "board/BoardText.h"

namespace korvel {

class ArrangementSearch {
public:
    enum class Outcome {
        Found,     // `moves` reach an arrangement meeting the daily rule
        Exhausted, // every reachable arrangement was seen: none meets the rule
        Undecided, // too large for the search's memory
        Cancelled,
    };

    struct Result {
        Outcome outcome = Outcome::Undecided;
        // The cells of the tiles to tap, in order.
        std::vector<int> moves;
        // Arrangements visited, and the most that waited in the queue at once.
        size_t visited = 0;
        size_t peakQueued = 0;
    };

    // Pieces of at most this many arrangements are ranked into the byte array (a byte each).
    static constexpr size_t MAX_RANKED = 24'000'000;
    // Larger pieces: arrangements kept in the hash set at most.
    static constexpr size_t MAX_HASHED = 3'000'000;
    // Arrangements waiting in the queue at most (eight bytes each).
    static constexpr size_t MAX_QUEUED = 4'500'000;

    // The number of arrangements of the blank's piece (saturating at MAX_RANKED + 1).
    static size_t Arrangements(const BoardCodes& board);

    // `board` must be well formed (one blank, numbers 1 … N once each).
    static Result Solve(const BoardCodes& board, const std::atomic<bool>* cancel = nullptr);
};

} // namespace korvel
