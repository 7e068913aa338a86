#include "solver/DailySolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>

#include "solver/ArrangementSearch.h"
#include "solver/ComponentFill.h"
#include "solver/EarFill.h"
#include "solver/ParityProof.h"
#include "solver/PlacementSearch.h"
#include "solver/RegionPieces.h"
#include "solver/SlidePuzzle.h"

namespace korvel {

namespace {

// Free cells at or below this count are finished by a search over all their arrangements; up to
// the larger count when no cell can be filled alone any more.
constexpr int ENDGAME_CELLS = 7;
constexpr int STUCK_ENDGAME_CELLS = 9;
// Failing that, the region grows to this many cells for a guided search of at most so many states.
constexpr int GUIDED_CELLS = 16;
constexpr size_t GUIDED_STATES = 100000;
// Counts of blocks placed per class the goal's search tells apart at most.
constexpr size_t MAX_BLOCK_STATES = 1024;
// Cores the ear filling tries, nearest first.
constexpr int CORES_TRIED = 4;
// Time given to goals with blocks traded for numbers once every filling order has failed.
constexpr std::chrono::milliseconds TRADE_TIME{60};

DailyResult Failure(SolveStatus status, std::string message) {
    DailyResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

int Colour(const SlidePuzzle& p, int cell) {
    return (p.Row(cell) + p.Column(cell)) % 2;
}

// The board code of a tile of the solver's view, numbers named by their goal cells.
int CodeOfTile(int tile, const std::vector<int>& numberOf) {
    if (tile >= 0) return numberOf[static_cast<size_t>(tile)];
    return tile == SlidePuzzle::BLANK ? 0 : (tile == SlidePuzzle::HOLE ? CODE_HOLE : CODE_BLOCK);
}

// Whether the cells not fixed (holes aside) form one piece.
bool OnePiece(const SlidePuzzle& p, const std::vector<char>& fixed) {
    int first = -1, total = 0;
    for (int c = 0; c < p.Cells(); ++c)
        if (p.tiles[static_cast<size_t>(c)] != SlidePuzzle::HOLE && !fixed[static_cast<size_t>(c)]) {
            ++total;
            if (first < 0) first = c;
        }
    if (total == 0) return true;
    std::vector<char> seen(static_cast<size_t>(p.Cells()), 0);
    std::vector<int> stack{first};
    seen[static_cast<size_t>(first)] = 1;
    int reached = 0, around[4];
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        ++reached;
        int n = p.Neighbours(c, around);
        for (int i = 0; i < n; ++i) {
            int next = around[i];
            if (fixed[static_cast<size_t>(next)] || seen[static_cast<size_t>(next)]) continue;
            seen[static_cast<size_t>(next)] = 1;
            stack.push_back(next);
        }
    }
    return reached == total;
}

int FreeNeighbours(const SlidePuzzle& p, const std::vector<char>& fixed, int cell) {
    int around[4], count = 0;
    int n = p.Neighbours(cell, around);
    for (int i = 0; i < n; ++i)
        count += fixed[static_cast<size_t>(around[i])] ? 0 : 1;
    return count;
}

// Free cells tiles cannot pass through freely: cells on no cycle of free cells (tiles there can
// never pass one another) and cells the free region hangs on (no tile crosses them). The filling
// order keeps their count from growing.
int NarrowCells(const SlidePuzzle& p, const std::vector<char>& fixed) {
    const std::vector<char> free = RegionPieces::FreeCells(p, fixed);
    RegionPieces split = RegionPieces::Of(p, free);
    std::vector<char> onCycle(free.size(), 0);
    for (const auto& piece : split.pieces)
        if (piece.size() >= 3)
            for (int c : piece)
                onCycle[static_cast<size_t>(c)] = 1;
    int count = 0;
    for (size_t c = 0; c < free.size(); ++c)
        count += free[c] && (!onCycle[c] || split.cut[c]) ? 1 : 0;
    return count;
}

// Every arrangement of the free cells, breadth first, until the daily rule holds.
bool Endgame(PlacementSearch& search, const std::vector<int>& numberOf) {
    SlidePuzzle& p = search.puzzle;
    std::vector<int> freeCells;
    for (int c = 0; c < p.Cells(); ++c)
        if (p.tiles[static_cast<size_t>(c)] != SlidePuzzle::HOLE && !search.fixed[static_cast<size_t>(c)])
            freeCells.push_back(c);
    // A state is the contents of the free cells, seven bits each.
    auto codeOf = [&](int t) { return CodeOfTile(t, numberOf); };
    auto encode = [&](const std::vector<int>& tiles) {
        uint64_t k = 0;
        for (int c : freeCells)
            k = (k << 7) | static_cast<uint64_t>(tiles[static_cast<size_t>(c)] + 4);
        return k;
    };
    auto decode = [&](uint64_t k, std::vector<int>& tiles) {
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
        uint64_t k = queue[head];
        decode(k, tiles);
        int blank = -1;
        for (int c : freeCells) {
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
            if (parent.emplace(next, std::make_pair(k, cell)).second) queue.push_back(next);
            std::swap(tiles[static_cast<size_t>(cell)], tiles[static_cast<size_t>(blank)]);
        }
    }
    return false;
}

// A larger free region: a best-first search weighted toward the goal (each number's distance to
// its cell inside the free region, counted thrice), stopped after `limit` states. Not shortest,
// but it gets through regions too large for the exhaustive search.
bool GuidedEndgame(PlacementSearch& search, const std::vector<int>& numberOf, size_t limit) {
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
        bool operator<(const Entry& other) const { return priority > other.priority; }
    };
    std::unordered_map<std::string, std::pair<std::string, int>> parent;
    std::priority_queue<Entry> open;
    parent[start] = {start, -1};
    open.push({3 * estimate(start), 0, start});
    size_t expanded = 0;
    while (!open.empty() && expanded++ < limit) {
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
            size_t j = static_cast<size_t>(std::lower_bound(freeCells.begin(), freeCells.end(), cell) -
                                           freeCells.begin());
            std::string next = key;
            std::swap(next[j], next[static_cast<size_t>(blank)]);
            if (!parent.emplace(next, std::make_pair(key, cell)).second) continue;
            open.push({entry.moves + 1 + 3 * estimate(next), entry.moves + 1, next});
        }
    }
    return false;
}

// Whether the moves, played on the board, leave it solved by the daily rule.
bool Replayed(std::vector<int> codes, const std::vector<int>& moves) {
    int blankAt = static_cast<int>(std::find(codes.begin(), codes.end(), 0) - codes.begin());
    for (int cell : moves) {
        std::swap(codes[static_cast<size_t>(cell)], codes[static_cast<size_t>(blankAt)]);
        blankAt = cell;
    }
    return DailySolver::IsSolved(codes);
}

} // namespace

bool DailySolver::IsSolved(const std::vector<int>& codes) {
    int total = 0;
    for (int code : codes)
        total += code >= 1 ? 1 : 0;
    int k = 1;
    for (int code : codes) {
        if (code == CODE_HOLE || code == CODE_BLOCK) continue;
        if (k > total) return true;
        if (code != k) return false; // the blank, or a number out of order
        ++k;
    }
    return k > total;
}

DailyResult DailySolver::Solve(const BoardCodes& board, const std::atomic<bool>* cancel) {
    const int cells = board.rows * board.columns;
    if (board.rows < 1 || board.columns < 1 || static_cast<int>(board.codes.size()) != cells)
        return Failure(SolveStatus::Malformed, "the board has no cells");
    int blanks = 0, numbers = 0, blocks = 0;
    for (int code : board.codes) {
        if (code == 0)
            ++blanks;
        else if (code >= 1)
            ++numbers;
        else if (code == CODE_BLOCK)
            ++blocks;
        else if (code != CODE_HOLE)
            return Failure(SolveStatus::Malformed, "the code " + std::to_string(code) + " is no tile");
    }
    if (blanks != 1)
        return Failure(SolveStatus::Malformed,
                       "a board needs exactly one blank, this one has " + std::to_string(blanks));
    std::vector<int> seen(static_cast<size_t>(numbers) + 1, 0);
    for (int code : board.codes)
        if (code >= 1) {
            if (code > numbers || ++seen[static_cast<size_t>(code)] > 1)
                return Failure(SolveStatus::Malformed,
                               "the numbers are not 1 to " + std::to_string(numbers) + " once each");
        }
    DailyResult result;
    result.status = SolveStatus::Solved;
    if (IsSolved(board.codes)) return result;
    if (ComponentFill::LeafOutOfParity(board.rows, board.columns, board.codes))
        return Failure(SolveStatus::NoSolution, "no sequence of moves solves this board (numbers shut in "
                                                "behind a narrow neck stand in an odd arrangement)");

    SlidePuzzle puzzle;
    puzzle.rows = board.rows;
    puzzle.columns = board.columns;
    std::vector<int> playable;
    for (int c = 0; c < cells; ++c)
        if (board.codes[static_cast<size_t>(c)] != CODE_HOLE) playable.push_back(c);
    // Where each tile can ever get to, on its own: a tile never passes a cell the board hangs on
    // (a narrow neck) and never leaves a dead end, so not every goal is reachable.
    SlidePuzzle shapeWithBlank;
    shapeWithBlank.rows = board.rows;
    shapeWithBlank.columns = board.columns;
    for (int code : board.codes)
        shapeWithBlank.tiles.push_back(code == CODE_HOLE
                                           ? SlidePuzzle::HOLE
                                           : (code == 0 ? SlidePuzzle::BLANK : SlidePuzzle::FREE_TILE));
    PlacementSearch reachSearch(shapeWithBlank);
    std::vector<std::vector<char>> numberReach(static_cast<size_t>(numbers) + 1);
    std::vector<char> blockReach(static_cast<size_t>(cells), 0);
    // Blocks are told apart only by where they can get to: one class per set of reachable cells,
    // so a part of the board the blocks cannot leave gets as many block cells as it holds blocks.
    std::vector<std::vector<char>> classReach;
    std::vector<int> classCount;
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
    // Blocks placed so far, one digit per class (class q counts in steps of blockStride[q]).
    std::vector<size_t> blockStride;
    size_t blockStates = 1;
    for (int count : classCount)
        blockStates *= static_cast<size_t>(count) + 1;
    if (blockStates > MAX_BLOCK_STATES) {
        // Too many classes for the search: the blocks are pooled, each going wherever any can.
        classReach.assign(1, blockReach);
        classCount.assign(1, blocks);
    }
    blockStates = 1;
    for (int count : classCount) {
        blockStride.push_back(blockStates);
        blockStates *= static_cast<size_t>(count) + 1;
    }
    size_t allBlocks = 0;
    for (size_t q = 0; q < classCount.size(); ++q)
        allBlocks += static_cast<size_t>(classCount[q]) * blockStride[q];
    // The goal: along the cells in reading order, each gets the next number if that number can
    // get there, else a block, the blank after the last number. Chosen by a search over
    // (cell, numbers placed, blocks placed, blank placed) so a choice never leads into a dead end;
    // `onlyBlockAt` (one block only) pins the block to one cell.
    const int m = static_cast<int>(playable.size());
    auto makeGoal = [&](int onlyBlockAt) {
        auto at = [&](int i, int k, size_t j, int f) {
            return ((static_cast<size_t>(i) * static_cast<size_t>(numbers + 1) + static_cast<size_t>(k)) *
                        blockStates +
                    j) *
                       2 +
                   static_cast<size_t>(f);
        };
        std::vector<char> can(static_cast<size_t>(m + 1) * static_cast<size_t>(numbers + 1) * blockStates * 2,
                              0);
        can[at(m, numbers, allBlocks, 1)] = 1;
        auto numberFits = [&](int i, int k, int f) {
            return !f && k < numbers &&
                   numberReach[static_cast<size_t>(k + 1)]
                              [static_cast<size_t>(playable[static_cast<size_t>(i)])];
        };
        // The class of a block that can stand on cell i next, leading on to the goal; -1: none.
        auto blockFits = [&](int i, size_t j, int k, int f) {
            if (onlyBlockAt >= 0 && onlyBlockAt != i) return -1;
            for (size_t q = 0; q < classCount.size(); ++q) {
                size_t used = j / blockStride[q] % (static_cast<size_t>(classCount[q]) + 1);
                if (used < static_cast<size_t>(classCount[q]) &&
                    classReach[q][static_cast<size_t>(playable[static_cast<size_t>(i)])] &&
                    can[at(i + 1, k, j + blockStride[q], f)])
                    return static_cast<int>(q);
            }
            return -1;
        };
        for (int i = m - 1; i >= 0; --i)
            for (int k = 0; k <= numbers; ++k)
                for (size_t j = 0; j < blockStates; ++j)
                    for (int f = 0; f < 2; ++f) {
                        bool ok = (numberFits(i, k, f) && can[at(i + 1, k + 1, j, f)]) ||
                                  blockFits(i, j, k, f) >= 0 ||
                                  (!f && k == numbers && can[at(i + 1, k, j, 1)]);
                        can[at(i, k, j, f)] = ok ? 1 : 0;
                    }
        std::vector<int> goalCode;
        if (!can[at(0, 0, 0, 0)]) return goalCode;
        size_t j = 0;
        for (int i = 0, k = 0, f = 0; i < m; ++i) {
            if (numberFits(i, k, f) && can[at(i + 1, k + 1, j, f)]) {
                goalCode.push_back(++k);
            } else if (!f && k == numbers && can[at(i + 1, k, j, 1)]) {
                goalCode.push_back(0);
                f = 1;
            } else {
                goalCode.push_back(CODE_BLOCK);
                j += blockStride[static_cast<size_t>(blockFits(i, j, k, f))];
            }
        }
        return goalCode;
    };
    auto buildPuzzle = [&](const std::vector<int>& goalCode, std::vector<int>& numberOf) {
        std::vector<int> goalOfNumber(static_cast<size_t>(numbers) + 1, -1);
        numberOf.assign(static_cast<size_t>(cells), -1);
        SlidePuzzle p;
        p.rows = board.rows;
        p.columns = board.columns;
        for (size_t i = 0; i < playable.size(); ++i) {
            int code = goalCode[i];
            if (code >= 1) {
                goalOfNumber[static_cast<size_t>(code)] = playable[i];
                numberOf[static_cast<size_t>(playable[i])] = code;
            } else if (code == 0)
                p.blankGoal = playable[i];
        }
        for (int code : board.codes)
            p.tiles.push_back(code == CODE_HOLE    ? SlidePuzzle::HOLE
                              : code == CODE_BLOCK ? SlidePuzzle::FREE_TILE
                              : code == 0          ? SlidePuzzle::BLANK
                                                   : goalOfNumber[static_cast<size_t>(code)]);
        return p;
    };
    // The parity of an arrangement (blocks named in reading order) against the blank's colour.
    auto parityFits = [&](const SlidePuzzle& p) {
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
            transpositions += length - 1;
        }
        return transpositions % 2 == (Colour(p, p.BlankCell()) + Colour(p, p.blankGoal)) % 2;
    };

    std::vector<int> numberOf;
    std::vector<int> goalCode = makeGoal(-1);
    if (goalCode.empty())
        return Failure(SolveStatus::NoSolution,
                       "no sequence of moves solves this board (a tile cannot get to its place)");
    if (blocks < 2 && !parityFits(buildPuzzle(goalCode, numberOf))) {
        // Two blocks or more can trade places unseen, so any parity fits; with none it cannot. With
        // one, another place of the block may fit.
        goalCode.clear();
        for (int t = 0; blocks == 1 && t < m && goalCode.empty(); ++t) {
            std::vector<int> candidate = makeGoal(t);
            if (!candidate.empty() && parityFits(buildPuzzle(candidate, numberOf))) goalCode = candidate;
        }
        if (goalCode.empty())
            return Failure(SolveStatus::NoSolution,
                           "no sequence of moves solves this board (two tiles stand swapped)");
    }
    // Blocks shut in where they cannot move do not count: with at most one block that moves, the
    // parity of the tiles that move decides.
    if (ParityProof::RulesOut(board))
        return Failure(SolveStatus::NoSolution, "no sequence of moves solves this board (the tiles that "
                                                "can move stand in an odd arrangement)");
    puzzle = buildPuzzle(goalCode, numberOf);
    std::vector<char> blockCell(static_cast<size_t>(cells), 0);
    for (size_t i = 0; i < playable.size(); ++i)
        blockCell[static_cast<size_t>(playable[i])] = goalCode[i] == CODE_BLOCK ? 1 : 0;

    // Distances from the blank's goal: the farthest cells are filled first.
    std::vector<int> distance(static_cast<size_t>(cells), -1);
    {
        std::deque<int> queue{puzzle.blankGoal};
        distance[static_cast<size_t>(puzzle.blankGoal)] = 0;
        int around[4];
        while (!queue.empty()) {
            int c = queue.front();
            queue.pop_front();
            int n = puzzle.Neighbours(c, around);
            for (int i = 0; i < n; ++i)
                if (distance[static_cast<size_t>(around[i])] < 0) {
                    distance[static_cast<size_t>(around[i])] = distance[static_cast<size_t>(c)] + 1;
                    queue.push_back(around[i]);
                }
        }
    }

    std::function<bool(int, int, int)> Before;
    SlidePuzzle startPuzzle = puzzle;
    // The cells nearest the blank's goal, kept free for the last search when `reserveCore` is
    // set, so the last region is a compact patch rather than what the filling happened to leave.
    std::vector<char> core(static_cast<size_t>(cells), 0);
    {
        std::vector<int> nearest;
        for (int c : playable)
            nearest.push_back(c);
        std::stable_sort(nearest.begin(), nearest.end(), [&](int a, int b) {
            return distance[static_cast<size_t>(a)] < distance[static_cast<size_t>(b)];
        });
        for (size_t i = 0; i < nearest.size() && i < static_cast<size_t>(ENDGAME_CELLS); ++i)
            core[static_cast<size_t>(nearest[i])] = 1;
    }
    auto attempt = [&](int strategy, bool reserveCore, bool guided) {
        puzzle = startPuzzle;
        PlacementSearch search(puzzle);
        std::vector<int> fixOrder;
        auto freeCount = [&] {
            int count = 0;
            for (int c : playable)
                count += search.fixed[static_cast<size_t>(c)] ? 0 : 1;
            return count;
        };
        while (freeCount() > ENDGAME_CELLS) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return std::optional<std::vector<int>>{};
            std::vector<int> order;
            for (int c : playable)
                if (!search.fixed[static_cast<size_t>(c)] && c != puzzle.blankGoal &&
                    !(reserveCore && core[static_cast<size_t>(c)]))
                    order.push_back(c);
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return Before(strategy, a, b); });
            bool progressed = false;
            int narrowCells = NarrowCells(puzzle, search.fixed);
            // First only cells whose filling leaves no new cell off every cycle, then any.
            for (int pass = 0; pass < 2 && !progressed; ++pass)
                for (int x : order) {
                    auto keepsCycles = [&](int extra) {
                        if (pass == 1) return true;
                        search.fixed[static_cast<size_t>(x)] = 1;
                        if (extra >= 0) search.fixed[static_cast<size_t>(extra)] = 1;
                        int after = NarrowCells(puzzle, search.fixed);
                        search.fixed[static_cast<size_t>(x)] = 0;
                        if (extra >= 0) search.fixed[static_cast<size_t>(extra)] = 0;
                        return after <= narrowCells;
                    };
                    search.fixed[static_cast<size_t>(x)] = 1;
                    bool whole = OnePiece(puzzle, search.fixed);
                    search.fixed[static_cast<size_t>(x)] = 0;
                    if (!whole) continue;
                    // A neighbour left with one way in must be filled together with x.
                    int pocket = -1, pockets = 0;
                    search.fixed[static_cast<size_t>(x)] = 1;
                    int around[4];
                    int n = puzzle.Neighbours(x, around);
                    for (int i = 0; i < n; ++i) {
                        int y = around[i];
                        if (!search.fixed[static_cast<size_t>(y)] && y != puzzle.blankGoal &&
                            FreeNeighbours(puzzle, search.fixed, y) <= 1) {
                            pocket = y;
                            ++pockets;
                        }
                    }
                    search.fixed[static_cast<size_t>(x)] = 0;
                    // Two dead ends at once cannot both be filled with x.
                    if (pockets > 1) continue;
                    if (pocket < 0) {
                        if (!keepsCycles(-1)) continue;
                        int from =
                            search.TileFor(blockCell[static_cast<size_t>(x)] ? SlidePuzzle::FREE_TILE : x, x);
                        if (from >= 0 && search.PlaceTile(from, x)) {
                            search.fixed[static_cast<size_t>(x)] = 1;
                            fixOrder.push_back(x);
                            progressed = true;
                            break;
                        }
                        continue;
                    }
                    search.fixed[static_cast<size_t>(x)] = search.fixed[static_cast<size_t>(pocket)] = 1;
                    bool whole2 = OnePiece(puzzle, search.fixed);
                    search.fixed[static_cast<size_t>(x)] = search.fixed[static_cast<size_t>(pocket)] = 0;
                    if (!whole2 || !keepsCycles(pocket)) continue;
                    int fromA =
                        search.TileFor(blockCell[static_cast<size_t>(x)] ? SlidePuzzle::FREE_TILE : x, x);
                    int fromB = search.TileFor(blockCell[static_cast<size_t>(pocket)] ? SlidePuzzle::FREE_TILE
                                                                                      : pocket,
                                               pocket, fromA);
                    if (fromA >= 0 && fromB >= 0 && search.PlacePair(fromA, x, fromB, pocket)) {
                        search.fixed[static_cast<size_t>(x)] = search.fixed[static_cast<size_t>(pocket)] = 1;
                        fixOrder.push_back(x);
                        fixOrder.push_back(pocket);
                        progressed = true;
                        break;
                    }
                }
            if (!progressed) break;
        }
        // A small last region may allow too few arrangements (four cells in a square only turn
        // round): the cells filled last are given back until the region is as large as searchable.
        bool finished = freeCount() <= ENDGAME_CELLS && Endgame(search, numberOf);
        if (!finished) {
            // Latest first, and only cells that would not be a dead end: a tile that wanders into
            // a dead end never comes out in its place.
            for (size_t i = fixOrder.size(); i-- > 0 && freeCount() < STUCK_ENDGAME_CELLS;) {
                int cell = fixOrder[i];
                if (FreeNeighbours(puzzle, search.fixed, cell) < 2) continue;
                search.fixed[static_cast<size_t>(cell)] = 0;
                fixOrder.erase(fixOrder.begin() + static_cast<std::ptrdiff_t>(i));
            }
            finished = freeCount() <= STUCK_ENDGAME_CELLS && Endgame(search, numberOf);
        }
        if (!finished && guided) {
            for (size_t i = fixOrder.size(); i-- > 0 && freeCount() < GUIDED_CELLS;) {
                int cell = fixOrder[i];
                if (FreeNeighbours(puzzle, search.fixed, cell) < 2) continue;
                search.fixed[static_cast<size_t>(cell)] = 0;
                fixOrder.erase(fixOrder.begin() + static_cast<std::ptrdiff_t>(i));
            }
            finished = GuidedEndgame(search, numberOf, GUIDED_STATES);
        }
        if (!finished) return std::optional<std::vector<int>>{};
        return std::optional<std::vector<int>>{std::move(search.moves)};
    };

    // Orders of filling: farthest from the blank's goal first (ties in reading order, or
    // against it), then plain reading order, then column by column. The first that gets through
    // gives the answer.
    const std::vector<int> columnOrder = [&] {
        std::vector<int> rank(static_cast<size_t>(cells));
        for (int c = 0; c < cells; ++c)
            rank[static_cast<size_t>(c)] = (c % board.columns) * board.rows + c / board.columns;
        return rank;
    }();
    Before = [&](int strategy, int a, int b) {
        size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
        switch (strategy) {
        case 0:
            return distance[ia] > distance[ib] || (distance[ia] == distance[ib] && a < b);
        case 1:
            return distance[ia] > distance[ib] || (distance[ia] == distance[ib] && a > b);
        case 2:
            return a < b;
        default:
            return columnOrder[ia] < columnOrder[ib];
        }
    };
    // A shape without a neck is filled ear by ear toward a 2 x 3 core, where every arrangement of
    // the right parity can be reached; with two blocks or more, two of them are given core cells
    // (blocks may stand anywhere between the numbers), which makes any parity right.
    // When a long ear cannot be fed (too few tiles to spare), a core a little farther off grows
    // other ears.
    const bool withoutNeck =
        EarFill::WithoutNeck(startPuzzle, std::vector<char>(static_cast<size_t>(cells), 0));
    for (int rank = 0; withoutNeck && rank < CORES_TRIED; ++rank) {
        std::vector<int> core = EarFill::NearestPatch(
            startPuzzle, std::vector<char>(static_cast<size_t>(cells), 0), startPuzzle.blankGoal, rank);
        if (core.empty()) break;
        std::vector<int> earGoal = goalCode;
        // Two core cells hold blocks, the farthest from the blank's goal first, never the cell the
        // blank's last walk starts from; the rest in reading order.
        auto goalWithBlocksAt = [&](int first, int second) {
            std::vector<int> codes;
            int k = 0;
            for (int c : playable) {
                if (c == first || c == second) {
                    codes.push_back(CODE_BLOCK);
                } else if (k < numbers) {
                    codes.push_back(++k);
                } else if (k == numbers) {
                    codes.push_back(0);
                    ++k;
                } else {
                    codes.push_back(CODE_BLOCK);
                }
            }
            return codes;
        };
        if (blocks >= 2 && !core.empty()) {
            std::vector<int> byDistance = core;
            std::stable_sort(byDistance.begin(), byDistance.end(), [&](int a, int b) {
                return distance[static_cast<size_t>(a)] > distance[static_cast<size_t>(b)];
            });
            bool found = false;
            for (size_t i = 0; i < byDistance.size() && !found; ++i)
                for (size_t j = i + 1; j < byDistance.size() && !found; ++j) {
                    earGoal = goalWithBlocksAt(byDistance[i], byDistance[j]);
                    std::vector<int> unused;
                    int start = EarFill::TailStart(buildPuzzle(earGoal, unused), core);
                    found = start != byDistance[i] && start != byDistance[j];
                }
            if (!found) core.clear();
        }
        std::vector<int> earNumberOf;
        const SlidePuzzle earStart = buildPuzzle(earGoal, earNumberOf);
        std::vector<char> earBlockCell(static_cast<size_t>(cells), 0);
        for (size_t i = 0; i < playable.size(); ++i)
            earBlockCell[static_cast<size_t>(playable[i])] = earGoal[i] == CODE_BLOCK ? 1 : 0;
        puzzle = earStart;
        PlacementSearch search(puzzle);
        if (!core.empty() && EarFill::Solve(search, earBlockCell, core) && puzzle.IsSolved()) {
            // The first filling order, when it gets through, is often shorter.
            auto plain = attempt(0, true, false);
            result.moves =
                plain && plain->size() < search.moves.size() ? std::move(*plain) : std::move(search.moves);
            return result;
        }
    }
    // Squares of four cells hanging on one cell of the rest: their three other tiles never leave
    // and only turn round, so each is turned until it is right while the blank stands on the cell
    // it hangs on, and fixed. What is left, when it has no neck, is filled ear by ear.
    auto squaresFirst = [&]() -> std::optional<std::vector<int>> {
        puzzle = startPuzzle;
        PlacementSearch search(puzzle);
        // A square's goal may be taken from how it can be turned, so the goal is a copy here:
        // the number each cell wants (0: the blank, CODE_BLOCK: a block).
        std::vector<char> squareBlockCell = blockCell;
        std::vector<int> wantedNumber(static_cast<size_t>(cells), CODE_HOLE);
        for (int c : playable)
            wantedNumber[static_cast<size_t>(c)] = c == puzzle.blankGoal ? 0
                                                   : blockCell[static_cast<size_t>(c)]
                                                       ? CODE_BLOCK
                                                       : numberOf[static_cast<size_t>(c)];
        // The square's tiles as they stand taken for its goal, when the numbers stay in reading order.
        auto takeAsGoal = [&](const std::vector<int>& squareCells) {
            std::vector<int> changed = wantedNumber;
            for (int cell : squareCells) {
                int tile = puzzle.tiles[static_cast<size_t>(cell)];
                changed[static_cast<size_t>(cell)] =
                    tile == SlidePuzzle::FREE_TILE ? CODE_BLOCK : wantedNumber[static_cast<size_t>(tile)];
            }
            int last = 0;
            for (int c : playable) {
                int number = changed[static_cast<size_t>(c)];
                if (number < 1) continue;
                if (number <= last) return false;
                last = number;
            }
            for (int cell : squareCells) {
                int& tile = puzzle.tiles[static_cast<size_t>(cell)];
                squareBlockCell[static_cast<size_t>(cell)] = tile == SlidePuzzle::FREE_TILE ? 1 : 0;
                if (tile >= 0) tile = cell;
            }
            wantedNumber = std::move(changed);
            return true;
        };
        auto open = [&](int r, int c) {
            return r >= 0 && c >= 0 && r < board.rows && c < board.columns &&
                   puzzle.tiles[static_cast<size_t>(r * board.columns + c)] != SlidePuzzle::HOLE &&
                   !search.fixed[static_cast<size_t>(r * board.columns + c)];
        };
        auto wanted = [&](int cell) {
            return cell == puzzle.blankGoal                     ? SlidePuzzle::BLANK
                   : squareBlockCell[static_cast<size_t>(cell)] ? SlidePuzzle::FREE_TILE
                                                                : cell;
        };
        // Squares on the way to the blank's goal, outermost first, with the cell each hangs on;
        // the blank waits on the innermost hinge and they are turned last, inward out.
        std::vector<std::pair<std::vector<int>, int>> chain;
        int chainEnd = puzzle.blankGoal;
        // A square fixed may leave the next one of a chain hanging: passes go on while any is fixed.
        for (bool progressed = true; progressed;) {
            progressed = false;
            // A dead end's tile never leaves it (none passes the blank in a cell with one way in).
            for (int x : playable) {
                if (search.fixed[static_cast<size_t>(x)] || x == chainEnd) continue;
                int around[4], exits = 0, way = -1;
                int n = puzzle.Neighbours(x, around);
                for (int i = 0; i < n; ++i)
                    if (!search.fixed[static_cast<size_t>(around[i])]) {
                        ++exits;
                        way = around[i];
                    }
                if (exits != 1) continue;
                if (puzzle.BlankCell() == x && !search.MoveBlank(way)) return std::nullopt;
                if (puzzle.tiles[static_cast<size_t>(x)] != wanted(x) && !takeAsGoal({x}))
                    return std::nullopt;
                search.fixed[static_cast<size_t>(x)] = 1;
                progressed = true;
            }
            for (int r = 0; r + 1 < board.rows; ++r)
                for (int c = 0; c + 1 < board.columns; ++c) {
                    // The square in turning order, and the one cell of it with neighbours outside.
                    const int ring[4] = {r * board.columns + c, r * board.columns + c + 1,
                                         (r + 1) * board.columns + c + 1, (r + 1) * board.columns + c};
                    int hinge = -1, hinges = 0;
                    bool whole = true;
                    for (int i = 0; i < 4; ++i) {
                        int cell = ring[i];
                        int cr = cell / board.columns, cc = cell % board.columns;
                        whole = whole && open(cr, cc);
                        int outside = 0;
                        const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
                        for (int k = 0; k < 4; ++k) {
                            int nr = cr + dr[k], nc = cc + dc[k];
                            bool inSquare = nr >= r && nr <= r + 1 && nc >= c && nc <= c + 1;
                            if (!inSquare && open(nr, nc)) ++outside;
                        }
                        if (outside > 0) {
                            hinge = i;
                            ++hinges;
                        }
                    }
                    if (!whole || hinges != 1) continue;
                    int at = ring[hinge];
                    if (chainEnd != at &&
                        std::find(std::begin(ring), std::end(ring), chainEnd) != std::end(ring)) {
                        chain.emplace_back(std::vector<int>(std::begin(ring), std::end(ring)), at);
                        chainEnd = at;
                        if (!search.MoveBlank(at)) return std::nullopt;
                        for (int i = 1; i < 4; ++i)
                            search.fixed[static_cast<size_t>(ring[(hinge + i) % 4])] = 1;
                        progressed = true;
                        continue;
                    }
                    if (!search.MoveBlank(at)) return std::nullopt;
                    auto right = [&] {
                        for (int i = 1; i < 4; ++i)
                            if (puzzle.tiles[static_cast<size_t>(ring[(hinge + i) % 4])] !=
                                wanted(ring[(hinge + i) % 4]))
                                return false;
                        return true;
                    };
                    for (int turn = 0; turn < 3 && !right(); ++turn)
                        for (int i = 1; i <= 4; ++i)
                            search.Slide(ring[(hinge + i) % 4]);
                    if (!right()) {
                        const std::vector<int> others{ring[(hinge + 1) % 4], ring[(hinge + 2) % 4],
                                                      ring[(hinge + 3) % 4]};
                        bool taken = false;
                        for (int turn = 0; turn < 3 && !(taken = takeAsGoal(others)); ++turn)
                            for (int i = 1; i <= 4; ++i)
                                search.Slide(ring[(hinge + i) % 4]);
                        if (!taken) return std::nullopt;
                    }
                    for (int i = 1; i < 4; ++i)
                        search.fixed[static_cast<size_t>(ring[(hinge + i) % 4])] = 1;
                    progressed = true;
                }
        }
        const int blankGoal = puzzle.blankGoal;
        puzzle.blankGoal = chainEnd;
        std::vector<int> core = EarFill::NearestPatch(puzzle, search.fixed, puzzle.blankGoal);
        bool filled = !core.empty() && EarFill::Solve(search, squareBlockCell, core);
        puzzle.blankGoal = blankGoal;
        if (!filled) return std::nullopt;
        for (size_t i = chain.size(); i-- > 0;) {
            // This square's tiles right and the blank on the next hinge out (the goal, last).
            const std::vector<int>& ring = chain[i].first;
            int next = i > 0 ? chain[i - 1].second : blankGoal;
            std::vector<int> want(static_cast<size_t>(cells), SlidePuzzle::HOLE);
            for (int cell : ring) {
                search.fixed[static_cast<size_t>(cell)] = 0;
                want[static_cast<size_t>(cell)] = cell == next ? SlidePuzzle::BLANK : wanted(cell);
            }
            if (i == 0) {
                // The blank's own square: any of its turns the daily rule accepts (its block may
                // stand on either side of the blank).
                std::fill(search.fixed.begin(), search.fixed.end(), 1);
                for (int cell : ring)
                    search.fixed[static_cast<size_t>(cell)] = 0;
                std::vector<int> numberAt(static_cast<size_t>(cells), -1);
                for (int c : playable)
                    if (wantedNumber[static_cast<size_t>(c)] >= 1)
                        numberAt[static_cast<size_t>(c)] = wantedNumber[static_cast<size_t>(c)];
                if (!Endgame(search, numberAt)) return std::nullopt;
                break;
            }
            if (!EarFill::SolveCells(search, ring, want)) return std::nullopt;
            for (int cell : ring)
                search.fixed[static_cast<size_t>(cell)] = cell != next;
        }
        // The goal may have been changed: the answer is checked by the daily rule itself.
        if (!Replayed(board.codes, search.moves)) return std::nullopt;
        return std::move(search.moves);
    };
    // Behind a neck, blocks cannot trade places with those of the rest, so each part has a parity
    // of its own that the goal may miss. A block's goal traded with the number (or the blank) just
    // before or after it in reading order keeps the numbers in order and flips a parity:
    // such goals, one trade or two, are tried with the first filling order while time allows.
    auto tryTrades = [&]() -> std::optional<std::vector<int>> {
        const auto started = std::chrono::steady_clock::now();
        std::vector<std::pair<size_t, size_t>> trades;
        for (size_t i = 0; i < playable.size(); ++i) {
            if (goalCode[i] != CODE_BLOCK) continue;
            for (size_t n : {i - 1, i + 1}) {
                // The blank may trade with the block after it (it stays after the last number).
                if (n >= playable.size() || goalCode[n] < 0 || (goalCode[n] == 0 && n > i)) continue;
                bool reaches =
                    goalCode[n] == 0 ||
                    numberReach[static_cast<size_t>(goalCode[n])][static_cast<size_t>(playable[i])];
                if (reaches && blockReach[static_cast<size_t>(playable[n])]) trades.emplace_back(i, n);
            }
        }
        const std::vector<int> plainGoal = goalCode;
        auto tryGoal = [&](const std::vector<int>& codes) -> std::optional<std::vector<int>> {
            startPuzzle = buildPuzzle(codes, numberOf);
            for (size_t i = 0; i < playable.size(); ++i)
                blockCell[static_cast<size_t>(playable[i])] = codes[i] == CODE_BLOCK ? 1 : 0;
            if (codes == plainGoal) return std::nullopt;
            auto moves = squaresFirst();
            return moves ? moves : attempt(0, true, false);
        };
        for (size_t a = 0; a < trades.size(); ++a)
            for (size_t b = a; b < trades.size(); ++b) {
                if (std::chrono::steady_clock::now() - started > TRADE_TIME) break;
                if (cancel && cancel->load(std::memory_order_relaxed)) break;
                std::vector<int> codes = plainGoal;
                std::swap(codes[trades[a].first], codes[trades[a].second]);
                if (b != a) {
                    // Two trades on distinct cells only.
                    if (trades[b].first == trades[a].first || trades[b].second == trades[a].second ||
                        trades[b].first == trades[a].second || trades[b].second == trades[a].first)
                        continue;
                    std::swap(codes[trades[b].first], codes[trades[b].second]);
                }
                if (auto moves = tryGoal(codes)) return moves;
            }
        tryGoal(plainGoal);
        return std::nullopt;
    };
    const bool neck = !withoutNeck;
    if (neck)
        if (auto moves = squaresFirst()) {
            result.moves = std::move(*moves);
            return result;
        }
    // The first filling order, quick when it gets through; else the pieces the shape falls into
    // at its necks, leaf by leaf, each with a goal of its own.
    if (neck) {
        if (auto plain = attempt(0, true, false)) {
            result.moves = std::move(*plain);
            return result;
        }
        if (cancel && cancel->load(std::memory_order_relaxed))
            return Failure(SolveStatus::Cancelled, "the search was cancelled");
        puzzle = buildPuzzle(goalCode, numberOf);
        PlacementSearch search(puzzle);
        std::vector<int> goalOfCell(static_cast<size_t>(cells), CODE_HOLE);
        for (size_t i = 0; i < playable.size(); ++i)
            goalOfCell[static_cast<size_t>(playable[i])] = goalCode[i];
        if (ComponentFill::Solve(search, goalOfCell) && Replayed(board.codes, search.moves)) {
            result.moves = std::move(search.moves);
            return result;
        }
    }
    for (int strategy = neck ? 1 : 0; strategy < 9; ++strategy) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return Failure(SolveStatus::Cancelled, "the search was cancelled");
        // Traded goals once the plain orders keeping the core free have failed.
        if (strategy == 4 && neck && blocks >= 2)
            if (auto moves = tryTrades()) {
                result.moves = std::move(*moves);
                return result;
            }
        // The guided search, slow when it fails, only once every plain order has failed.
        auto moves = strategy < 8 ? attempt(strategy % 4, strategy < 4, false) : attempt(0, true, true);
        if (moves) {
            result.moves = std::move(*moves);
            return result;
        }
    }
    // A board with few arrangements, or whose blank reaches few, is searched over all of them
    // (blocks have no names): that finds an answer, or proves there is none.
    ArrangementSearch::Result everything = ArrangementSearch::Solve(board, cancel);
    if (everything.outcome == ArrangementSearch::Outcome::Cancelled)
        return Failure(SolveStatus::Cancelled, "the search was cancelled");
    if (everything.outcome == ArrangementSearch::Outcome::Exhausted)
        return Failure(SolveStatus::NoSolution,
                       "no sequence of moves solves this board (no arrangement it can reach is in order)");
    if (everything.outcome == ArrangementSearch::Outcome::Found) {
        result.moves = std::move(everything.moves);
        return result;
    }
    return Failure(SolveStatus::GaveUp, "no solution was found for this shape, though one may exist");
}

} // namespace korvel
