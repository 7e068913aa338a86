#pragma once
// The two win checks: an ordinary game wants every cell in the target order; a daily challenge
// wants the numbers 1 … N in reading order, holes and blocks anywhere, the blank after them.

#include "board/Board.h"
#include "board/Level.h"

namespace korvel {

class WinCheck {
public:
    // Every cell shows the number of the target order (the blank shows 0).
    static bool IsSolvedOrdinary(const Board& board);

    // The daily rule; fill becomes the share of numbers standing in order.
    static bool IsSolvedDaily(const Board& board, float& fill);

    // The check of the current level's mode; a daily challenge writes its fill.
    static bool IsSolved(const Board& board, Level& currentLevel);

    // The check of the board's own mode, without writing any fill.
    static bool IsSolved(const Board& board);
};

} // namespace korvel
