/*
 * Searches the free cells of a board for an arrangement that DailySolver::IsSolved accepts, so any
 * accepted order ends the search, not one fixed goal. Exhaustive packs the free cells into an
 * integer and goes breadth first; Guided keeps them in a string and goes best first by distance.
 * Both test a state when it leaves the queue, remember the state and moved cell that first led to
 * it, and change the puzzle only through SlidePath once an answer is found.
 */
#include "solver/DailyEndgame.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>

#include "solver/DailySolver.h"

namespace korvel {

namespace {

// The board code of a tile of the solver's view, numbers named by their goal cells.
int CodeOfTile(int tile, const std::vector<int>& numberOf) {
    if (tile >= 0) return numberOf[static_cast<size_t>(tile)];
    return tile == SlidePuzzle::BLANK ? 0 : (tile == SlidePuzzle::HOLE ? CODE_HOLE : CODE_BLOCK);
}

} // namespace

// The blank must stand on a free cell, and the key has room for nine free cells (63 of 64 bits); a
// tenth would push the first one out.
bool DailyEndgame::Exhaustive(PlacementSearch& search, const std::vector<int>& numberOf) {
    SlidePuzzle& p = search.puzzle;
    std::vector<int> freeCells;
    for (int c = 0; c < p.Cells(); ++c)
        if (p.tiles[static_cast<size_t>(c)] != SlidePuzzle::HOLE && !search.fixed[static_cast<size_t>(c)])
            freeCells.push_back(c);
    // A state is the contents of the free cells, seven bits each.
    auto codeOf = [&](int t) { return CodeOfTile(t, numberOf); };
    auto encode = [&](const std::vector<int>& tiles) {
        uint64_t k = 0;
        // Adding 4 makes room for the negative marks of blank and blocks: tile 5 is stored as 9,
        // and decode takes the 4 off again.
        for (int c : freeCells)
            k = (k << 7) | static_cast<uint64_t>(tiles[static_cast<size_t>(c)] + 4);
        return k;
    };
    auto decode = [&](uint64_t k, std::vector<int>& tiles) {
        // The last cell went in last and sits in the lowest bits, so the cells are unpacked from
        // the back.
        for (size_t i = freeCells.size(); i-- > 0;) {
            tiles[static_cast<size_t>(freeCells[i])] = static_cast<int>(k & 127u) - 4;
            k >>= 7;
        }
    };
    std::vector<int> codes(p.tiles.size());
    for (size_t c = 0; c < p.tiles.size(); ++c)
        codes[c] = codeOf(p.tiles[c]);
    std::unordered_map<uint64_t, std::pair<uint64_t, int>> parent; // state -> (state before, cell moved)
    std::vector<uint64_t> queue{encode(p.tiles)};
    uint64_t startKey = queue.front();
    parent[startKey] = {startKey, -1};
    std::vector<int> tiles = p.tiles;
    int around[4];
    for (size_t head = 0; head < queue.size(); ++head) {
        // Copied, as the push below may move the vector's storage.
        uint64_t k = queue[head];
        decode(k, tiles);
        int blank = -1;
        for (int c : freeCells) {
            // Only free cells are refreshed; the codes of fixed cells and holes stay as filled in
            // before the loop.
            codes[static_cast<size_t>(c)] = codeOf(tiles[static_cast<size_t>(c)]);
            if (tiles[static_cast<size_t>(c)] == SlidePuzzle::BLANK) blank = c;
        }
        if (DailySolver::IsSolved(codes)) {
            search.SlidePath(parent, startKey, k);
            return true;
        }
        int count = p.Neighbours(blank, around);
        for (int i = 0; i < count; ++i) {
            int cell = around[i];
            if (search.fixed[static_cast<size_t>(cell)]) continue;
            std::swap(tiles[static_cast<size_t>(cell)], tiles[static_cast<size_t>(blank)]);
            uint64_t next = encode(tiles);
            // emplace refuses a state already met, so the parent from the earliest, shortest path
            // stays.
            if (parent.emplace(next, std::make_pair(k, cell)).second) queue.push_back(next);
            // Taken back so the next neighbour starts from state k again.
            std::swap(tiles[static_cast<size_t>(cell)], tiles[static_cast<size_t>(blank)]);
        }
    }
    return false;
}

// Each number's distance to its cell inside the free region is counted thrice: not shortest, but
// it gets through regions too large for the exhaustive search.
bool DailyEndgame::Guided(PlacementSearch& search, const std::vector<int>& numberOf, size_t limit) {
    SlidePuzzle& p = search.puzzle;
    const int cells = p.Cells();
    std::vector<int> freeCells;
    for (int c = 0; c < cells; ++c)
        if (p.tiles[static_cast<size_t>(c)] != SlidePuzzle::HOLE && !search.fixed[static_cast<size_t>(c)])
            freeCells.push_back(c);
    // Distances inside the free region from every free cell.
    std::vector<int> distance(static_cast<size_t>(cells) * static_cast<size_t>(cells), 1 << 20);
    int around[4];
    for (int from : freeCells) {
        std::deque<int> queue{from};
        distance[static_cast<size_t>(from * cells + from)] = 0;
        while (!queue.empty()) {
            int c = queue.front();
            queue.pop_front();
            int n = p.Neighbours(c, around);
            for (int i = 0; i < n; ++i) {
                int next = around[i];
                size_t at = static_cast<size_t>(from * cells + next);
                if (search.fixed[static_cast<size_t>(next)] || distance[at] < (1 << 20)) continue;
                distance[at] = distance[static_cast<size_t>(from * cells + c)] + 1;
                queue.push_back(next);
            }
        }
    }
    // Adds up, for the numbers alone, the steps between goal cell t and the cell the tile stands
    // on; blocks and the blank are negative and add nothing.
    auto estimate = [&](const std::string& key) {
        int h = 0;
        for (size_t i = 0; i < freeCells.size(); ++i) {
            int t = static_cast<signed char>(key[i]);
            if (t >= 0) h += distance[static_cast<size_t>(t * cells + freeCells[i])];
        }
        return h;
    };
    std::string start(freeCells.size(), 0);
    for (size_t i = 0; i < freeCells.size(); ++i)
        start[i] = static_cast<char>(p.tiles[static_cast<size_t>(freeCells[i])]);
    std::vector<int> codes(p.tiles.size());
    for (size_t c = 0; c < p.tiles.size(); ++c)
        codes[c] = CodeOfTile(p.tiles[c], numberOf);
    struct Entry {
        int priority;
        int moves;
        std::string key;
        // Reversed, because priority_queue hands out the largest entry and the lowest priority is
        // wanted first.
        bool operator<(const Entry& other) const { return priority > other.priority; }
    };
    std::unordered_map<std::string, std::pair<std::string, int>> parent;
    std::priority_queue<Entry> open;
    parent[start] = {start, -1};
    open.push({3 * estimate(start), 0, start});
    size_t expanded = 0;
    while (!open.empty() && expanded++ < limit) {
        // A copy, since pop destroys the top element and key refers into this one.
        Entry entry = open.top();
        open.pop();
        const std::string& key = entry.key;
        int blank = -1;
        for (size_t i = 0; i < freeCells.size(); ++i) {
            int t = static_cast<signed char>(key[i]);
            codes[static_cast<size_t>(freeCells[i])] =
                t >= 0 ? numberOf[static_cast<size_t>(t)] : (t == SlidePuzzle::BLANK ? 0 : CODE_BLOCK);
            if (t == SlidePuzzle::BLANK) blank = static_cast<int>(i);
        }
        if (DailySolver::IsSolved(codes)) {
            search.SlidePath(parent, start, key);
            return true;
        }
        int blankCell = freeCells[static_cast<size_t>(blank)];
        int n = p.Neighbours(blankCell, around);
        for (int i = 0; i < n; ++i) {
            int cell = around[i];
            if (search.fixed[static_cast<size_t>(cell)]) continue;
            // freeCells was filled in rising order, so a binary search turns the cell into its
            // place in the key.
            size_t j = static_cast<size_t>(std::lower_bound(freeCells.begin(), freeCells.end(), cell) -
                                           freeCells.begin());
            std::string next = key;
            std::swap(next[j], next[static_cast<size_t>(blank)]);
            if (!parent.emplace(next, std::make_pair(key, cell)).second) continue;
            // A step that brings a number nearer its cell changes the priority by 1 - 3 = -2, one
            // that takes it farther by 1 + 3 = 4, and moving a block by 1.
            open.push({entry.moves + 1 + 3 * estimate(next), entry.moves + 1, next});
        }
    }
    // Also reached when the limit runs out, so false does not prove that no answer exists.
    return false;
}

} // namespace korvel
