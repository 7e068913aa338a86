/*
 * Picks the cells on which the numbers, blocks and blank of a daily board should end, and sets up
 * the puzzle for that goal. The constructor works out where each tile can get to; Make uses this
 * to lay out codes in reading order, with numbers rising and the blank after the last of them;
 * Target turns a layout into a puzzle whose tiles are named by goal cell, and ParityFits checks
 * such a puzzle's parity. A layout has one code per playable cell, not per board cell.
 */
#include "solver/DailyGoal.h"

#include <algorithm>
#include <utility>

#include "solver/PlacementSearch.h"

namespace korvel {

namespace {

// Counts of blocks placed per class the goal's search tells apart at most.
constexpr size_t MAX_BLOCK_STATES = 1024;

// Checkerboard colour; each slide moves the blank to the other one.
int Colour(const SlidePuzzle& p, int cell) {
    return (p.Row(cell) + p.Column(cell)) % 2;
}

} // namespace

DailyGoal::DailyGoal(const BoardCodes& board) : board(board), cells(board.rows * board.columns) {
    for (int code : board.codes) {
        if (code >= 1) ++numbers;
        if (code == CODE_BLOCK) ++blocks;
    }
    for (int c = 0; c < cells; ++c)
        if (board.codes[static_cast<size_t>(c)] != CODE_HOLE) playable.push_back(c);
    // Where each tile can ever get to, on its own.
    SlidePuzzle shapeWithBlank;
    shapeWithBlank.rows = board.rows;
    shapeWithBlank.columns = board.columns;
    // Numbers and blocks become the same kind of tile, so the reach found here depends on the
    // shape and the blank's place, not on the labels.
    for (int code : board.codes)
        shapeWithBlank.tiles.push_back(code == CODE_HOLE
                                           ? SlidePuzzle::HOLE
                                           : (code == 0 ? SlidePuzzle::BLANK : SlidePuzzle::FREE_TILE));
    PlacementSearch reachSearch(shapeWithBlank);
    // Indexed by the number itself, so the numbers must run from 1 to their count; entry 0 stays
    // empty.
    numberReach.resize(static_cast<size_t>(numbers) + 1);
    blockReach.assign(static_cast<size_t>(cells), 0);
    // One class of blocks per set of reachable cells, so a part of the board the blocks cannot
    // leave gets as many block cells as it holds blocks.
    for (int c = 0; c < cells; ++c) {
        int code = board.codes[static_cast<size_t>(c)];
        if (code >= 1) numberReach[static_cast<size_t>(code)] = reachSearch.ReachableCells(c);
        if (code == CODE_BLOCK) {
            std::vector<char> reach = reachSearch.ReachableCells(c);
            for (int d = 0; d < cells; ++d)
                blockReach[static_cast<size_t>(d)] |= reach[static_cast<size_t>(d)];
            auto same = std::find(classReach.begin(), classReach.end(), reach);
            if (same == classReach.end()) {
                classReach.push_back(std::move(reach));
                classCount.push_back(1);
            } else {
                ++classCount[static_cast<size_t>(same - classReach.begin())];
            }
        }
    }
    // Each class can have from 0 to count blocks placed: classes of 2 and 3 blocks give 3 * 4 = 12
    // states.
    for (int count : classCount)
        blockStates *= static_cast<size_t>(count) + 1;
    if (blockStates > MAX_BLOCK_STATES) {
        // Too many classes for the search: the blocks are pooled, each going wherever any can.
        classReach.assign(1, blockReach);
        classCount.assign(1, blocks);
    }
    blockStates = 1;
    for (int count : classCount) {
        // The index j packs the placed counts as digits of a mixed base. With classes of 2 and 3
        // blocks the strides are 1 and 3, so j = 7 means one block of the first and two of the
        // second, and allBlocks is 2 + 9 = 11.
        blockStride.push_back(blockStates);
        blockStates *= static_cast<size_t>(count) + 1;
    }
    for (size_t q = 0; q < classCount.size(); ++q)
        allBlocks += static_cast<size_t>(classCount[q]) * blockStride[q];
}

// A state of the goal's search: (cell i of the playable ones, numbers placed k, blocks placed j,
// blank placed f).
size_t DailyGoal::StateIndex(int i, int k, size_t j, int f) const {
    return ((static_cast<size_t>(i) * static_cast<size_t>(numbers + 1) + static_cast<size_t>(k)) *
                blockStates +
            j) *
               2 +
           static_cast<size_t>(f);
}

// onlyBlockAt is an index into playable; when it is not negative, blocks are allowed on that cell
// only. An empty result means that no layout fits.
std::vector<int> DailyGoal::Make(int onlyBlockAt) const {
    const int m = static_cast<int>(playable.size());
    // can[state]: the rest of the cells can be given tiles from this state on.
    std::vector<char> can(static_cast<size_t>(m + 1) * static_cast<size_t>(numbers + 1) * blockStates * 2, 0);
    can[StateIndex(m, numbers, allBlocks, 1)] = 1;
    auto numberFits = [&](int i, int k, int f) {
        return !f && k < numbers &&
               numberReach[static_cast<size_t>(k + 1)][static_cast<size_t>(playable[static_cast<size_t>(i)])];
    };
    // The class of a block that can stand on cell i next, leading on to the goal; -1: none.
    auto blockFits = [&](int i, size_t j, int k, int f) {
        if (onlyBlockAt >= 0 && onlyBlockAt != i) return -1;
        for (size_t q = 0; q < classCount.size(); ++q) {
            size_t used = j / blockStride[q] % (static_cast<size_t>(classCount[q]) + 1);
            if (used < static_cast<size_t>(classCount[q]) &&
                classReach[q][static_cast<size_t>(playable[static_cast<size_t>(i)])] &&
                can[StateIndex(i + 1, k, j + blockStride[q], f)])
                return static_cast<int>(q);
        }
        return -1;
    };
    // Backward, because each state reads only states of cell i + 1.
    for (int i = m - 1; i >= 0; --i)
        for (int k = 0; k <= numbers; ++k)
            for (size_t j = 0; j < blockStates; ++j)
                for (int f = 0; f < 2; ++f) {
                    bool ok = (numberFits(i, k, f) && can[StateIndex(i + 1, k + 1, j, f)]) ||
                              blockFits(i, j, k, f) >= 0 ||
                              (!f && k == numbers && can[StateIndex(i + 1, k, j, 1)]);
                    can[StateIndex(i, k, j, f)] = ok ? 1 : 0;
                }
    std::vector<int> goalCode;
    if (!can[StateIndex(0, 0, 0, 0)]) return goalCode;
    size_t j = 0;
    // The table guarantees a way on from each state stepped into, so no choice is taken back. A
    // number is tried first, then the blank, then a block: numbers 1 to 3 and two blocks that can
    // all go anywhere give 1 2 3 0 and then the blocks.
    for (int i = 0, k = 0, f = 0; i < m; ++i) {
        if (numberFits(i, k, f) && can[StateIndex(i + 1, k + 1, j, f)]) {
            goalCode.push_back(++k);
        } else if (!f && k == numbers && can[StateIndex(i + 1, k, j, 1)]) {
            goalCode.push_back(0);
            f = 1;
        } else {
            goalCode.push_back(CODE_BLOCK);
            j += blockStride[static_cast<size_t>(blockFits(i, j, k, f))];
        }
    }
    return goalCode;
}

DailyTarget DailyGoal::Target(const std::vector<int>& codes) const {
    DailyTarget target;
    target.codes = codes;
    std::vector<int> goalOfNumber(static_cast<size_t>(numbers) + 1, -1);
    target.numberOf.assign(static_cast<size_t>(cells), -1);
    target.blockCell.assign(static_cast<size_t>(cells), 0);
    SlidePuzzle& p = target.start;
    p.rows = board.rows;
    p.columns = board.columns;
    for (size_t i = 0; i < playable.size(); ++i) {
        int code = codes[i];
        if (code >= 1) {
            goalOfNumber[static_cast<size_t>(code)] = playable[i];
            target.numberOf[static_cast<size_t>(playable[i])] = code;
        } else if (code == 0) {
            p.blankGoal = playable[i];
        }
        target.blockCell[static_cast<size_t>(playable[i])] = code == CODE_BLOCK ? 1 : 0;
    }
    // A numbered tile takes the name of its goal cell: if number 3 belongs on cell 7, the tile is
    // 7 wherever 3 stands now, and numberOf[7] gives 3 back.
    for (int code : board.codes)
        p.tiles.push_back(code == CODE_HOLE    ? SlidePuzzle::HOLE
                          : code == CODE_BLOCK ? SlidePuzzle::FREE_TILE
                          : code == 0          ? SlidePuzzle::BLANK
                                               : goalOfNumber[static_cast<size_t>(code)]);
    return target;
}

// Reads the board as a permutation from cells to goal cells. A slide is one transposition and
// moves the blank to the other colour, so the two parities must agree for the goal to be
// reachable.
bool DailyGoal::ParityFits(const SlidePuzzle& p) const {
    std::vector<int> goalOf(static_cast<size_t>(cells), -1);
    std::vector<int> blockGoals;
    for (int c : playable)
        if (p.tiles[static_cast<size_t>(c)] >= 0)
            goalOf[static_cast<size_t>(c)] = p.tiles[static_cast<size_t>(c)];
    // Goal cells of blocks: cells that no number or the blank belongs on.
    std::vector<char> taken(static_cast<size_t>(cells), 0);
    for (int c : playable)
        if (p.tiles[static_cast<size_t>(c)] >= 0)
            taken[static_cast<size_t>(p.tiles[static_cast<size_t>(c)])] = 1;
    taken[static_cast<size_t>(p.blankGoal)] = 1;
    for (int c : playable)
        if (!taken[static_cast<size_t>(c)]) blockGoals.push_back(c);
    size_t nextBlock = 0;
    for (int c : playable) {
        int t = p.tiles[static_cast<size_t>(c)];
        // Blocks are paired with the left-over cells in reading order. With two or more blocks the
        // result holds for this pairing only, as trading two of their goals flips it.
        if (t == SlidePuzzle::FREE_TILE) goalOf[static_cast<size_t>(c)] = blockGoals[nextBlock++];
        if (t == SlidePuzzle::BLANK) goalOf[static_cast<size_t>(c)] = p.blankGoal;
    }
    std::vector<char> visited(static_cast<size_t>(cells), 0);
    int transpositions = 0;
    for (int c : playable) {
        if (visited[static_cast<size_t>(c)]) continue;
        int length = 0;
        for (int x = c; !visited[static_cast<size_t>(x)]; x = goalOf[static_cast<size_t>(x)]) {
            visited[static_cast<size_t>(x)] = 1;
            ++length;
        }
        // A cycle of three cells takes 2 transpositions, a tile already home takes none.
        transpositions += length - 1;
    }
    return transpositions % 2 == (Colour(p, p.BlankCell()) + Colour(p, p.blankGoal)) % 2;
}

} // namespace korvel
