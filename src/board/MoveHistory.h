#pragma once
// One entry per accepted tap: the tapped tile and the cell it moved into. A restored game
// starts with placeholder entries so the move count continues from the stored value.

#include <vector>

#include "board/Array2D.h"

namespace korvel {

struct MoveEntry {
    int tileId = 0;
    Coords cell;
    bool placeholder = false;
    bool operator==(const MoveEntry&) const = default;
};

class MoveHistory {
public:
    void Push(int tileId, Coords cell) { entries.push_back({tileId, cell, false}); }
    // Placeholder entries (no tile, cell (0, 0)) at the bottom of the history, where a restored
    // game's load puts them. They are only counted, so the move count of a corrupt save costs
    // no memory; a negative count adds none.
    void PushPlaceholders(int count);
    bool Pop();
    const MoveEntry* Top() const;
    // Placeholders and taps; at most INT_MAX.
    int Count() const;
    bool IsEmpty() const { return placeholders == 0 && entries.empty(); }
    void Clear() {
        placeholders = 0;
        entries.clear();
    }
    // The accepted taps, oldest first (the placeholders below them are not listed).
    const std::vector<MoveEntry>& Entries() const { return entries; }

private:
    int placeholders = 0;
    std::vector<MoveEntry> entries;
};

} // namespace korvel
