#include "solver/EarFill.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "solver/RegionPieces.h"

namespace korvel {

namespace {

using Set = std::vector<char>;

int Size(const Set& in) {
    int count = 0;
    for (char c : in)
        count += c ? 1 : 0;
    return count;
}

// Whether the cells of `in` form one piece of three cells or more that no single cell splits.
bool TwoConnected(const SlidePuzzle& p, const Set& in) {
    const size_t total = static_cast<size_t>(Size(in));
    if (total < 3) return false;
    RegionPieces split = RegionPieces::Of(p, in);
    return split.pieces.size() == 1 && split.pieces.front().size() == total;
}

// An ear: the path `cells` leaving the grown part at `from` and coming back at `to`.
struct Ear {
    int from;
    std::vector<int> cells;
    int to;
};

// The ears that grow `core` to the whole free region, shortest first. Empty with `ok` false
// when some free cell cannot be reached by an ear (the region has a neck).
std::vector<Ear> Ears(const SlidePuzzle& p, const Set& open, Set grown, bool& ok) {
    const int cells = p.Cells();
    const int total = Size(open);
    std::vector<Ear> ears;
    int around[4], around2[4];
    ok = true;
    while (Size(grown) < total) {
        Ear best{-1, {}, -1};
        for (int h = 0; h < cells && best.cells.size() != 1; ++h) {
            if (!grown[static_cast<size_t>(h)]) continue;
            int n = p.Neighbours(h, around);
            for (int i = 0; i < n && best.cells.size() != 1; ++i) {
                int u = around[i];
                if (!open[static_cast<size_t>(u)] || grown[static_cast<size_t>(u)]) continue;
                // Breadth first from u outside the grown part to a cell beside another grown cell.
                std::vector<int> parent(static_cast<size_t>(cells), -2);
                std::deque<int> queue{u};
                parent[static_cast<size_t>(u)] = -1;
                int end = -1, back = -1;
                while (!queue.empty() && end < 0) {
                    int c = queue.front();
                    queue.pop_front();
                    if (!best.cells.empty()) {
                        int length = 1;
                        for (int x = c; parent[static_cast<size_t>(x)] >= 0;
                             x = parent[static_cast<size_t>(x)])
                            ++length;
                        if (length >= static_cast<int>(best.cells.size())) break;
                    }
                    int m = p.Neighbours(c, around2);
                    for (int j = 0; j < m && end < 0; ++j)
                        if (grown[static_cast<size_t>(around2[j])] && around2[j] != h) {
                            end = c;
                            back = around2[j];
                        }
                    for (int j = 0; j < m && end < 0; ++j) {
                        int next = around2[j];
                        if (!open[static_cast<size_t>(next)] || grown[static_cast<size_t>(next)] ||
                            parent[static_cast<size_t>(next)] != -2)
                            continue;
                        parent[static_cast<size_t>(next)] = c;
                        queue.push_back(next);
                    }
                }
                if (end < 0) continue;
                std::vector<int> path;
                for (int x = end; x >= 0; x = parent[static_cast<size_t>(x)])
                    path.push_back(x);
                std::reverse(path.begin(), path.end());
                if (best.cells.empty() || path.size() < best.cells.size()) best = Ear{h, path, back};
            }
        }
        if (best.cells.empty()) {
            ok = false;
            return {};
        }
        for (int c : best.cells)
            grown[static_cast<size_t>(c)] = 1;
        ears.push_back(std::move(best));
    }
    return ears;
}

// Fills an ear of two cells or more. The ear works as a queue: a feed brings a tile to `from`,
// sends the blank round through the rest to `to` and back along the ear, which shifts every tile
// of the ear one cell on, takes the fed tile in at the front and puts the last one out at `to`.
// The last `k` tiles fed fill the ear, the first of them at the far end. A tile the ear needs that
// stands in it too near the front would still be inside when its turn comes, so first come
// `d` feeds of other tiles (or of needed ones early enough to be out again in time): the plan is
// simulated on the tiles alone, the smallest `d` that works is played.
bool FillLongEar(PlacementSearch& search, const std::vector<int>& want, const Ear& ear) {
    SlidePuzzle& p = search.puzzle;
    const std::vector<int>& path = ear.cells;
    const int k = static_cast<int>(path.size());
    auto setEar = [&](char value) {
        for (int c : path)
            search.fixed[static_cast<size_t>(c)] = value;
    };
    // The ear's index of a number wanted in it (1 at the front), 0 for any other tile.
    auto indexOf = [&](int tile) {
        if (tile < 0) return 0;
        for (int i = 0; i < k; ++i)
            if (want[static_cast<size_t>(path[static_cast<size_t>(i)])] == tile) return i + 1;
        return 0;
    };
    bool wantsBlocks = std::any_of(path.begin(), path.end(), [&](int c) {
        return want[static_cast<size_t>(c)] == SlidePuzzle::FREE_TILE;
    });
    // The blank goes to the far end first, round the ear unless it stands in it, so the plan
    // below starts from the tiles as they will be.
    bool blankInEar = std::find(path.begin(), path.end(), p.BlankCell()) != path.end();
    if (!blankInEar) setEar(1);
    bool there = search.MoveBlank(ear.to);
    setEar(0);
    if (!there) return false;
    std::vector<int> rest; // tiles of the free cells outside the ear
    for (int c = 0; c < p.Cells(); ++c) {
        int tile = p.tiles[static_cast<size_t>(c)];
        if (!search.fixed[static_cast<size_t>(c)] && tile != SlidePuzzle::HOLE &&
            tile != SlidePuzzle::BLANK && std::find(path.begin(), path.end(), c) == path.end())
            rest.push_back(tile);
    }
    std::vector<int> inEar;
    for (int c : path)
        inEar.push_back(p.tiles[static_cast<size_t>(c)]);
    // The tiles to feed, in order, or none when `d` leading feeds do not suffice.
    auto plan = [&](int d) {
        std::vector<int> queue = inEar, outside = rest, feeds;
        auto feed = [&](size_t at) {
            int tile = outside[at];
            outside.erase(outside.begin() + static_cast<std::ptrdiff_t>(at));
            queue.insert(queue.begin(), tile);
            outside.push_back(queue.back());
            queue.pop_back();
            feeds.push_back(tile);
        };
        for (int e = 1; e <= d; ++e) {
            // A tile fed now stands at d - e + 1 when the filling feeds begin.
            size_t choice = outside.size();
            for (size_t t = 0; t < outside.size() && choice == outside.size(); ++t) {
                int tile = outside[t];
                bool harmless = tile == SlidePuzzle::FREE_TILE ? !wantsBlocks : indexOf(tile) == 0;
                if (harmless) choice = t;
            }
            for (size_t t = 0; t < outside.size() && choice == outside.size(); ++t) {
                int index = indexOf(outside[t]);
                if (index > 0 && index < d - e + 1) choice = t;
            }
            if (choice == outside.size()) return std::vector<int>{};
            feed(choice);
        }
        for (int i = k; i >= 1; --i) {
            int tile = want[static_cast<size_t>(path[static_cast<size_t>(i - 1)])];
            auto at = std::find(outside.begin(), outside.end(), tile);
            if (at == outside.end()) return std::vector<int>{};
            feed(static_cast<size_t>(at - outside.begin()));
        }
        return feeds;
    };
    std::vector<int> feeds;
    for (int d = 0; d <= 2 * k && feeds.empty(); ++d)
        feeds = plan(d);
    if (feeds.empty()) return false;

    for (int tile : feeds) {
        setEar(1);
        int from = search.TileFor(tile, ear.from);
        bool ok = from >= 0 && search.PlaceTile(from, ear.from);
        if (ok) {
            search.fixed[static_cast<size_t>(ear.from)] = 1;
            ok = search.MoveBlank(ear.to);
            search.fixed[static_cast<size_t>(ear.from)] = 0;
        }
        setEar(0);
        if (!ok) return false;
        for (int i = k - 1; i >= 0; --i)
            search.Slide(path[static_cast<size_t>(i)]);
        search.Slide(ear.from);
    }
    for (int c : path)
        if (p.tiles[static_cast<size_t>(c)] != want[static_cast<size_t>(c)]) return false;
    setEar(1);
    return true;
}

} // namespace

bool EarFill::SolveCells(PlacementSearch& search, const std::vector<int>& core,
                         const std::vector<int>& want) {
    return SearchCells(search, core, [&](const std::vector<int>& tiles) {
        return std::all_of(core.begin(), core.end(), [&](int c) {
            return tiles[static_cast<size_t>(c)] == want[static_cast<size_t>(c)];
        });
    });
}

bool EarFill::SearchCells(PlacementSearch& search, const std::vector<int>& cells,
                          const std::function<bool(const std::vector<int>&)>& done,
                          const std::atomic<bool>* cancel) {
    SlidePuzzle& p = search.puzzle;
    std::string start;
    for (int c : cells)
        start.push_back(static_cast<char>(p.tiles[static_cast<size_t>(c)]));
    std::unordered_map<std::string, std::pair<std::string, int>>
        parent; // state -> (state before, cell moved)
    std::vector<std::string> queue{start};
    parent[start] = {start, -1};
    std::vector<int> tiles = p.tiles;
    int around[4];
    for (size_t head = 0; head < queue.size() && queue.size() < SEARCHED_STATES; ++head) {
        if (cancel && head % 4096 == 0 && cancel->load(std::memory_order_relaxed)) return false;
        std::string state = queue[head];
        for (size_t i = 0; i < cells.size(); ++i)
            tiles[static_cast<size_t>(cells[i])] = static_cast<signed char>(state[i]);
        if (done(tiles)) {
            search.SlidePath(parent, start, state);
            return true;
        }
        size_t blank = state.find(static_cast<char>(SlidePuzzle::BLANK));
        int n = p.Neighbours(cells[blank], around);
        for (int i = 0; i < n; ++i) {
            auto at = std::find(cells.begin(), cells.end(), around[i]);
            if (at == cells.end()) continue;
            std::string next = state;
            std::swap(next[blank], next[static_cast<size_t>(at - cells.begin())]);
            if (parent.emplace(next, std::make_pair(state, around[i])).second) queue.push_back(next);
        }
    }
    return false;
}

namespace {

// The shortest way from the core to the blank's goal through free cells, from its core cell on.
std::vector<int> Tail(const SlidePuzzle& p, const Set& open, const Set& inCore) {
    std::vector<int> parent(static_cast<size_t>(p.Cells()), -2);
    std::deque<int> queue{p.blankGoal};
    parent[static_cast<size_t>(p.blankGoal)] = -1;
    int around[4];
    while (!queue.empty()) {
        int c = queue.front();
        queue.pop_front();
        if (inCore[static_cast<size_t>(c)]) {
            std::vector<int> tail;
            for (int x = c; x >= 0; x = parent[static_cast<size_t>(x)])
                tail.push_back(x);
            return tail;
        }
        int n = p.Neighbours(c, around);
        for (int i = 0; i < n; ++i)
            if (open[static_cast<size_t>(around[i])] && parent[static_cast<size_t>(around[i])] == -2) {
                parent[static_cast<size_t>(around[i])] = c;
                queue.push_back(around[i]);
            }
    }
    return {};
}

Set Members(const std::vector<int>& cells, int total) {
    Set in(static_cast<size_t>(total), 0);
    for (int c : cells)
        in[static_cast<size_t>(c)] = 1;
    return in;
}

} // namespace

int EarFill::TailStart(const SlidePuzzle& p, const std::vector<int>& core) {
    std::vector<int> tail =
        Tail(p, RegionPieces::FreeCells(p, std::vector<char>(static_cast<size_t>(p.Cells()), 0)),
             Members(core, p.Cells()));
    return tail.empty() ? -1 : tail.front();
}

bool EarFill::WithoutNeck(const SlidePuzzle& p, const std::vector<char>& fixed) {
    return TwoConnected(p, RegionPieces::FreeCells(p, fixed));
}

std::vector<int> EarFill::NearestPatch(const SlidePuzzle& p, const std::vector<char>& fixed, int cell,
                                       int rank) {
    std::vector<std::pair<int, std::vector<int>>> patches; // (distance to `cell`, cells)
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.columns; ++c)
            for (int wide = 0; wide < 2; ++wide) {
                int height = wide ? 2 : 3, width = wide ? 3 : 2;
                if (r + height > p.rows || c + width > p.columns) continue;
                std::vector<int> patch;
                int distance = 1 << 30;
                for (int dr = 0; dr < height; ++dr)
                    for (int dc = 0; dc < width; ++dc) {
                        int x = (r + dr) * p.columns + c + dc;
                        if (p.tiles[static_cast<size_t>(x)] == SlidePuzzle::HOLE ||
                            fixed[static_cast<size_t>(x)])
                            distance = -1;
                        patch.push_back(x);
                        if (distance >= 0)
                            distance = std::min(distance, std::abs(p.Row(x) - p.Row(cell)) +
                                                              std::abs(p.Column(x) - p.Column(cell)));
                    }
                if (distance >= 0) patches.emplace_back(distance, std::move(patch));
            }
    std::stable_sort(patches.begin(), patches.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (rank < 0 || static_cast<size_t>(rank) >= patches.size()) return {};
    return patches[static_cast<size_t>(rank)].second;
}

bool EarFill::Solve(PlacementSearch& search, const std::vector<char>& blockCell,
                    const std::vector<int>& core) {
    SlidePuzzle& p = search.puzzle;
    const int cells = p.Cells();
    const Set open = RegionPieces::FreeCells(p, search.fixed);
    if (core.empty() || !TwoConnected(p, open)) return false;
    const Set inCore = Members(core, cells);
    // The tail: the shortest way from the core to the blank's goal. The blank walks it last, each
    // step moving a tile one cell back toward the core, so before that walk every tail cell wants
    // the tile of the cell before it and the core cell it starts from wants the blank.
    std::vector<int> tail = Tail(p, open, inCore);
    if (tail.empty()) return false;
    std::vector<int> want(static_cast<size_t>(cells), SlidePuzzle::HOLE);
    for (int c = 0; c < cells; ++c)
        if (open[static_cast<size_t>(c)])
            want[static_cast<size_t>(c)] = c == p.blankGoal                    ? SlidePuzzle::BLANK
                                           : blockCell[static_cast<size_t>(c)] ? SlidePuzzle::FREE_TILE
                                                                               : c;
    for (size_t i = tail.size() - 1; i > 0; --i)
        want[static_cast<size_t>(tail[i])] = want[static_cast<size_t>(tail[i - 1])];
    want[static_cast<size_t>(tail.front())] = SlidePuzzle::BLANK;

    bool ok = false;
    std::vector<Ear> ears = Ears(p, open, inCore, ok);
    if (!ok) return false;
    // The last ear grown is filled first; what stays free is then always the grown part before it.
    for (size_t i = ears.size(); i-- > 0;) {
        const Ear& ear = ears[i];
        if (ear.cells.size() == 1) {
            int cell = ear.cells.front();
            int from = search.TileFor(want[static_cast<size_t>(cell)], cell);
            if (from < 0 || !search.PlaceTile(from, cell)) return false;
            search.fixed[static_cast<size_t>(cell)] = 1;
            continue;
        }
        if (ear.cells.size() == 2) {
            int a = ear.cells[0], b = ear.cells[1];
            int fromA = search.TileFor(want[static_cast<size_t>(a)], a);
            int fromB = search.TileFor(want[static_cast<size_t>(b)], b, fromA);
            if (fromA >= 0 && fromB >= 0 && search.PlacePair(fromA, a, fromB, b)) {
                search.fixed[static_cast<size_t>(a)] = search.fixed[static_cast<size_t>(b)] = 1;
                continue;
            }
        }
        Ear reversed{ear.to, std::vector<int>(ear.cells.rbegin(), ear.cells.rend()), ear.from};
        if (!FillLongEar(search, want, ear) && !FillLongEar(search, want, reversed)) return false;
    }
    if (!SolveCells(search, core, want)) return false;
    for (size_t i = 1; i < tail.size(); ++i)
        search.Slide(tail[i]);
    return true;
}

} // namespace korvel
