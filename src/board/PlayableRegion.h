#pragma once
// Facts about the playable part of a template: the cells a tile can stand on (playable cells
// and blocks), as opposed to holes.

#include "board/BoardText.h"

namespace korvel {

class PlayableRegion {
public:
    static bool IsPlayable(int code) { return code == CODE_BLANK || code == CODE_BLOCK; }

    // Playable cells (code 0): the numbers of a daily challenge plus its blank.
    static int CountPlayable(const BoardCodes& board);
    static int CountBlocks(const BoardCodes& board);

    // Every cell a tile can stand on is reachable from every other by side-by-side steps.
    static bool IsConnected(const BoardCodes& board);

    // Share of tile cells that belong to a full 2 × 2 square of tile cells: a region without
    // one-wide corridors lets tiles pass each other.
    static double RoomyShare(const BoardCodes& board);
};

} // namespace korvel
