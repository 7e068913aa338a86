#include "solver/ComponentFill.h"

#include <algorithm>
#include <utility>

#include "board/BoardText.h"
#include "solver/DailySolver.h"
#include "solver/EarFill.h"
#include "solver/RegionPieces.h"

namespace korvel {

namespace {

// Pieces of at most this many cells are searched over all their arrangements; up to the larger
// count when filling them ear by ear fails.
constexpr size_t SEARCHED_PIECE = 6;
constexpr size_t SEARCHED_PIECE_LAST = 8;

int CodeOf(const std::vector<int>& goal, int tile) {
    if (tile >= 0) return goal[static_cast<size_t>(tile)];
    return tile == SlidePuzzle::BLANK ? 0 : (tile == SlidePuzzle::FREE_TILE ? CODE_BLOCK : CODE_HOLE);
}

class PieceSolver {
public:
    PieceSolver(PlacementSearch& search, std::vector<int>& goal)
        : search(search), p(search.puzzle), goal(goal) {}

    // Solves `piece` with every other cell fixed. A leaf ends with the blank on its cut cell
    // `hinge` and its other cells right; the last piece (`last`) ends solved.
    bool Solve(const std::vector<int>& piece, int hinge, bool last) {
        std::vector<char> saved = search.fixed;
        std::fill(search.fixed.begin(), search.fixed.end(), 1);
        for (int c : piece)
            search.fixed[static_cast<size_t>(c)] = 0;
        // The cells whose goal may change: the piece without its cut cell (with it, when last).
        std::vector<int> changeable;
        for (int c : piece)
            if (last || c != hinge) changeable.push_back(c);
        std::sort(changeable.begin(), changeable.end());
        bool ok = piece.size() <= SEARCHED_PIECE
                      ? Search(piece, changeable, hinge, last)
                      : Fill(changeable, hinge, last) ||
                            (piece.size() <= SEARCHED_PIECE_LAST && Search(piece, changeable, hinge, last));
        search.fixed = std::move(saved);
        if (!ok) return false;
        // What the search accepted becomes the goal of these cells.
        std::vector<int> accepted = goal;
        for (int c : changeable)
            accepted[static_cast<size_t>(c)] = CodeOf(goal, p.tiles[static_cast<size_t>(c)]);
        Regoal(accepted);
        if (!last)
            for (int c : changeable)
                search.fixed[static_cast<size_t>(c)] = 1;
        return true;
    }

private:
    // The daily rule on the goal with the cells of `changeable` as they stand in `tiles`.
    bool Accepts(const std::vector<int>& tiles, const std::vector<int>& changeable) const {
        std::vector<int> codes = goal;
        for (int c : changeable)
            codes[static_cast<size_t>(c)] = CodeOf(goal, tiles[static_cast<size_t>(c)]);
        return DailySolver::IsSolved(codes);
    }

    bool Search(const std::vector<int>& piece, const std::vector<int>& changeable, int hinge, bool last) {
        return EarFill::SearchCells(search, piece, [&](const std::vector<int>& tiles) {
            return (last || tiles[static_cast<size_t>(hinge)] == SlidePuzzle::BLANK) &&
                   Accepts(tiles, changeable);
        });
    }

    // Names the tiles after a new goal (same numbers, other cells), and the blank's goal with it.
    void Regoal(const std::vector<int>& next) {
        std::vector<int> cellOf(next.size() + 1, -1);
        for (size_t c = 0; c < next.size(); ++c) {
            if (next[c] >= 1) cellOf[static_cast<size_t>(next[c])] = static_cast<int>(c);
            if (next[c] == 0) p.blankGoal = static_cast<int>(c);
        }
        for (int& tile : p.tiles)
            if (tile >= 0) tile = cellOf[static_cast<size_t>(goal[static_cast<size_t>(tile)])];
        goal = next;
    }

    // Goals that differ from the present one inside `changeable` only and still keep the numbers
    // in reading order: a block traded with the number (or blank) beside it in reading order, which
    // flips the parity; with two blocks or more, two of them moved into `core`, which makes any
    // parity fit there.
    std::vector<std::vector<int>> Variants(const std::vector<int>& changeable,
                                           const std::vector<int>& core) const {
        std::vector<std::vector<int>> variants;
        auto add = [&](std::vector<int> codes) {
            if (codes != goal && DailySolver::IsSolved(codes) &&
                std::find(variants.begin(), variants.end(), codes) == variants.end())
                variants.push_back(std::move(codes));
        };
        int blocks = 0;
        for (int c : changeable)
            blocks += goal[static_cast<size_t>(c)] == CODE_BLOCK ? 1 : 0;
        if (blocks >= 2) {
            for (size_t i = 0; i < core.size(); ++i)
                for (size_t j = i + 1; j < core.size(); ++j) {
                    int a = core[i], b = core[j];
                    if (a == p.blankGoal || b == p.blankGoal) continue;
                    // The contents in reading order, the last two blocks taken out for a and b.
                    std::vector<int> contents;
                    for (int c : changeable)
                        contents.push_back(goal[static_cast<size_t>(c)]);
                    for (int taken = 0, k = static_cast<int>(contents.size()); k-- > 0 && taken < 2;)
                        if (contents[static_cast<size_t>(k)] == CODE_BLOCK) {
                            contents.erase(contents.begin() + k);
                            ++taken;
                        }
                    std::vector<int> codes = goal;
                    size_t next = 0;
                    for (int c : changeable)
                        codes[static_cast<size_t>(c)] = c == a || c == b ? CODE_BLOCK : contents[next++];
                    add(std::move(codes));
                }
        }
        // Trades between cells next to each other in reading order (holes between them aside).
        int previous = -1;
        for (int c = 0; c < p.Cells(); ++c) {
            if (goal[static_cast<size_t>(c)] == CODE_HOLE) continue;
            bool both = previous >= 0 && std::binary_search(changeable.begin(), changeable.end(), previous) &&
                        std::binary_search(changeable.begin(), changeable.end(), c);
            if (both && (goal[static_cast<size_t>(c)] == CODE_BLOCK) !=
                            (goal[static_cast<size_t>(previous)] == CODE_BLOCK)) {
                std::vector<int> codes = goal;
                std::swap(codes[static_cast<size_t>(c)], codes[static_cast<size_t>(previous)]);
                add(std::move(codes));
            }
            previous = c;
        }
        return variants;
    }

    // Ear by ear toward a core beside `hinge`, the goal varied when that misses.
    bool Fill(const std::vector<int>& changeable, int hinge, bool last) {
        const std::vector<int> startTiles = p.tiles, startGoal = goal;
        const int startBlankGoal = p.blankGoal;
        const size_t startMoves = search.moves.size();
        const std::vector<char> startFixed = search.fixed;
        auto restore = [&] {
            p.tiles = startTiles;
            goal = startGoal;
            p.blankGoal = startBlankGoal;
            search.moves.resize(startMoves);
            search.fixed = startFixed;
        };
        auto attempt = [&](const std::vector<int>* variant) {
            if (variant) Regoal(*variant);
            const int blankGoal = p.blankGoal;
            if (!last) p.blankGoal = hinge;
            std::vector<char> blockCell(goal.size(), 0);
            for (size_t c = 0; c < goal.size(); ++c)
                blockCell[c] = goal[c] == CODE_BLOCK ? 1 : 0;
            std::vector<int> core = EarFill::NearestPatch(p, search.fixed, p.blankGoal);
            bool ok = !core.empty() && EarFill::Solve(search, blockCell, core);
            p.blankGoal = blankGoal;
            return ok && (last || p.tiles[static_cast<size_t>(hinge)] == SlidePuzzle::BLANK) &&
                   Accepts(p.tiles, changeable);
        };
        if (attempt(nullptr)) return true;
        restore();
        std::vector<int> core = EarFill::NearestPatch(p, search.fixed, last ? p.blankGoal : hinge);
        for (const std::vector<int>& variant : Variants(changeable, core)) {
            if (attempt(&variant)) return true;
            restore();
        }
        return false;
    }

    PlacementSearch& search;
    SlidePuzzle& p;
    std::vector<int>& goal;
};

} // namespace

bool ComponentFill::Solve(PlacementSearch& search, std::vector<int>& goal) {
    SlidePuzzle& p = search.puzzle;
    PieceSolver pieces(search, goal);
    for (int round = 0; round <= p.Cells(); ++round) {
        RegionPieces split = RegionPieces::Of(p, RegionPieces::FreeCells(p, search.fixed));
        const std::vector<std::vector<int>>& all = split.pieces;
        const std::vector<char>& cut = split.cut;
        if (all.size() <= 1) {
            if (!all.empty() && !pieces.Solve(all.front(), p.blankGoal, true)) return false;
            std::vector<int> codes;
            for (int tile : p.tiles)
                codes.push_back(CodeOf(goal, tile));
            return DailySolver::IsSolved(codes);
        }
        // A leaf: a piece with one cut cell, the blank's goal not among its other cells.
        const std::vector<int>* leaf = nullptr;
        int hinge = -1;
        for (const auto& piece : all) {
            int cuts = 0, at = -1;
            for (int c : piece)
                if (cut[static_cast<size_t>(c)]) {
                    ++cuts;
                    at = c;
                }
            bool holdsGoal =
                std::find(piece.begin(), piece.end(), p.blankGoal) != piece.end() && at != p.blankGoal;
            if (cuts == 1 && !holdsGoal) {
                leaf = &piece;
                hinge = at;
                break;
            }
        }
        if (!leaf || !search.MoveBlank(hinge) || !pieces.Solve(*leaf, hinge, false)) return false;
    }
    return false;
}

bool ComponentFill::LeafOutOfParity(int rows, int columns, const std::vector<int>& codes) {
    SlidePuzzle shape;
    shape.rows = rows;
    shape.columns = columns;
    int blocks = 0;
    for (int code : codes) {
        shape.tiles.push_back(code == CODE_HOLE ? SlidePuzzle::HOLE : SlidePuzzle::FREE_TILE);
        blocks += code == CODE_BLOCK ? 1 : 0;
    }
    RegionPieces split =
        RegionPieces::Of(shape, RegionPieces::FreeCells(shape, std::vector<char>(codes.size(), 0)));
    const std::vector<std::vector<int>>& all = split.pieces;
    const std::vector<char>& cut = split.cut;
    if (all.size() < 2) return false;
    for (std::vector<int> piece : all) {
        std::sort(piece.begin(), piece.end());
        int cuts = 0, hinge = -1;
        for (int c : piece)
            if (cut[static_cast<size_t>(c)]) {
                ++cuts;
                hinge = c;
            }
        if (cuts != 1) continue;
        std::vector<int> numbers;
        bool onlyNumbers = true;
        for (int c : piece)
            if (c != hinge) {
                onlyNumbers = onlyNumbers && codes[static_cast<size_t>(c)] >= 1;
                numbers.push_back(codes[static_cast<size_t>(c)]);
            }
        if (!onlyNumbers) continue;
        // The blank may end inside the piece only on its last cell, with blocks on every playable
        // cell after it: then the argument does not hold.
        if (piece.back() != hinge) {
            int after = 0;
            for (size_t c = static_cast<size_t>(piece.back()) + 1; c < codes.size(); ++c)
                after += codes[c] != CODE_HOLE ? 1 : 0;
            if (after <= blocks) continue;
        }
        int inversions = 0;
        for (size_t i = 0; i < numbers.size(); ++i)
            for (size_t j = i + 1; j < numbers.size(); ++j)
                inversions += numbers[i] > numbers[j] ? 1 : 0;
        if (inversions % 2 == 1) return true;
    }
    return false;
}

} // namespace korvel
