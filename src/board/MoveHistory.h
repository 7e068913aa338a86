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
    // Placeholder entries (no tile, cell (0, 0)); a negative count from a broken save adds none.
    void PushPlaceholders(int count);
    bool Pop();
    const MoveEntry* Top() const { return entries.empty() ? nullptr : &entries.back(); }
    int Count() const { return static_cast<int>(entries.size()); }
    bool IsEmpty() const { return entries.empty(); }
    void Clear() { entries.clear(); }
    const std::vector<MoveEntry>& Entries() const { return entries; }

private:
    std::vector<MoveEntry> entries;
};

} // namespace korvel
