#pragma once
// Where the tiles of a daily board are to stand. The daily rule only asks for the numbers in
// reading order with the blank after them, so the goal is a choice: along the playable cells in
// reading order each cell gets the next number if that number can ever get there, else a block,
// the blank after the last number. A tile never passes a cell the board hangs on (a narrow neck)
// and never leaves a dead end, so not every place is open to every tile; blocks are told apart
// only by where they can get to.

#include <cstddef>
#include <vector>

#include "board/BoardText.h"
#include "solver/SlidePuzzle.h"

namespace korvel {

// One goal in the forms the strategies use.
struct DailyTarget {
    // Per playable cell in reading order: the number wanted there, 0 for the blank, CODE_BLOCK.
    std::vector<int> codes;
    // Per cell: the number whose goal the cell is, -1 for none.
    std::vector<int> numberOf;
    // The board in the solver's view: numbers named by their goal cells, blocks FREE_TILE.
    SlidePuzzle start;
    // Per cell: a block belongs there.
    std::vector<char> blockCell;
};

class DailyGoal {
public:
    // `board` has passed the solver's checks (one blank, the numbers 1 … N once each).
    explicit DailyGoal(const BoardCodes& board);

    // The goal's codes, chosen so no choice leads into a dead end; `onlyBlockAt` (an index into
    // Playable(), for a board of one block) pins the block there. Empty when no goal exists.
    std::vector<int> Make(int onlyBlockAt = -1) const;
    DailyTarget Target(const std::vector<int>& codes) const;
    // Whether the arrangement (blocks named in reading order) has the parity the blank's walk to
    // its goal gives, so moves can reach it.
    bool ParityFits(const SlidePuzzle& start) const;

    // The cells that are no hole, in reading order.
    const std::vector<int>& Playable() const { return playable; }
    int Numbers() const { return numbers; }
    int Blocks() const { return blocks; }
    bool NumberReaches(int number, int cell) const {
        return numberReach[static_cast<size_t>(number)][static_cast<size_t>(cell)] != 0;
    }
    // Whether some block can get to the cell.
    bool BlockReaches(int cell) const { return blockReach[static_cast<size_t>(cell)] != 0; }

private:
    size_t StateIndex(int i, int k, size_t j, int f) const;

    const BoardCodes& board;
    int cells = 0, numbers = 0, blocks = 0;
    std::vector<int> playable;
    std::vector<std::vector<char>> numberReach;
    std::vector<char> blockReach;
    // Classes of blocks by the cells they can reach, with their counts; the blocks placed so far
    // are counted one digit per class (class q in steps of blockStride[q]).
    std::vector<std::vector<char>> classReach;
    std::vector<int> classCount;
    std::vector<size_t> blockStride;
    size_t blockStates = 1, allBlocks = 0;
};

} // namespace korvel
