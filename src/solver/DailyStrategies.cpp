#include "solver/DailyStrategies.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>

#include "solver/ComponentFill.h"
#include "solver/DailyEndgame.h"
#include "solver/DailySolver.h"
#include "solver/EarFill.h"
#include "solver/PlacementSearch.h"
#include "solver/RegionPieces.h"

namespace korvel {

namespace {

// Free cells at or below this count are finished by a search over all their arrangements; up to
// the larger count when no cell can be filled alone any more.
constexpr int ENDGAME_CELLS = 7;
constexpr int STUCK_ENDGAME_CELLS = 9;
// Failing that, the region grows to this many cells for a guided search of at most so many states.
constexpr int GUIDED_CELLS = 16;
constexpr size_t GUIDED_STATES = 100000;
// Cores the ear filling tries, nearest first.
constexpr int CORES_TRIED = 4;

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

// Whether the moves, played on the board, leave it solved by the daily rule.
bool Replayed(std::vector<int> codes, const std::vector<int>& moves) {
    int blankAt = static_cast<int>(std::find(codes.begin(), codes.end(), 0) - codes.begin());
    for (int cell : moves) {
        std::swap(codes[static_cast<size_t>(cell)], codes[static_cast<size_t>(blankAt)]);
        blankAt = cell;
    }
    return DailySolver::IsSolved(codes);
}

// Gives back the cells filled last (latest first, never one that would be a dead end: a tile that
// wanders into a dead end never comes out in its place) until `free` cells are free.
void GiveBack(PlacementSearch& search, std::vector<int>& fixOrder, int& freeCount, int free) {
    for (size_t i = fixOrder.size(); i-- > 0 && freeCount < free;) {
        int cell = fixOrder[i];
        if (FreeNeighbours(search.puzzle, search.fixed, cell) < 2) continue;
        search.fixed[static_cast<size_t>(cell)] = 0;
        ++freeCount;
        fixOrder.erase(fixOrder.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace

DailyStrategies::DailyStrategies(const BoardCodes& board, const DailyGoal& goal,
                                 const std::vector<int>& goalCodes, const std::atomic<bool>* cancel)
    : board(board), goal(goal), cancel(cancel), cells(board.rows * board.columns),
      plain(goal.Target(goalCodes)) {
    withoutNeck = EarFill::WithoutNeck(plain.start, std::vector<char>(static_cast<size_t>(cells), 0));
    distance.assign(static_cast<size_t>(cells), -1);
    std::deque<int> queue{plain.start.blankGoal};
    distance[static_cast<size_t>(plain.start.blankGoal)] = 0;
    int around[4];
    while (!queue.empty()) {
        int c = queue.front();
        queue.pop_front();
        int n = plain.start.Neighbours(c, around);
        for (int i = 0; i < n; ++i)
            if (distance[static_cast<size_t>(around[i])] < 0) {
                distance[static_cast<size_t>(around[i])] = distance[static_cast<size_t>(c)] + 1;
                queue.push_back(around[i]);
            }
    }
    std::vector<int> nearest = goal.Playable();
    std::stable_sort(nearest.begin(), nearest.end(), [&](int a, int b) {
        return distance[static_cast<size_t>(a)] < distance[static_cast<size_t>(b)];
    });
    core.assign(static_cast<size_t>(cells), 0);
    for (size_t i = 0; i < nearest.size() && i < static_cast<size_t>(ENDGAME_CELLS); ++i)
        core[static_cast<size_t>(nearest[i])] = 1;
    columnOrder.resize(static_cast<size_t>(cells));
    for (int c = 0; c < cells; ++c)
        columnOrder[static_cast<size_t>(c)] = (c % board.columns) * board.rows + c / board.columns;
}

bool DailyStrategies::Cancelled() const {
    return cancel && cancel->load(std::memory_order_relaxed);
}

bool DailyStrategies::Before(FillOrder order, int a, int b) const {
    size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
    switch (order) {
    case FillOrder::FarthestFirst:
        return distance[ia] > distance[ib] || (distance[ia] == distance[ib] && a < b);
    case FillOrder::FarthestFirstAgainstReading:
        return distance[ia] > distance[ib] || (distance[ia] == distance[ib] && a > b);
    case FillOrder::Reading:
        return a < b;
    case FillOrder::Columns:
        break;
    }
    return columnOrder[ia] < columnOrder[ib];
}

std::optional<DailyStrategies::Moves> DailyStrategies::EarFillToCore() const {
    if (!withoutNeck) return std::nullopt;
    const std::vector<char> none(static_cast<size_t>(cells), 0);
    // Two core cells hold blocks, the rest of the goal in reading order.
    auto goalWithBlocksAt = [&](int first, int second) {
        std::vector<int> codes;
        int k = 0;
        for (int c : goal.Playable()) {
            if (c == first || c == second) {
                codes.push_back(CODE_BLOCK);
            } else if (k < goal.Numbers()) {
                codes.push_back(++k);
            } else if (k == goal.Numbers()) {
                codes.push_back(0);
                ++k;
            } else {
                codes.push_back(CODE_BLOCK);
            }
        }
        return codes;
    };
    // When a long ear cannot be fed (too few tiles to spare), a core a little farther off grows
    // other ears.
    for (int rank = 0; rank < CORES_TRIED; ++rank) {
        std::vector<int> patch = EarFill::NearestPatch(plain.start, none, plain.start.blankGoal, rank);
        if (patch.empty()) break;
        std::vector<int> earGoal = plain.codes;
        if (goal.Blocks() >= 2) {
            // The blocks' core cells: the farthest from the blank's goal first, never the cell the
            // blank's last walk starts from.
            std::vector<int> byDistance = patch;
            std::stable_sort(byDistance.begin(), byDistance.end(), [&](int a, int b) {
                return distance[static_cast<size_t>(a)] > distance[static_cast<size_t>(b)];
            });
            bool found = false;
            for (size_t i = 0; i < byDistance.size() && !found; ++i)
                for (size_t j = i + 1; j < byDistance.size() && !found; ++j) {
                    earGoal = goalWithBlocksAt(byDistance[i], byDistance[j]);
                    int start = EarFill::TailStart(goal.Target(earGoal).start, patch);
                    found = start != byDistance[i] && start != byDistance[j];
                }
            if (!found) continue;
        }
        const DailyTarget ear = goal.Target(earGoal);
        SlidePuzzle puzzle = ear.start;
        PlacementSearch search(puzzle);
        if (EarFill::Solve(search, ear.blockCell, patch) && puzzle.IsSolved()) {
            // The first filling order, when it gets through, is often shorter.
            auto filled = FillInOrder(plain, FillOrder::FarthestFirst, true, false);
            if (filled && filled->size() < search.moves.size()) return filled;
            return std::move(search.moves);
        }
    }
    return std::nullopt;
}

std::optional<DailyStrategies::Moves> DailyStrategies::SquaresFirst(const DailyTarget& target) const {
    const std::vector<int>& playable = goal.Playable();
    SlidePuzzle puzzle = target.start;
    PlacementSearch search(puzzle);
    // A square's goal may be taken from how it can be turned, so the goal is a copy here:
    // the number each cell wants (0: the blank, CODE_BLOCK: a block).
    std::vector<char> squareBlockCell = target.blockCell;
    std::vector<int> wantedNumber(static_cast<size_t>(cells), CODE_HOLE);
    for (int c : playable)
        wantedNumber[static_cast<size_t>(c)] = c == puzzle.blankGoal ? 0
                                               : target.blockCell[static_cast<size_t>(c)]
                                                   ? CODE_BLOCK
                                                   : target.numberOf[static_cast<size_t>(c)];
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
            if (puzzle.tiles[static_cast<size_t>(x)] != wanted(x) && !takeAsGoal({x})) return std::nullopt;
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
    // What is left, when it has no neck, is filled ear by ear.
    const int blankGoal = puzzle.blankGoal;
    puzzle.blankGoal = chainEnd;
    std::vector<int> patch = EarFill::NearestPatch(puzzle, search.fixed, puzzle.blankGoal);
    bool filled = !patch.empty() && EarFill::Solve(search, squareBlockCell, patch);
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
            if (!DailyEndgame::Exhaustive(search, numberAt)) return std::nullopt;
            break;
        }
        if (!EarFill::SolveCells(search, ring, want)) return std::nullopt;
        for (int cell : ring)
            search.fixed[static_cast<size_t>(cell)] = cell != next;
    }
    // The goal may have been changed: the answer is checked by the daily rule itself.
    if (!Replayed(board.codes, search.moves)) return std::nullopt;
    return std::move(search.moves);
}

std::optional<DailyStrategies::Moves> DailyStrategies::FillInOrder(const DailyTarget& target, FillOrder order,
                                                                   bool reserveCore, bool guided) const {
    const std::vector<int>& playable = goal.Playable();
    SlidePuzzle puzzle = target.start;
    PlacementSearch search(puzzle);
    std::vector<int> fixOrder;
    int freeCount = static_cast<int>(playable.size());
    auto fix = [&](int cell) {
        search.fixed[static_cast<size_t>(cell)] = 1;
        fixOrder.push_back(cell);
        --freeCount;
    };
    auto tileFor = [&](int cell, int avoid) {
        return search.TileFor(target.blockCell[static_cast<size_t>(cell)] ? SlidePuzzle::FREE_TILE : cell,
                              cell, avoid);
    };
    while (freeCount > ENDGAME_CELLS) {
        if (Cancelled()) return std::nullopt;
        std::vector<int> cellOrder;
        for (int c : playable)
            if (!search.fixed[static_cast<size_t>(c)] && c != puzzle.blankGoal &&
                !(reserveCore && core[static_cast<size_t>(c)]))
                cellOrder.push_back(c);
        std::stable_sort(cellOrder.begin(), cellOrder.end(),
                         [&](int a, int b) { return Before(order, a, b); });
        bool progressed = false;
        int narrowCells = NarrowCells(puzzle, search.fixed);
        // First only cells whose filling leaves no new cell off every cycle, then any.
        for (int pass = 0; pass < 2 && !progressed; ++pass)
            for (int x : cellOrder) {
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
                    int from = tileFor(x, -1);
                    if (from >= 0 && search.PlaceTile(from, x)) {
                        fix(x);
                        progressed = true;
                        break;
                    }
                    continue;
                }
                search.fixed[static_cast<size_t>(x)] = search.fixed[static_cast<size_t>(pocket)] = 1;
                bool wholeWithPocket = OnePiece(puzzle, search.fixed);
                search.fixed[static_cast<size_t>(x)] = search.fixed[static_cast<size_t>(pocket)] = 0;
                if (!wholeWithPocket || !keepsCycles(pocket)) continue;
                int fromA = tileFor(x, -1);
                int fromB = tileFor(pocket, fromA);
                if (fromA >= 0 && fromB >= 0 && search.PlacePair(fromA, x, fromB, pocket)) {
                    fix(x);
                    fix(pocket);
                    progressed = true;
                    break;
                }
            }
        if (!progressed) break;
    }
    // A small last region may allow too few arrangements (four cells in a square only turn
    // round): the cells filled last are given back until the region is as large as searchable.
    bool finished = freeCount <= ENDGAME_CELLS && DailyEndgame::Exhaustive(search, target.numberOf);
    if (!finished) {
        GiveBack(search, fixOrder, freeCount, STUCK_ENDGAME_CELLS);
        finished = freeCount <= STUCK_ENDGAME_CELLS && DailyEndgame::Exhaustive(search, target.numberOf);
    }
    if (!finished && guided) {
        GiveBack(search, fixOrder, freeCount, GUIDED_CELLS);
        finished = DailyEndgame::Guided(search, target.numberOf, GUIDED_STATES);
    }
    if (!finished) return std::nullopt;
    return std::move(search.moves);
}

std::optional<DailyStrategies::Moves> DailyStrategies::PieceByPiece() const {
    SlidePuzzle puzzle = plain.start;
    PlacementSearch search(puzzle);
    std::vector<int> goalOfCell(static_cast<size_t>(cells), CODE_HOLE);
    for (size_t i = 0; i < goal.Playable().size(); ++i)
        goalOfCell[static_cast<size_t>(goal.Playable()[i])] = plain.codes[i];
    // The goal may be changed inside a piece: the answer is checked by the daily rule itself.
    if (!ComponentFill::Solve(search, goalOfCell) || !Replayed(board.codes, search.moves))
        return std::nullopt;
    return std::move(search.moves);
}

std::optional<DailyStrategies::Moves> DailyStrategies::TradedGoals(int goals) const {
    const std::vector<int>& playable = goal.Playable();
    const std::vector<int>& plainGoal = plain.codes;
    std::vector<std::pair<size_t, size_t>> trades;
    for (size_t i = 0; i < playable.size(); ++i) {
        if (plainGoal[i] != CODE_BLOCK) continue;
        for (size_t n : {i - 1, i + 1}) {
            // The blank may trade with the block after it (it stays after the last number).
            if (n >= playable.size() || plainGoal[n] < 0 || (plainGoal[n] == 0 && n > i)) continue;
            bool reaches = plainGoal[n] == 0 || goal.NumberReaches(plainGoal[n], playable[i]);
            if (reaches && goal.BlockReaches(playable[n])) trades.emplace_back(i, n);
        }
    }
    for (size_t a = 0; a < trades.size(); ++a)
        for (size_t b = a; b < trades.size(); ++b) {
            if (goals <= 0 || Cancelled()) break;
            std::vector<int> codes = plainGoal;
            std::swap(codes[trades[a].first], codes[trades[a].second]);
            if (b != a) {
                // Two trades on distinct cells only.
                if (trades[b].first == trades[a].first || trades[b].second == trades[a].second ||
                    trades[b].first == trades[a].second || trades[b].second == trades[a].first)
                    continue;
                std::swap(codes[trades[b].first], codes[trades[b].second]);
            }
            if (codes == plainGoal) continue;
            --goals;
            const DailyTarget traded = goal.Target(codes);
            if (auto moves = SquaresFirst(traded)) return moves;
            if (auto moves = FillInOrder(traded, FillOrder::FarthestFirst, true, false)) return moves;
        }
    return std::nullopt;
}

} // namespace korvel
