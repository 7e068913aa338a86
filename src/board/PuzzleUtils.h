#pragma once
// Writes a tile matrix as board text: the tile id of every tile, row by row.

#include <string>
#include <vector>

#include "board/Array2D.h"
#include "board/TileData.h"

namespace korvel {

class PuzzleUtils {
public:
    static std::vector<std::string> GetPuzzleData(const Array2D<TileData>& matrix) {
        return GetPuzzleData(matrix, [](const TileData& tile) { return tile.tileId; });
    }

    // Any matrix of tiles, given how to read a tile's id (the board controller's tile objects).
    template <class T, class TileIdOf>
    static std::vector<std::string> GetPuzzleData(const Array2D<T>& matrix, TileIdOf tileIdOf) {
        std::vector<std::string> rows;
        for (int r = 0; r < matrix.Rows(); ++r) {
            std::string row;
            for (int c = 0; c < matrix.Columns(); ++c)
                row += std::to_string(tileIdOf(matrix.At(r, c))) + ",";
            // A row without columns has no separator to drop.
            if (!row.empty()) row.pop_back();
            rows.push_back(std::move(row));
        }
        return rows;
    }
};

} // namespace korvel
