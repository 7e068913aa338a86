/*
 * Fills a table of move counts for one group of tiles by searching outwards from the solved
 * placement. The constructor checks the group, sizes the table and runs the search, after which
 * the table is only read. Index and Unrank are inverses that turn a placement into a dense table
 * slot and back, so the frontier can hold small integers instead of boards. Because slides can be
 * undone, the distance from the goal is also the distance to it.
 */
#include "solver/PatternDatabase.h"

#include <bit>
#include <stdexcept>

namespace korvel {

namespace {

constexpr uint8_t UNSEEN = 0xFF;

} // namespace

PatternDatabase::PatternDatabase(int rows, int columns, int blankGoal, std::vector<int> groupGoals)
    : rows(rows), columns(columns), cells(rows * columns), blankGoal(blankGoal),
      groupGoals(std::move(groupGoals)) {
    // The member is read through this-> because the parameter of the same name has already been
    // moved from.
    if (cells > MAX_CELLS || cells < 2 || this->groupGoals.empty() ||
        static_cast<int>(this->groupGoals.size()) >= cells)
        throw std::invalid_argument("pattern database needs a group smaller than a board of 2 to 16 cells");
    // One slot for each ordered choice of distinct cells: 6 tiles on 16 cells give 16 * 15 * 14 *
    // 13 * 12 * 11 = 5765760.
    size_t size = 1;
    for (int j = 0; j < static_cast<int>(this->groupGoals.size()); ++j)
        size *= static_cast<size_t>(cells - j);
    table.assign(size, UNSEEN);
    Build();
}

// Positions must be distinct cells on the board. With 9 cells, {2, 4} ranks as 2 and then 3, since
// cell 2 is taken below 4, giving 2 * 8 + 3 = 19.
uint32_t PatternDatabase::Index(const int* positions) const {
    // Mixed radix over k-permutations: each position ranked among the cells not yet used.
    uint32_t used = 0;
    uint32_t index = 0;
    int k = static_cast<int>(groupGoals.size());
    for (int j = 0; j < k; ++j) {
        int p = positions[j];
        int rank = p - std::popcount(used & ((1u << p) - 1u));
        index = index * static_cast<uint32_t>(cells - j) + static_cast<uint32_t>(rank);
        used |= 1u << p;
    }
    return index;
}

// The last tile was the lowest digit, so ranks come off in reverse, but cells must be assigned
// forwards because each rank counts only cells left by earlier tiles. Index 19 on 9 cells with two
// tiles gives ranks 2 and 3, then cells 2 and 4.
void PatternDatabase::Unrank(uint32_t index, int* positions) const {
    int k = static_cast<int>(groupGoals.size());
    int ranks[MAX_CELLS];
    for (int j = k - 1; j >= 0; --j) {
        uint32_t radix = static_cast<uint32_t>(cells - j);
        ranks[j] = static_cast<int>(index % radix);
        index /= radix;
    }
    uint32_t used = 0;
    for (int j = 0; j < k; ++j) {
        int rank = ranks[j];
        for (int p = 0; p < cells; ++p) {
            if (used & (1u << p)) continue;
            if (rank-- == 0) {
                positions[j] = p;
                used |= 1u << p;
                break;
            }
        }
    }
}

void PatternDatabase::Build() {
    const int k = static_cast<int>(groupGoals.size());
    // The blank's cell is part of the search state though not of the table: the same placement can
    // offer different slides depending on which region the blank is in.
    const size_t stateCount = table.size() * static_cast<size_t>(cells);
    // Seen (placement, blank cell) pairs; a placement's value is the level it is first met at.
    std::vector<uint64_t> seen((stateCount + 63) / 64, 0);
    auto isSeen = [&](size_t s) { return (seen[s >> 6] >> (s & 63)) & 1u; };
    auto markSeen = [&](size_t s) { seen[s >> 6] |= uint64_t{1} << (s & 63); };

    std::vector<int> neighbours(static_cast<size_t>(cells) * 4, -1);
    for (int cell = 0; cell < cells; ++cell) {
        int r = cell / columns, c = cell % columns, n = 0;
        if (r > 0) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell - columns;
        if (r + 1 < rows) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell + columns;
        if (c > 0) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell - 1;
        if (c + 1 < columns) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell + 1;
    }

    // A frontier entry is one placement with one blank cell standing for the blank's whole
    // region: moves of other tiles are free, so every cell of the region gets the same level.
    std::vector<uint64_t> frontier, next;
    auto flood = [&](uint32_t index, uint32_t occupied, int blank, uint8_t level,
                     std::vector<uint64_t>& into) {
        into.push_back((uint64_t{index} << 8) | static_cast<uint64_t>(blank));
        // Levels are handled in rising order, so the first value written is the smallest. A later
        // region of the same placement is still expanded but must not overwrite it.
        if (table[index] == UNSEEN) table[index] = level;
        // A cell is marked before it is pushed, so it enters once and MAX_CELLS slots are enough.
        int stack[MAX_CELLS];
        int top = 0;
        stack[top++] = blank;
        markSeen(static_cast<size_t>(index) * static_cast<size_t>(cells) + static_cast<size_t>(blank));
        while (top > 0) {
            int cell = stack[--top];
            for (int n = 0; n < 4; ++n) {
                int next = neighbours[static_cast<size_t>(cell * 4 + n)];
                if (next < 0 || (occupied & (1u << next))) continue;
                size_t s =
                    static_cast<size_t>(index) * static_cast<size_t>(cells) + static_cast<size_t>(next);
                if (isSeen(s)) continue;
                markSeen(s);
                stack[top++] = next;
            }
        }
    };

    int positions[MAX_CELLS];
    uint32_t occupied = 0;
    for (int j = 0; j < k; ++j) {
        positions[j] = groupGoals[static_cast<size_t>(j)];
        occupied |= 1u << positions[j];
    }
    flood(Index(positions), occupied, blankGoal, 0, frontier);

    // The whole frontier costs `level` group moves, and each slide found from it costs one more,
    // so `next` must stay separate until the level is finished.
    for (uint8_t level = 0; !frontier.empty(); ++level) {
        next.clear();
        for (uint64_t entry : frontier) {
            uint32_t index = static_cast<uint32_t>(entry >> 8);
            Unrank(index, positions);
            occupied = 0;
            // Maps a cell back to the group tile on it. -1 covers tiles outside the group, which
            // the blank passes at no cost.
            int owner[MAX_CELLS];
            for (int c = 0; c < cells; ++c)
                owner[c] = -1;
            for (int j = 0; j < k; ++j) {
                occupied |= 1u << positions[j];
                owner[positions[j]] = j;
            }
            // Walk the blank's region again to find every group tile beside it.
            bool inRegion[MAX_CELLS] = {};
            int stack[MAX_CELLS];
            int top = 0;
            int start = static_cast<int>(entry & 0xFF);
            stack[top++] = start;
            inRegion[start] = true;
            while (top > 0) {
                int blank = stack[--top];
                for (int n = 0; n < 4; ++n) {
                    int cell = neighbours[static_cast<size_t>(blank * 4 + n)];
                    if (cell < 0) continue;
                    if (owner[cell] < 0) {
                        if (!inRegion[cell]) {
                            inRegion[cell] = true;
                            stack[top++] = cell;
                        }
                        continue;
                    }
                    // The group tile at `cell` slides into the blank.
                    int j = owner[cell];
                    positions[j] = blank;
                    uint32_t moved = Index(positions);
                    // Restored at once, because the walk goes on to try other slides from the same
                    // placement.
                    positions[j] = cell;
                    size_t s =
                        static_cast<size_t>(moved) * static_cast<size_t>(cells) + static_cast<size_t>(cell);
                    // flood marks a whole region, so this one bit tells whether the region the
                    // blank would land in has already been queued.
                    if (isSeen(s)) continue;
                    uint32_t movedOccupied = (occupied & ~(1u << cell)) | (1u << blank);
                    flood(moved, movedOccupied, cell, static_cast<uint8_t>(level + 1), next);
                }
            }
        }
        frontier.swap(next);
    }
}

} // namespace korvel
