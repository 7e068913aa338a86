#pragma once
// Which tiles a tap slides. A tile beside the blank moves into it; a tile further along the
// blank's row or column pushes the whole run between them, blocks included, as one move. A hole
// in between, a tile sharing neither row nor column with the blank, the blank itself, a hole or
// a cell without a tile refuse the tap.

#include <optional>
#include <vector>

#include "board/Array2D.h"
#include "board/Board.h"
#include "board/MoveHistory.h"

namespace korvel {

// One exchange of the tile at `from` with the blank at `to`.
struct Exchange {
    Coords from;
    Coords to;
    bool operator==(const Exchange&) const = default;
};

struct SlidePlan {
    // In order; the tapped tile's exchange is the last one. The board controller runs them with
    // its own animated exchange; should it refuse one (a tile is still heading for that cell), it
    // stops there. The list is finite, so a refused exchange can never keep a slide going.
    std::vector<Exchange> exchanges;
    Coords tapped;
    // Where the tapped tile ends up.
    Coords destination;
};

class TapRule {
public:
    // The exchanges a tap on the cell would make, or none when the tap is refused.
    static std::optional<SlidePlan> Plan(const Board& board, Coords tapped);

    // Makes the exchanges of a plan on the board.
    static void Apply(Board& board, const SlidePlan& plan);

    // A whole accepted tap on plain data: plan, exchanges, one history entry.
    static std::optional<SlidePlan> Tap(Board& board, MoveHistory& history, Coords tapped);
};

} // namespace korvel
