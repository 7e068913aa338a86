#pragma once
// The outline around a board's shape, drawn cell by cell from 20 pieces. Each cell looks at
// its eight neighbours (a neighbour is present when it is a cell of the board that is not a
// hole) and switches each piece on or off:
//
//   0–3   straight top, bottom, left and right edges between two present neighbours
//   4–7   outer corners: top-left, top-right, bottom-left, bottom-right
//   8–11  joins where the shape steps out diagonally (above-left, right-above, below-right,
//         left-below): the edge of this cell meets the edge of the diagonal neighbour
//   12–19 half edges at the ends of a run (top left/right, bottom left/right, right
//         upper/lower, left upper/lower)
//
// Pieces() is the rule; Geometry() gives each piece's shapes so that, for any shape of the
// board, the pieces that are on cover the band around it exactly once, meeting without a
// seam at every corner and step.

#include <array>
#include <functional>
#include <vector>

#include "board/Array2D.h"

namespace korvel {

struct Neighbours {
    bool u = false, d = false, l = false, r = false;
    bool ul = false, ur = false, dl = false, dr = false;

    // present(row, col) answers for any cell, including those outside the board.
    static Neighbours Of(Coords cell, const std::function<bool(int row, int col)>& present);
};

// One drawn part of a piece, in the cell's local frame: y down, (0, 0) the top-left corner of
// the cell's square of side `cell`.
struct OutlineShape {
    enum class Kind { Rect, QuarterRing } kind = Kind::Rect;
    // Rect: x, y, w, h. QuarterRing: centre (x, y), radii inner .. outer, `quadrant` 0 top-left,
    // 1 top-right, 2 bottom-right, 3 bottom-left.
    float x = 0, y = 0, w = 0, h = 0;
    // QuarterRing: the radii. Rect: `outer` is the corner rings' outer radius, so a band can
    // be drawn from the same box as the rings of its side.
    float inner = 0, outer = 0;
    int quadrant = 0;
    // Rect: where the band's outer edge faces (0 up, 1 down, 2 left, 3 right, y down).
    int facing = 0;
};

struct OutlineMetrics {
    float cell = 100;       // side of a cell's square
    float pitch = 108;      // distance between neighbouring cells' corners
    float thickness = 6;    // width of the outline band
    float cornerRadius = 0; // rounding of the cells' squares: outer corners stay concentric
};

class OutlineRule {
public:
    static constexpr int PIECES = 20;

    static std::array<bool, PIECES> Pieces(const Neighbours& n);

    // The shapes of one piece. The band lies outside the cells, from the middle of the gap
    // between neighbouring cells outward by the thickness.
    static std::vector<OutlineShape> Geometry(int piece, const OutlineMetrics& m);
};

} // namespace korvel
