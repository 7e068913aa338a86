#pragma once
// The model side of one cell of the board, free of any screen object: what the rules need to
// know about the tile standing there.

namespace korvel {

enum class TileKind {
    None,   // a template code below -2: the cell has no tile, nothing moves in or out
    Hole,   // -1: belongs to no board position
    Block,  // -2: a tile without a number that slides like the others
    Number, // 0 or more: a numbered tile, or the blank
};

struct TileData {
    TileKind kind = TileKind::None;
    // The code written back into the board text: the number, 0 for the blank, -1, -2.
    int tileId = 0;
    // The number shown: -1 until numbered (and for non-numbered kinds), 0 for the blank.
    int index = -1;
    bool isBlank = false;

    bool IsEmpty() const { return kind == TileKind::Hole; }
    // Holes and cells without a tile never take part in a move.
    bool CanMove() const { return kind == TileKind::Block || kind == TileKind::Number; }
    bool operator==(const TileData&) const = default;
};

} // namespace korvel
