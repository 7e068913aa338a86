#pragma once
// The small searches a constructive solver is made of: bring one tile to a cell, or the blank
// to a cell, by the fewest moves that leave every fixed cell alone.

#include <cstddef>
#include <vector>

#include "solver/SlidePuzzle.h"

namespace korvel {

class PlacementSearch {
public:
    explicit PlacementSearch(SlidePuzzle& puzzle);

    std::vector<char> fixed;

    // Moves the tile standing at `from` to `to`; false (nothing moved) when it cannot get there.
    bool PlaceTile(int from, int to);
    // Brings the tiles at `fromA` and `fromB` to `toA` and `toB` together (a search over both
    // tiles and the blank: slower, for the cases one tile at a time cannot do).
    bool PlacePair(int fromA, int toA, int fromB, int toB);
    // Every cell the tile at `from` can be brought to (nothing is moved).
    std::vector<char> ReachableCells(int from);
    // Moves the blank to `to` without moving the tile at `keep` (-1: none).
    bool MoveBlank(int to, int keep = -1);
    // Slides the tile at `cell` into the blank and records the move.
    void Slide(int cell);
    // Makes the moves a breadth-first search found, from `start` to `end`: `parent` maps each
    // state it reached to the state before it and the cell that moved.
    template <class Key, class Parents> void SlidePath(const Parents& parent, const Key& start, Key end) {
        std::vector<int> path;
        for (Key s = end; s != start; s = parent.at(s).first)
            path.push_back(parent.at(s).second);
        for (auto cell = path.rbegin(); cell != path.rend(); ++cell)
            Slide(*cell);
    }
    // The free cell nearest to `target` that holds `tile` (a goal cell, or FREE_TILE for any
    // block); `avoid` is passed over. -1 when there is none.
    int TileFor(int tile, int target, int avoid = -1) const;

    SlidePuzzle& puzzle;
    std::vector<int> moves;

private:
    bool Open(int cell) const {
        return puzzle.tiles[static_cast<std::size_t>(cell)] != SlidePuzzle::HOLE &&
               !fixed[static_cast<std::size_t>(cell)];
    }

    std::vector<int> parent;
    std::vector<unsigned> stamp;
    std::vector<int> queue;
    unsigned generation = 0;
};

} // namespace korvel
