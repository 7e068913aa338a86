/*
 * Scrambles a board by walking its blank through random legal steps. Scramble runs many Sort
 * passes; each pass asks GetValidMove for a step per blank it meets and hands the two cells to the
 * swap callback. The last step is remembered across passes and walks, so the blank does not go
 * straight back.
 */
#include "board/Shuffle.h"

#include <array>

#include "board/Array2DExt.h"
#include "board/WinCheck.h"
#include "log/GameLog.h"

namespace korvel {

namespace {
// Indexed by the random number: stay, down, up, right, left.
constexpr std::array<Step, 5> STEPS = {Step{0, 0}, Step{1, 0}, Step{-1, 0}, Step{0, 1}, Step{0, -1}};
} // namespace

Shuffle::Shuffle(Array2D<TileData>& matrix, IRandom& random) : matrix(matrix), random(random) {}

bool Shuffle::IsValid(int row, int col, Step step) const {
    int r = row + step.row;
    int c = col + step.col;
    if (!matrix.Contains(r, c)) return false;
    const TileData& target = matrix.At(r, c);
    // The blank's own cell is a valid target; holes and cells without a tile never are.
    return (step == NULL_STEP) || target.CanMove();
}

// The last step starts as (-1, -1), whose reverse (1, 1) is no entry of the table, so nothing is
// refused as a reverse on the first draw. The null step is its own reverse, so the blank never
// stays twice running. In a dead end only staying is fit at first; that clears the memory, and the
// next call can step back out.
Step Shuffle::GetValidMove(int row, int col) {
    bool canMove = false;
    for (int i = 1; i < 5 && !canMove; ++i)
        canMove = IsValid(row, col, STEPS[static_cast<size_t>(i)]);
    if (!canMove) return NULL_STEP;

    Step step = NULL_STEP;
    bool found = false;
    for (int draw = 0; draw < MAX_DRAWS && !found; ++draw) {
        step = STEPS[static_cast<size_t>(random.Range(0, 5))];
        found = IsValid(row, col, step) && !IsReverseOfLast(step);
    }
    if (!found) {
        // Only a broken source gets here: take the first fit step in table order.
        for (const Step& candidate : STEPS) {
            if (IsValid(row, col, candidate) && !IsReverseOfLast(candidate)) {
                step = candidate;
                break;
            }
        }
    }
    lastMove = step;
    return step;
}

void Shuffle::Sort(const SwapCallback& callbackSwap) {
    if (!callbackSwap) return;
    Array2DExt::ForEach2D<TileData>(&matrix, Array2DExt::CellAction<TileData>([&](Coords c, TileData& tile) {
        if (!tile.isBlank) return;
        Step step = GetValidMove(c.row, c.col);
        // A null step still reaches the callback, with both cells the same.
        callbackSwap(c.row, c.col, c.row + step.row, c.col + step.col, true);
    }),
                                    false, true);
}

int Shuffle::Scramble(Board& board, IRandom& random, const SwapCallback& swap) {
    SwapCallback exchange = swap;
    if (!exchange) exchange = [&board](int r, int c, int nr, int nc, bool) { board.Swap(r, c, nr, nc); };
    Shuffle shuffle(board.matrix, random);
    // A 4 × 4 board gets 160 passes. A further walk goes on from where the last one ended; the
    // board is not reset.
    int passes = board.Rows() * board.Columns() * 10;
    int walks = 0;
    do {
        for (int i = 0; i < passes; ++i)
            shuffle.Sort(exchange);
        ++walks;
    } while (WinCheck::IsSolved(board) && walks < MAX_WALKS);
    if (WinCheck::IsSolved(board))
        GameLog::Print(GameLog::GAME(), "Board cannot be scrambled, it starts solved");
    return walks;
}

} // namespace korvel
