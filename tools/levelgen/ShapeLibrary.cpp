/*
 * Builds the list of square figures for one board side, each a family name plus a grid of blank
 * and hole codes. ForSide gathers the figures computed from formulas first and the hand-drawn ones
 * second, then drops repeats by comparing grids. Both kinds go through Make, which puts a cell
 * test to each position: a formula decides from row and column, a drawing looks the cell up in its
 * own text. The order of these steps fixes both the order of the result and the family name a
 * repeated figure keeps.
 */
#include "ShapeLibrary.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <stdexcept>

namespace korvel::levelgen {

namespace {

using CellTest = std::function<bool(int row, int col)>;

// Doubled distance from the centre line, so even sides keep a half-cell centre.
int Offset(int index, int side) {
    // Side 5 gives 4, 2, 0, 2, 4 and side 6 gives 5, 3, 1, 1, 3, 5. Within one side all offsets
    // share a parity, so the sum of two is even; some loops below therefore yield the same figure
    // twice, which ForSide removes.
    return std::abs(2 * index - (side - 1));
}

// Runs the test on each cell before returning and keeps no copy of it, so a caller's lambda may
// capture locals by reference.
Shape Make(const std::string& family, int side, const CellTest& playable) {
    Shape shape{family, BoardCodes{side, side, {}}};
    // Row by row, so cell (r, c) lands at index r * side + c: on side 5, row 2 column 3 is entry
    // 13.
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            shape.codes.codes.push_back(playable(r, c) ? CODE_BLANK : CODE_HOLE);
    return shape;
}

// A drawing: "#" playable, "." hole, one string per row.
Shape Drawn(const std::string& family, const std::vector<std::string>& art) {
    int side = static_cast<int>(art.size());
    // The row count sets the side, and each row must match it before Make runs, because the cell
    // test indexes the strings without a bounds check.
    for (const auto& row : art)
        if (static_cast<int>(row.size()) != side)
            throw std::logic_error("drawing \"" + family + "\" is not square");
    return Make(family, side,
                [&](int r, int c) { return art[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#'; });
}

struct Drawing {
    const char* family;
    std::vector<std::string> art;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings = {
        // side 4
        {"letter T", {"####", "####", ".##.", ".##."}},
        {"letter L", {"##..", "##..", "####", "####"}},
        {"arch", {".##.", "####", "####", "#..#"}},
        {"cup", {"#..#", "####", "####", ".##."}},
        {"keyhole", {"####", "#..#", "####", "####"}},
        {"gate", {"####", "####", "#..#", "#..#"}},
        {"notch", {"####", "####", "####", "#..#"}},
        // side 5
        {"letter T", {"#####", "#####", ".###.", ".###.", ".###."}},
        {"letter H", {"##.##", "##.##", "#####", "##.##", "##.##"}},
        {"letter U", {"##.##", "##.##", "##.##", "#####", "#####"}},
        {"letter C", {"#####", "#####", "##...", "#####", "#####"}},
        {"letter L", {"##...", "##...", "##...", "#####", "#####"}},
        {"arrow", {"..#..", ".###.", "#####", ".###.", ".###."}},
        // side 6
        {"letter H", {"##..##", "##..##", "######", "######", "##..##", "##..##"}},
        {"letter T", {"######", "######", "..##..", "..##..", "..##..", "..##.."}},
        {"letter U", {"##..##", "##..##", "##..##", "##..##", "######", ".####."}},
        {"letter O", {".####.", "######", "##..##", "##..##", "######", ".####."}},
        {"letter C", {".#####", "######", "##....", "##....", "######", ".#####"}},
        {"letter X", {"##..##", "######", ".####.", ".####.", "######", "##..##"}},
        {"letter L", {"##....", "##....", "##....", "##....", "######", "######"}},
        {"heart", {".#..#.", "######", "######", "######", ".####.", "..##.."}},
        {"arrow", {"..##..", ".####.", "######", "######", "..##..", "..##.."}},
        // side 7
        {"letter H", {"##...##", "##...##", "#######", "#######", "#######", "##...##", "##...##"}},
        {"letter T", {"#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###.."}},
        {"letter U", {"##...##", "##...##", "##...##", "##...##", "##...##", "#######", ".#####."}},
        {"letter O", {".#####.", "#######", "##...##", "##...##", "##...##", "#######", ".#####."}},
        {"letter E", {"#######", "#######", "##.....", "######.", "##.....", "#######", "#######"}},
        {"letter C", {".######", "#######", "##.....", "##.....", "##.....", "#######", ".######"}},
        {"letter X", {"##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"}},
        {"letter A", {"..###..", ".#####.", "##...##", "#######", "#######", "##...##", "##...##"}},
        {"heart", {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."}},
        {"arrow", {"...#...", "..###..", ".#####.", "#######", "..###..", "..###..", "..###.."}},
        // side 8
        {"letter H",
         {"##....##", "##....##", "##....##", "########", "########", "##....##", "##....##", "##....##"}},
        {"letter T",
         {"########", "########", "...##...", "...##...", "...##...", "...##...", "...##...", "...##..."}},
        {"letter L",
         {"##......", "##......", "##......", "##......", "##......", "##......", "########", "########"}},
        {"letter E",
         {"########", "########", "##......", "######..", "######..", "##......", "########", "########"}},
        {"letter U",
         {"##....##", "##....##", "##....##", "##....##", "##....##", "##....##", "########", ".######."}},
        {"letter C",
         {".#######", "########", "##......", "##......", "##......", "##......", "########", ".#######"}},
        {"letter O",
         {".######.", "########", "##....##", "##....##", "##....##", "##....##", "########", ".######."}},
        {"letter S",
         {".#######", "########", "##......", "#######.", ".#######", "......##", "########", "#######."}},
        {"letter Z",
         {"########", "########", "....###.", "...###..", "..###...", ".###....", "########", "########"}},
        {"letter X",
         {"##....##", "###..###", ".######.", "..####..", "..####..", ".######.", "###..###", "##....##"}},
        {"letter A",
         {"..####..", ".######.", "##....##", "##....##", "########", "########", "##....##", "##....##"}},
        {"letter F",
         {"########", "########", "##......", "######..", "######..", "##......", "##......", "##......"}},
        {"letter P",
         {"#######.", "########", "##....##", "########", "#######.", "##......", "##......", "##......"}},
        {"letter Y",
         {"##....##", "##....##", ".######.", "..####..", "...##...", "...##...", "...##...", "...##..."}},
        {"heart",
         {".##..##.", "########", "########", "########", "########", ".######.", "..####..", "...##..."}},
        {"arrow",
         {"...##...", "..####..", ".######.", "########", "...##...", "...##...", "...##...", "...##..."}},
    };
    return drawings;
}

} // namespace

void ShapeLibrary::AddFormulaShapes(int s, std::vector<Shape>& out) {
    // Added first, so the full boards that the last diamond and disc produce are dropped as
    // repeats and the name "square" stays.
    out.push_back(Make("square", s, [](int, int) { return true; }));
    // Each corner loses a triangle of k * (k + 1) / 2 cells: k = 1 takes the corner cell alone, k
    // = 3 takes 6.
    for (int k = 1; k <= s / 2; ++k)
        out.push_back(Make("octagon", s, [=](int r, int c) {
            int dr = std::min(r, s - 1 - r), dc = std::min(c, s - 1 - c);
            return dr + dc >= k;
        }));
    // A q by q block goes from each corner, leaving arms s - 2q wide. The bound keeps them at two
    // cells or more: side 8 stops at q = 3 with arms of 2, side 7 at q = 2 with arms of 3.
    for (int q = 1; q <= (s - 2) / 2; ++q)
        out.push_back(Make("cross", s, [=](int r, int c) {
            bool cornerRow = r < q || r >= s - q, cornerCol = c < q || c >= s - q;
            return !(cornerRow && cornerCol);
        }));
    // The largest offset sum is 2s - 2, at the corners, so the last bound fills the board. Sums
    // are even, so on side 5 the bounds 4 to 8 give three figures, those of 4, 6 and 8.
    for (int k = s - 1; k <= 2 * s - 2; ++k)
        out.push_back(Make("diamond", s, [=](int r, int c) { return Offset(r, s) + Offset(c, s) <= k; }));
    // Squared distances are even too, so steps of 2 skip no figure. On side 5 the bounds run 15,
    // 17 … 49: 15 leaves out the middle of each edge (16), 17 lets it in, and from 33 on the
    // corners (32) are in as well.
    for (int radius2 = s * s - 2 * s; radius2 <= 2 * s * s; radius2 += 2)
        out.push_back(Make("disc", s, [=](int r, int c) {
            int dr = Offset(r, s), dc = Offset(c, s);
            return dr * dr + dc * dc <= radius2;
        }));
    // The inner hole is s - 2w wide: side 8 gets holes of 4, 2 and 0, side 7 holes of 3 and 1.
    for (int w = 2; w <= (s - 2) / 2 + 1; ++w)
        out.push_back(Make("ring", s, [=](int r, int c) {
            return std::min(std::min(r, s - 1 - r), std::min(c, s - 1 - c)) < w;
        }));
    // A two-cell ring without its four corner cells. Side 4 has no room for an inner hole, so
    // there it repeats the first octagon.
    out.push_back(Make("rounded ring", s, [=](int r, int c) {
        int dr = std::min(r, s - 1 - r), dc = std::min(c, s - 1 - c);
        return std::min(dr, dc) < 2 && dr + dc >= 1;
    }));
    for (int band = 1; band <= 2; ++band)
        out.push_back(Make("saltire", s, [=](int r, int c) {
            return std::abs(r - c) <= band || std::abs(r + c - (s - 1)) <= band;
        }));
    // Offsets of equal parity make neck 0 and neck 1 agree; neck 2 adds a cell at each end of a
    // row that has room, so the middle row of side 5 grows from one cell to three.
    for (int neck = 0; neck <= 2; ++neck)
        out.push_back(
            Make("hourglass", s, [=](int r, int c) { return Offset(c, s) <= Offset(r, s) + neck; }));
    // The hourglass test with row and column swapped, which lays the figure on its side.
    for (int neck = 0; neck <= 2; ++neck)
        out.push_back(Make("bow", s, [=](int r, int c) { return Offset(r, s) <= Offset(c, s) + neck; }));
    for (int k = 0; k <= 1; ++k)
        out.push_back(Make("stairs", s, [=](int r, int c) { return c <= r + k; }));
    // Halving both indices makes each step two cells wide and high: rows 0 and 1 reach column 1,
    // rows 2 and 3 column 3.
    out.push_back(Make("wide stairs", s, [=](int r, int c) { return c / 2 <= r / 2; }));
    // Each row is one cell wider at both ends until the board is full: widths 2, 4, 6, 8 on side 8
    // and 1, 3, 5, 7 on side 7.
    out.push_back(Make("pyramid", s, [=](int r, int c) { return Offset(c, s) <= 2 * r + 1; }));
    // r / 2 gives rows the same width in pairs, and s % 2 widens the top of an odd board from one
    // cell to three: side 7 runs 3, 3, 5, 5, 7, 7, 7.
    out.push_back(
        Make("ziggurat", s, [=](int r, int c) { return Offset(c, s) <= 2 * (r / 2) + 1 + (s % 2); }));
    // Dice faces: holes at the pips of a die, on a full board.
    if (s >= 5) {
        // Outer pips sit one cell in from the edge. On side 4 lo and hi would be the neighbours 1
        // and 2, and the pips would merge.
        int lo = 1, hi = s - 2, mid = (s - 1) / 2;
        using Pips = std::vector<std::pair<int, int>>;
        std::vector<Pips> faces = {
            {{lo, lo}, {hi, hi}}, {{lo, hi}, {hi, lo}}, {{lo, lo}, {lo, hi}, {hi, lo}, {hi, hi}}};
        if (s % 2 == 1) {
            faces.push_back({{mid, mid}});
            faces.push_back({{lo, lo}, {mid, mid}, {hi, hi}});
            faces.push_back({{lo, lo}, {lo, hi}, {mid, mid}, {hi, lo}, {hi, hi}});
            faces.push_back({{lo, lo}, {lo, hi}, {mid, lo}, {mid, hi}, {hi, lo}, {hi, hi}});
        } else {
            // An even board has no centre cell: its centre pip is the middle 2 × 2.
            int a = s / 2 - 1, b = s / 2;
            faces.push_back({{a, a}, {a, b}, {b, a}, {b, b}});
            faces.push_back({{lo, lo}, {lo, hi}, {hi, lo}, {hi, hi}, {a, a}, {a, b}, {b, a}, {b, b}});
        }
        for (const auto& pips : faces)
            out.push_back(Make("dice", s, [&](int r, int c) {
                for (auto [pr, pc] : pips)
                    if (pr == r && pc == c) return false;
                return true;
            }));
    }
}

void ShapeLibrary::AddDrawnShapes(int side, std::vector<Shape>& out) {
    // A side without drawings adds nothing; matches keep their table order.
    for (const auto& drawing : Drawings())
        if (static_cast<int>(drawing.art.size()) == side) out.push_back(Drawn(drawing.family, drawing.art));
}

std::vector<Shape> ShapeLibrary::ForSide(int side) {
    std::vector<Shape> all;
    AddFormulaShapes(side, all);
    AddDrawnShapes(side, all);
    // Different formulas can draw the same figure; keep the first of each.
    std::vector<Shape> distinct;
    // Only the grids are compared, not the names: the drawn "letter O" of side 6 has the grid of
    // "rounded ring", so it is dropped and the formula's name stays.
    std::set<std::vector<int>> seen;
    // insert copies the grid into the set before the shape is moved out, so the emptied entry is
    // not read again.
    for (auto& shape : all)
        if (seen.insert(shape.codes.codes).second) distinct.push_back(std::move(shape));
    return distinct;
}

} // namespace korvel::levelgen
