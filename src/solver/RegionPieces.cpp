/*
 * Splits the cells marked in a mask into pieces that no single cell can disconnect, and marks the
 * cut cells where such pieces meet. Of runs a depth-first walk from each unvisited cell, numbering
 * cells as they are met and stacking the edges it follows. FreeCells builds a mask of the kind Of
 * takes, from a puzzle and its fixed cells.
 */
#include "solver/RegionPieces.h"

#include <algorithm>
#include <utility>

namespace korvel {

RegionPieces RegionPieces::Of(const SlidePuzzle& p, const std::vector<char>& in) {
    RegionPieces result;
    std::vector<char>& cut = result.cut;
    std::vector<std::vector<int>>& pieces = result.pieces;
    const int cells = p.Cells();
    cut.assign(static_cast<size_t>(cells), 0);
    // `order` is the visit number, -1 until met; `low` is the smallest number reachable from the
    // cell's subtree by one edge back.
    std::vector<int> order(static_cast<size_t>(cells), -1), low(static_cast<size_t>(cells), 0);
    std::vector<int> stamp(static_cast<size_t>(cells), -1);
    std::vector<std::pair<int, int>> edges;
    int counter = 0;
    auto open = [&](int c) { return in[static_cast<size_t>(c)] != 0; };
    // Depth first with a stack of edges: a child whose subtree reaches no higher than the cell
    // closes a piece, the edges above it on the stack.
    auto visit = [&](auto&& self, int cell, int parent) -> void {
        order[static_cast<size_t>(cell)] = low[static_cast<size_t>(cell)] = counter++;
        int around[4], children = 0;
        int n = p.Neighbours(cell, around);
        for (int i = 0; i < n; ++i) {
            int next = around[i];
            if (!open(next) || next == parent) continue;
            if (order[static_cast<size_t>(next)] < 0) {
                ++children;
                edges.emplace_back(cell, next);
                self(self, next, cell);
                low[static_cast<size_t>(cell)] =
                    std::min(low[static_cast<size_t>(cell)], low[static_cast<size_t>(next)]);
                if (low[static_cast<size_t>(next)] >= order[static_cast<size_t>(cell)]) {
                    // The walk's first cell passes the test above for every child, so it is a cut
                    // only from its second child on. In a row of cells 0, 1, 2 walked from 0, cell
                    // 1 is cut and the pieces are {1, 2} and {0, 1}.
                    if (parent >= 0 || children > 1) cut[static_cast<size_t>(cell)] = 1;
                    std::vector<int> piece;
                    const int id = static_cast<int>(pieces.size());
                    for (bool done = false; !done;) {
                        auto edge = edges.back();
                        edges.pop_back();
                        done = edge == std::make_pair(cell, next);
                        for (int end : {edge.first, edge.second})
                            if (stamp[static_cast<size_t>(end)] != id) {
                                stamp[static_cast<size_t>(end)] = id;
                                piece.push_back(end);
                            }
                    }
                    pieces.push_back(std::move(piece));
                }
            } else if (order[static_cast<size_t>(next)] < order[static_cast<size_t>(cell)]) {
                edges.emplace_back(cell, next);
                low[static_cast<size_t>(cell)] =
                    std::min(low[static_cast<size_t>(cell)], order[static_cast<size_t>(next)]);
            }
        }
    };
    for (int c = 0; c < cells; ++c)
        if (open(c) && order[static_cast<size_t>(c)] < 0) {
            visit(visit, c, -1);
            // No number was handed out after c's, so c has no open neighbour. Having no edge, it
            // would otherwise be in no piece.
            if (counter > 0 && order[static_cast<size_t>(c)] == counter - 1) pieces.push_back({c});
        }
    return result;
}

std::vector<char> RegionPieces::FreeCells(const SlidePuzzle& p, const std::vector<char>& fixed) {
    std::vector<char> free(static_cast<size_t>(p.Cells()), 0);
    for (int c = 0; c < p.Cells(); ++c)
        free[static_cast<size_t>(c)] =
            p.tiles[static_cast<size_t>(c)] != SlidePuzzle::HOLE && !fixed[static_cast<size_t>(c)];
    return free;
}

} // namespace korvel
