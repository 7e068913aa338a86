#pragma once
// What undo and redo keep of a game, as plain data (UndoRule plays it; a level stores it).

#include <vector>

#include "board/Array2D.h"

namespace korvel {

// A move as undo and redo replay it: the cell tapped and the blank's cell before the tap.
struct TakenMove {
    Coords tapped;
    Coords blank; // before the move
    bool operator==(const TakenMove&) const = default;
};

// The moves that can be taken back (oldest first), those that can be played again (the next
// redo last), and how many undos this game has used.
struct UndoLists {
    std::vector<TakenMove> undo;
    std::vector<TakenMove> redo;
    int undosUsed = 0;
    bool operator==(const UndoLists&) const = default;
};

} // namespace korvel
