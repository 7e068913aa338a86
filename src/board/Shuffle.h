#pragma once
// Scrambles a solved board by a random walk of the blank that only makes moves a player could
// make, so every scrambled board can be solved.

#include <functional>

#include "board/Array2D.h"
#include "board/Board.h"
#include "board/IRandom.h"
#include "board/SeededRandom.h"
#include "board/TileData.h"

namespace korvel {

struct Step {
    int row = 0;
    int col = 0;
    bool operator==(const Step&) const = default;
};

class Shuffle {
public:
    // Exchanges the tiles of (row, col) and (newRow, newCol); it must change the matrix the
    // shuffle was given, since the walk reads that matrix live.
    using SwapCallback = std::function<void(int row, int col, int newRow, int newCol, bool fastMove)>;

    static constexpr Step NULL_STEP{0, 0};
    // Walks of a fresh board that may be thrown away because they ended solved.
    static constexpr int MAX_WALKS = 8;
    // A fair source ends a run of unfit draws quickly; a stuck one must not hang the board build.
    static constexpr int MAX_DRAWS = 1000;

    explicit Shuffle(Array2D<TileData>& matrix, IRandom& random = SeededRandom::Shared());

    // One pass: every blank met in a row-major walk of the live matrix takes one step.
    void Sort(const SwapCallback& callbackSwap);

    // The next step for a blank at (row, col), recorded in lastMove; the null step, unrecorded,
    // when the blank cannot move at all.
    Step GetValidMove(int row, int col);

    Step LastMove() const { return lastMove; }

    // Scrambles a freshly numbered board: rows × columns × 10 passes, walked again (at most
    // MAX_WALKS times) while the result stands in its target order, so a fresh game never starts
    // won. Returns the number of walks made. Without a callback the board's own Swap is used.
    static int Scramble(Board& board, IRandom& random = SeededRandom::Shared(),
                        const SwapCallback& swap = {});

private:
    bool IsValid(int row, int col, Step step) const;
    bool IsReverseOfLast(Step step) const { return step.row == -lastMove.row && step.col == -lastMove.col; }

    Step lastMove{-1, -1};
    Array2D<TileData>& matrix;
    IRandom& random;
};

} // namespace korvel
