#pragma once
// The live board as plain data: the tile of every cell, the target order and the count of
// numbers. The board controller builds its tile objects from it and mirrors every exchange;
// hints and solvers can work on copies of it.

#include <optional>
#include <string>
#include <vector>

#include "board/Array2D.h"
#include "board/BoardText.h"
#include "board/GameType.h"
#include "board/Level.h"
#include "board/TileData.h"

namespace korvel {

class Board {
public:
    Array2D<TileData> matrix;
    // The target order of this board (Classic for a daily challenge).
    std::vector<int> solvedGrid;
    // Numbered tiles, the blank excluded.
    int numbers = 0;
    bool isDaily = false;

    // Builds and numbers the board of a level from GetPuzzle: a fresh ordinary game in its
    // target order, a fresh daily challenge 1, 2, 3 … in reading order with the blank last, a
    // restored or restarted game as stored. Only a fresh board (StartsFresh) is then scrambled. Throws
    // LevelFormatError for a board text that is not well formed, or a board the rules cannot play: an
    // ordinary game with cells that are not numbered tiles, no playable cell, not exactly one blank, or
    // stored numbers that are not 1 … N once each.
    static Board FromLevel(const Level& level);
    static Board FromCodes(const BoardCodes& codes, bool isDaily, GameType gameType, bool fresh);

    int Rows() const { return matrix.Rows(); }
    int Columns() const { return matrix.Columns(); }

    // The first blank in reading order.
    std::optional<Coords> FindBlank() const;

    // Exchanges the tiles of two cells; false (and nothing changes) when either lies outside.
    bool Swap(int row, int col, int newRow, int newCol);

    // The board text of the live board.
    std::vector<std::string> GetPuzzleData() const;
};

} // namespace korvel
