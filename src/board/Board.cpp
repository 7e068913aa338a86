/*
 * Turns board codes into the tile matrix and refuses a board the rules cannot play. FromLevel
 * parses the text and hands the codes to FromCodes, which classifies the cells, works out the
 * target order, numbers the tiles in one of three ways and ends with CheckPlayable. A failure
 * throws LevelFormatError, so the caller gets no half-built board. Afterwards Swap changes the
 * matrix, while solvedGrid and numbers stay as built.
 */
#include "board/Board.h"

#include "board/Array2DExt.h"
#include "board/Generator.h"
#include "board/LevelFormatError.h"
#include "board/PuzzleUtils.h"

namespace korvel {

namespace {

// A code below -2 matches no branch and keeps the kind TileData starts with. Code 0 is a Number
// here and becomes the blank later, in FromCodes.
TileData TileForCode(int code) {
    TileData tile;
    tile.tileId = code;
    if (code == CODE_HOLE)
        tile.kind = TileKind::Hole;
    else if (code == CODE_BLOCK)
        tile.kind = TileKind::Block;
    else if (code >= 0)
        tile.kind = TileKind::Number;
    return tile;
}

void MakeBlank(TileData& tile) {
    tile.isBlank = true;
    tile.index = 0;
}

void CheckPlayable(const Board& board, bool fresh) {
    int blanks = 0;
    // Slot n counts the tiles showing n, hence one slot more than numbers. The range test must
    // come before the increment: stored codes 0, 1, 5 give numbers = 2, and 5 would fall outside
    // the vector.
    std::vector<int> seen(static_cast<size_t>(board.numbers) + 1, 0);
    bool onlyNumbers = true;
    for (const auto& tile : board.matrix.Cells()) {
        if (tile.kind != TileKind::Number) {
            onlyNumbers = false;
            continue;
        }
        if (tile.isBlank)
            ++blanks;
        else if (tile.index >= 1 && tile.index <= board.numbers)
            ++seen[static_cast<size_t>(tile.index)];
        else
            throw LevelFormatError("board shows " + std::to_string(tile.index) + " but has only " +
                                   std::to_string(board.numbers) + " numbers");
    }
    if (!board.isDaily && !onlyNumbers)
        throw LevelFormatError("an ordinary game needs a board of numbered tiles only");
    // Numbering a fresh board makes one of its playable cells the blank, so finding none means
    // there was no such cell.
    if (blanks == 0) throw LevelFormatError(fresh ? "board has no playable cell" : "board has no blank");
    if (blanks > 1) throw LevelFormatError("board has " + std::to_string(blanks) + " blanks");
    for (int n = 1; n <= board.numbers; ++n)
        if (seen[static_cast<size_t>(n)] != 1)
            throw LevelFormatError("board shows the number " + std::to_string(n) + " " +
                                   std::to_string(seen[static_cast<size_t>(n)]) + " times");
}

} // namespace

Board Board::FromLevel(const Level& level) {
    return FromCodes(BoardText::Parse(level.GetPuzzle()), level.IsDaily(), level.gameType,
                     level.StartsFresh());
}

Board Board::FromCodes(const BoardCodes& codes, bool isDaily, GameType gameType, bool fresh) {
    Board board;
    board.isDaily = isDaily;
    board.matrix = Array2D<TileData>(codes.rows, codes.columns);
    std::vector<TileData*> numbered;
    size_t next = 0;
    Array2DExt::ForEach2D<TileData>(&board.matrix,
                                    Array2DExt::CellAction<TileData>([&](Coords, TileData& tile) {
                                        // Codes are taken in visiting order, so the walk has to go
                                        // row by row like BoardCodes. The collected pointers hold
                                        // as long as matrix is not replaced.
                                        tile = TileForCode(codes.codes[next++]);
                                        if (tile.kind == TileKind::Number) numbered.push_back(&tile);
                                    }),
                                    false, true);

    board.solvedGrid =
        Generator::GetList(codes.columns, codes.rows, isDaily ? 3 : static_cast<int>(gameType));

    if (!fresh) {
        // A stored board: every code below 1 is the blank, the rest show their codes.
        for (TileData* tile : numbered) {
            if (tile->tileId < 1)
                MakeBlank(*tile);
            else {
                ++board.numbers;
                tile->index = tile->tileId;
            }
        }
    } else if (isDaily) {
        // The template 0,-1,0|0,0,0 has five playable cells: they become 1, 2, 3, 4 and the blank,
        // and numbers ends at 4.
        for (size_t i = 0; i < numbered.size(); ++i) {
            if (i + 1 == numbered.size())
                MakeBlank(*numbered[i]);
            else {
                ++board.numbers;
                numbered[i]->tileId = numbered[i]->index = board.numbers;
            }
        }
    } else {
        // Pairs by position, which fits only a board without holes or blocks; CheckPlayable
        // rejects the others. A 3x3 board gets numbers = 8.
        for (size_t i = 0; i < numbered.size() && i < board.solvedGrid.size(); ++i) {
            int target = board.solvedGrid[i];
            if (target != 0) {
                numbered[i]->tileId = numbered[i]->index = target;
                board.numbers = static_cast<int>(board.solvedGrid.size()) - 1;
            } else
                MakeBlank(*numbered[i]);
        }
    }
    CheckPlayable(board, fresh);
    return board;
}

std::optional<Coords> Board::FindBlank() const {
    return Array2DExt::Find2D<TileData>(&matrix, [](const TileData& tile) { return tile.isBlank; });
}

bool Board::Swap(int row, int col, int newRow, int newCol) {
    if (!matrix.Contains(row, col) || !matrix.Contains(newRow, newCol)) return false;
    // Whole records trade places, so tileId, index and the blank flag travel together.
    std::swap(matrix.At(row, col), matrix.At(newRow, newCol));
    return true;
}

std::vector<std::string> Board::GetPuzzleData() const {
    return PuzzleUtils::GetPuzzleData(matrix);
}

} // namespace korvel
