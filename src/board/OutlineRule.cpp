/*
 * Decides which parts of the band around a board one cell has to draw, and where they lie.
 * Neighbours::Of samples the eight cells around a position, Pieces turns that into 20 switches,
 * and Geometry turns a piece number into bands and quarter rings in the cell's own frame. The
 * switches and the shapes are tied together only by the piece number, so a change to one needs the
 * matching change in the other.
 */
#include "board/OutlineRule.h"

namespace korvel {

Neighbours Neighbours::Of(Coords c, const std::function<bool(int, int)>& present) {
    Neighbours n;
    n.u = present(c.row - 1, c.col);
    n.d = present(c.row + 1, c.col);
    n.l = present(c.row, c.col - 1);
    n.r = present(c.row, c.col + 1);
    n.ul = present(c.row - 1, c.col - 1);
    n.ur = present(c.row - 1, c.col + 1);
    n.dl = present(c.row + 1, c.col - 1);
    n.dr = present(c.row + 1, c.col + 1);
    return n;
}

// The position in this list is the piece number. A cell with no neighbours gets 4 to 7 alone; the
// left one of two cells side by side gets 4, 6, 13 and 15. The last bracket in 12 to 19 keeps a
// half edge off when the straight piece 0 to 3 already covers that side.
std::array<bool, OutlineRule::PIECES> OutlineRule::Pieces(const Neighbours& n) {
    return {
        n.l && n.r && !n.u && !n.ul && !n.ur,   // 0
        n.l && n.r && !n.d && !n.dl && !n.dr,   // 1
        n.u && n.d && !n.l && !n.ul && !n.dl,   // 2
        n.u && n.d && !n.r && !n.ur && !n.dr,   // 3
        !n.u && !n.l && !n.ul,                  // 4
        !n.u && !n.r && !n.ur,                  // 5
        !n.d && !n.l && !n.dl,                  // 6
        !n.d && !n.r && !n.dr,                  // 7
        !n.u && n.ul,                           // 8
        !n.r && n.ur,                           // 9
        !n.l && n.dl,                           // 10
        !n.d && n.dr,                           // 11
        !n.u && n.l && !n.ul && (n.ur || !n.r), // 12
        !n.u && n.r && !n.ur && (n.ul || !n.l), // 13
        !n.d && n.l && !n.dl && (n.dr || !n.r), // 14
        !n.d && n.r && !n.dr && (n.dl || !n.l), // 15
        n.u && !n.r && !n.ur && (n.dr || !n.d), // 16
        n.d && !n.r && !n.dr && (n.ur || !n.u), // 17
        n.u && !n.l && !n.ul && (n.dl || !n.d), // 18
        n.d && !n.l && !n.dl && (n.ul || !n.u), // 19
    };
}

namespace {

// The band along one side of the cell, between two positions along that side.
enum class Side { Top, Bottom, Left, Right };

// With cell 100, pitch 108 and thickness 6 the gap is 4: a top band spans y -10 to -4 and a bottom
// band y 104 to 110.
OutlineShape Place(Side side, float from, float to, const OutlineMetrics& m) {
    float gap = (m.pitch - m.cell) / 2;
    float t = m.thickness;
    switch (side) {
    case Side::Top:
        return {OutlineShape::Kind::Rect, from, -gap - t, to - from, t};
    case Side::Bottom:
        return {OutlineShape::Kind::Rect, from, m.cell + gap, to - from, t};
    case Side::Left:
        return {OutlineShape::Kind::Rect, -gap - t, from, t, to - from};
    case Side::Right:
        break;
    }
    return {OutlineShape::Kind::Rect, m.cell + gap, from, t, to - from};
}

OutlineShape Band(Side side, float from, float to, const OutlineMetrics& m) {
    OutlineShape band = Place(side, from, to, m);
    // The same sum as the outer radius in Ring; the two must stay equal for a side and its corner
    // to be drawn from matching boxes.
    band.outer = m.cornerRadius + (m.pitch - m.cell) / 2 + m.thickness;
    // Relies on the order of Side matching the facing numbers 0 up, 1 down, 2 left, 3 right.
    band.facing = static_cast<int>(side);
    return band;
}

OutlineShape Ring(float cx, float cy, int quadrant, const OutlineMetrics& m) {
    float gap = (m.pitch - m.cell) / 2;
    OutlineShape ring;
    ring.kind = OutlineShape::Kind::QuarterRing;
    ring.x = cx;
    ring.y = cy;
    ring.inner = m.cornerRadius + gap;
    ring.outer = m.cornerRadius + gap + m.thickness;
    ring.quadrant = quadrant;
    return ring;
}

} // namespace

std::vector<OutlineShape> OutlineRule::Geometry(int piece, const OutlineMetrics& m) {
    float s = m.cell, half = m.cell / 2, gap = (m.pitch - m.cell) / 2;
    // Neighbouring cells meet here without a gap: with cell 100 and pitch 108, far is 104, and the
    // next cell's near is 108 - 4 = 104 too.
    float near = -gap, far = s + gap; // the gap's middle on either side, along a side
    float rc = m.cornerRadius, p = m.pitch;
    switch (piece) {
    case 0:
        return {Band(Side::Top, near, far, m)};
    case 1:
        return {Band(Side::Bottom, near, far, m)};
    case 2:
        return {Band(Side::Left, near, far, m)};
    case 3:
        return {Band(Side::Right, near, far, m)};
    // Outer corners: half of each side, joined by a ring about the rounded corner's centre.
    case 4:
        // The straight parts start at rc because the ring about (rc, rc) covers the side up to
        // there.
        return {Band(Side::Top, rc, half, m), Ring(rc, rc, 0, m), Band(Side::Left, rc, half, m)};
    case 5:
        return {Band(Side::Top, half, s - rc, m), Ring(s - rc, rc, 1, m), Band(Side::Right, rc, half, m)};
    case 6:
        // Quadrants run clockwise but pieces run row by row, so bottom-left piece 6 takes quadrant
        // 3 and piece 7 takes quadrant 2.
        return {Band(Side::Bottom, rc, half, m), Ring(rc, s - rc, 3, m), Band(Side::Left, half, s - rc, m)};
    case 7:
        return {Band(Side::Bottom, half, s - rc, m), Ring(s - rc, s - rc, 2, m),
                Band(Side::Right, half, s - rc, m)};
    // Joins: this cell's half side up to the corner between the two cells, and the diagonal
    // neighbour's half side down to it. The diagonal neighbour's band, seen from here, lies
    // one pitch away along both axes.
    case 8: {
        // With cell 100 and pitch 108 the neighbour's right band runs from y -58 to -4, and its x
        // moves from 104 to -4. Where two cells touch only by their corners, the neighbour's own
        // piece 11 draws the other two sides.
        OutlineShape theirs = Band(Side::Right, half - p, near, m);
        theirs.x -= p;
        return {Band(Side::Top, near, half, m), theirs};
    }
    case 9: {
        OutlineShape theirs = Band(Side::Bottom, far, half + p, m);
        theirs.y -= p;
        return {Band(Side::Right, near, half, m), theirs};
    }
    case 10: {
        OutlineShape theirs = Band(Side::Top, half - p, near, m);
        theirs.y += p;
        return {Band(Side::Left, half, far, m), theirs};
    }
    case 11: {
        OutlineShape theirs = Band(Side::Left, far, half + p, m);
        theirs.x += p;
        return {Band(Side::Bottom, half, far, m), theirs};
    }
    case 12:
        return {Band(Side::Top, near, half, m)};
    case 13:
        return {Band(Side::Top, half, far, m)};
    case 14:
        return {Band(Side::Bottom, near, half, m)};
    case 15:
        return {Band(Side::Bottom, half, far, m)};
    case 16:
        return {Band(Side::Right, near, half, m)};
    case 17:
        return {Band(Side::Right, half, far, m)};
    case 18:
        return {Band(Side::Left, near, half, m)};
    case 19:
        return {Band(Side::Left, half, far, m)};
    default:
        return {};
    }
}

} // namespace korvel
