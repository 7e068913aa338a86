/*
 * Finds short runs of slides by breadth-first search and plays them on the puzzle it refers to.
 * Each search works on cell numbers alone, and only when a goal is found is the path traced back,
 * reversed and passed to Slide, which changes the puzzle and appends to the move list. A failed
 * search therefore leaves both untouched. Cells marked in `fixed` are never slid, so a caller can
 * lock finished cells between calls. PlaceTile and MoveBlank share the same scratch arrays.
 */
#include "solver/PlacementSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>

namespace korvel {

PlacementSearch::PlacementSearch(SlidePuzzle& puzzle)
    : fixed(static_cast<size_t>(puzzle.Cells()), 0), puzzle(puzzle) {}

void PlacementSearch::Slide(int cell) {
    puzzle.Slide(cell);
    moves.push_back(cell);
}

// Distance is rows plus columns, ignoring obstacles, so the chosen tile may still be unable to
// reach the target. On a tie the lowest cell number wins.
int PlacementSearch::TileFor(int tile, int target, int avoid) const {
    int best = -1, bestDistance = 1 << 30;
    for (int c = 0; c < puzzle.Cells(); ++c) {
        if (fixed[static_cast<size_t>(c)] || c == avoid || puzzle.tiles[static_cast<size_t>(c)] != tile)
            continue;
        int distance =
            std::abs(puzzle.Row(c) - puzzle.Row(target)) + std::abs(puzzle.Column(c) - puzzle.Column(target));
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

// A state is tile cell * cells + blank cell. On 9 cells, a tile at 4 with the blank at 5 is 41;
// sliding that tile swaps the two and gives 5 * 9 + 4 = 49.
bool PlacementSearch::PlaceTile(int from, int to) {
    if (from == to) return true;
    const int cells = puzzle.Cells();
    const size_t states = static_cast<size_t>(cells) * static_cast<size_t>(cells);
    // MoveBlank may have left the arrays at a smaller size. Fresh stamps are 0, which differs from
    // the generation raised just below.
    if (parent.size() < states) {
        parent.assign(states, -1);
        stamp.assign(states, 0);
    }
    // A new generation makes older stamps stale, so the arrays need no clearing between searches.
    // A parent entry means something only where its stamp is current.
    ++generation;
    queue.clear();
    int blank = puzzle.BlankCell();
    int start = from * cells + blank;
    stamp[static_cast<size_t>(start)] = generation;
    parent[static_cast<size_t>(start)] = -1;
    queue.push_back(start);
    int goal = -1;
    int around[4];
    for (size_t head = 0; head < queue.size() && goal < 0; ++head) {
        int state = queue[head];
        int tile = state / cells, hole = state % cells;
        int count = puzzle.Neighbours(hole, around);
        for (int n = 0; n < count; ++n) {
            int cell = around[n];
            if (fixed[static_cast<size_t>(cell)]) continue;
            // The tile at `cell` slides into the blank; it is our tile when cell == tile.
            int nextTile = cell == tile ? hole : tile;
            int next = nextTile * cells + cell;
            if (stamp[static_cast<size_t>(next)] == generation) continue;
            stamp[static_cast<size_t>(next)] = generation;
            parent[static_cast<size_t>(next)] = state;
            queue.push_back(next);
            // All slides cost the same, so the first state that puts the tile on `to` is already a
            // shortest one and needs no wait in the queue.
            if (nextTile == to) {
                goal = next;
                break;
            }
        }
    }
    if (goal < 0) return false;
    std::vector<int> path;
    // The blank ends up where the slid tile stood, so the blank part of each state is the cell to
    // slide. The start, with parent -1, adds no move.
    for (int state = goal; parent[static_cast<size_t>(state)] >= 0;
         state = parent[static_cast<size_t>(state)])
        path.push_back(state % cells);
    std::reverse(path.begin(), path.end());
    for (int cell : path)
        Slide(cell);
    return true;
}

// Explores the same states as PlaceTile without a target. Only reachability counts, so a stack
// will do, and `from` itself is always included.
std::vector<char> PlacementSearch::ReachableCells(int from) {
    const int cells = puzzle.Cells();
    std::vector<char> reach(static_cast<size_t>(cells), 0);
    std::vector<char> seen(static_cast<size_t>(cells) * static_cast<size_t>(cells), 0);
    std::vector<int> stack{from * cells + puzzle.BlankCell()};
    seen[static_cast<size_t>(stack.back())] = 1;
    int around[4];
    while (!stack.empty()) {
        int state = stack.back();
        stack.pop_back();
        int tile = state / cells, hole = state % cells;
        reach[static_cast<size_t>(tile)] = 1;
        int count = puzzle.Neighbours(hole, around);
        for (int n = 0; n < count; ++n) {
            int cell = around[n];
            if (fixed[static_cast<size_t>(cell)]) continue;
            int next = (cell == tile ? hole : tile) * cells + cell;
            if (seen[static_cast<size_t>(next)]) continue;
            seen[static_cast<size_t>(next)] = 1;
            stack.push_back(next);
        }
    }
    return reach;
}

// Only the blank's cell is tracked, so other tiles may be shifted on the way. If `to` equals
// `keep`, the result is false unless the blank is already there.
bool PlacementSearch::MoveBlank(int to, int keep) {
    int blank = puzzle.BlankCell();
    if (blank == to) return true;
    const int cells = puzzle.Cells();
    if (parent.size() < static_cast<size_t>(cells)) {
        parent.assign(static_cast<size_t>(cells), -1);
        stamp.assign(static_cast<size_t>(cells), 0);
    }
    ++generation;
    queue.clear();
    stamp[static_cast<size_t>(blank)] = generation;
    parent[static_cast<size_t>(blank)] = -1;
    queue.push_back(blank);
    int around[4];
    bool reached = false;
    for (size_t head = 0; head < queue.size() && !reached; ++head) {
        int count = puzzle.Neighbours(queue[head], around);
        for (int n = 0; n < count; ++n) {
            int cell = around[n];
            if (!Open(cell) || cell == keep || stamp[static_cast<size_t>(cell)] == generation) continue;
            stamp[static_cast<size_t>(cell)] = generation;
            parent[static_cast<size_t>(cell)] = queue[head];
            queue.push_back(cell);
            if (cell == to) {
                reached = true;
                break;
            }
        }
    }
    if (!reached) return false;
    std::vector<int> path;
    for (int cell = to; parent[static_cast<size_t>(cell)] >= 0; cell = parent[static_cast<size_t>(cell)])
        path.push_back(cell);
    std::reverse(path.begin(), path.end());
    for (int cell : path)
        Slide(cell);
    return true;
}

// The state holds both tile cells and the blank, so the table has n * n * n entries: 4096 for 16
// cells, but a million for 100. The local parent and queue hide the members of the same names.
bool PlacementSearch::PlacePair(int fromA, int toA, int fromB, int toB) {
    SlidePuzzle& p = puzzle;
    const size_t n = static_cast<size_t>(p.Cells());
    auto encode = [n](size_t a, size_t b, size_t blank) { return (a * n + b) * n + blank; };
    std::vector<uint32_t> parent(n * n * n, UINT32_MAX);
    std::deque<size_t> queue;
    size_t start =
        encode(static_cast<size_t>(fromA), static_cast<size_t>(fromB), static_cast<size_t>(p.BlankCell()));
    // The start is its own parent, which ends the trace back below and cannot be confused with the
    // unvisited mark.
    parent[start] = static_cast<uint32_t>(start);
    queue.push_back(start);
    size_t goal = SIZE_MAX;
    int around[4];
    while (!queue.empty() && goal == SIZE_MAX) {
        size_t state = queue.front();
        queue.pop_front();
        size_t blank = state % n, b = (state / n) % n, a = state / (n * n);
        int count = p.Neighbours(static_cast<int>(blank), around);
        for (int i = 0; i < count; ++i) {
            size_t cell = static_cast<size_t>(around[i]);
            if (fixed[cell]) continue;
            // Whichever tile stands on `cell` moves to the old blank cell; if neither does, only
            // the blank's part changes.
            size_t na = a == cell ? blank : a, nb = b == cell ? blank : b;
            size_t next = encode(na, nb, cell);
            if (parent[next] != UINT32_MAX) continue;
            parent[next] = static_cast<uint32_t>(state);
            queue.push_back(next);
            if (na == static_cast<size_t>(toA) && nb == static_cast<size_t>(toB)) {
                goal = next;
                break;
            }
        }
    }
    // Reusing the start's own blank makes this compare the two tiles only: a failed search still
    // succeeds if both already stood on their targets.
    if (goal == SIZE_MAX)
        return start == encode(static_cast<size_t>(toA), static_cast<size_t>(toB), start % n);
    std::vector<int> path;
    for (size_t s = goal; parent[s] != s; s = parent[s])
        path.push_back(static_cast<int>(s % n));
    std::reverse(path.begin(), path.end());
    for (int cell : path)
        Slide(cell);
    return true;
}

} // namespace korvel
