// The outline rule: which of the 20 pieces each cell shows, and that the pieces' shapes join
// into one band around any board shape.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/OutlineRule.h"

namespace korvel {
namespace {

// A board shape as rows of '#' (a cell) and '.' (a hole).
struct Shape {
    std::vector<std::string> rows;
    bool Present(int r, int c) const {
        return r >= 0 && r < static_cast<int>(rows.size()) && c >= 0 &&
               c < static_cast<int>(rows[r].size()) && rows[r][c] == '#';
    }
    std::set<int> On(int r, int c) const {
        auto pieces =
            OutlineRule::Pieces(Neighbours::Of({r, c}, [&](int rr, int cc) { return Present(rr, cc); }));
        std::set<int> on;
        for (int k = 0; k < OutlineRule::PIECES; ++k)
            if (pieces[k]) on.insert(k);
        return on;
    }
};

TEST(OutlineRule, AFullThreeByThreeShowsOnlyItsRim) {
    Shape full{{"###", "###", "###"}};
    std::vector<std::set<int>> expected = {
        {4, 13, 19}, {0}, {5, 12, 17}, //
        {2},         {},  {3},         //
        {6, 15, 18}, {1}, {7, 14, 16},
    };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(full.On(i / 3, i % 3), expected[static_cast<size_t>(i)]) << "cell " << i;
}

TEST(OutlineRule, CellsOfShapesWithHoles) {
    struct Case {
        Shape shape;
        Coords cell;
        std::set<int> on;
    } cases[] = {
        // Up, down, down-left and up-left present; left, right and the right-hand diagonals absent.
        {{{"##.", ".#.", "##."}}, {1, 1}, {3, 10}},
        // A lone cell: four outer corners.
        {{{"...", ".#.", "..."}}, {1, 1}, {4, 5, 6, 7}},
        // Two cells touching at a corner only: each joins the other's edge.
        {{{"#.", ".#"}}, {1, 1}, {4 + 3 /* bottom-right corner */, 5, 6, 8}},
        {{{"#.", ".#"}}, {0, 0}, {4, 5, 6, 11}},
        // A hole in the middle of a 3 x 3: the cell above it draws the right half of its
        // bottom edge as the join with its lower-right neighbour (the left half is the
        // lower-left neighbour's join).
        {{{"###", "#.#", "###"}}, {0, 1}, {0, 11}},

        // The hole itself computes its pieces against the same cells (it is hidden with its cell).
        {{{"###", "#.#", "###"}}, {1, 1}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shape.On(c.cell.row, c.cell.col), c.on)
            << c.shape.rows[0] << "/" << c.shape.rows[1] << " cell " << c.cell.row << "," << c.cell.col;
}

bool Covers(const OutlineShape& s, float x, float y) {
    if (s.kind == OutlineShape::Kind::Rect) return x > s.x && x < s.x + s.w && y > s.y && y < s.y + s.h;
    float dx = x - s.x, dy = y - s.y;
    float d = std::sqrt(dx * dx + dy * dy);
    bool inQuadrant = (s.quadrant == 0 && dx < 0 && dy < 0) || (s.quadrant == 1 && dx > 0 && dy < 0) ||
                      (s.quadrant == 2 && dx > 0 && dy > 0) || (s.quadrant == 3 && dx < 0 && dy > 0);
    return inQuadrant && d > s.inner && d < s.outer;
}

// How many pieces of the whole board cover a point given in board coordinates (y down).
int PiecesAt(const Shape& shape, const OutlineMetrics& m, float x, float y) {
    int count = 0;
    for (int r = -1; r <= static_cast<int>(shape.rows.size()); ++r)
        for (int c = -1; c <= static_cast<int>(shape.rows[0].size()); ++c) {
            if (!shape.Present(r, c)) continue; // holes' pieces are hidden with their cells
            auto on = shape.On(r, c);
            for (int k : on) {
                bool hit = false;
                for (const auto& part : OutlineRule::Geometry(k, m))
                    hit = hit || Covers(part, x - c * m.pitch, y - r * m.pitch);
                count += hit;
            }
        }
    return count;
}

TEST(OutlineRule, PiecesJoinIntoOneBandAroundEveryShape) {
    const OutlineMetrics m{100, 108, 6, 16};
    const float gap = (m.pitch - m.cell) / 2, mid = gap + m.thickness / 2;
    Shape shapes[] = {
        {{"###", "###", "###"}}, {{"##..", "####", ".##.", "#..#"}}, {{".#.", "###", ".#."}},
        {{"#.#", ".#.", "#.#"}}, {{"####", "#..#", "#..#", "####"}},
    };
    for (const auto& shape : shapes) {
        std::string name = shape.rows[0] + "/" + shape.rows[1];
        int rows = static_cast<int>(shape.rows.size()), cols = static_cast<int>(shape.rows[0].size());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (!shape.Present(r, c)) continue;
                float x0 = c * m.pitch, y0 = r * m.pitch;
                // Inside a cell nothing is drawn.
                EXPECT_EQ(PiecesAt(shape, m, x0 + m.cell / 2, y0 + m.cell / 2), 0) << name;
                // Along every side that faces a hole or the rim: the band's middle line is covered
                // exactly once, across the straight part and the gaps at either end.
                struct Side {
                    int dr, dc;
                } sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (auto side : sides) {
                    if (shape.Present(r + side.dr, c + side.dc)) continue;
                    for (float along = m.cornerRadius + 0.5f; along < m.cell - m.cornerRadius; along += 7) {
                        float x = side.dc == 0 ? x0 + along : (side.dc < 0 ? x0 - mid : x0 + m.cell + mid);
                        float y = side.dr == 0 ? y0 + along : (side.dr < 0 ? y0 - mid : y0 + m.cell + mid);
                        EXPECT_EQ(PiecesAt(shape, m, x, y), 1)
                            << name << " cell " << r << "," << c << " along " << along << " side " << side.dr
                            << side.dc;
                    }
                }
                // Round every outer corner: the ring's middle at 45 degrees.
                for (int cr : {-1, 1})
                    for (int cc : {-1, 1}) {
                        if (shape.Present(r + cr, c) || shape.Present(r, c + cc) ||
                            shape.Present(r + cr, c + cc))
                            continue;
                        float cx = cc < 0 ? x0 + m.cornerRadius : x0 + m.cell - m.cornerRadius;
                        float cy = cr < 0 ? y0 + m.cornerRadius : y0 + m.cell - m.cornerRadius;
                        float radius = m.cornerRadius + mid;
                        EXPECT_EQ(PiecesAt(shape, m, cx + cc * radius * 0.7071f, cy + cr * radius * 0.7071f),
                                  1)
                            << name << " corner of " << r << "," << c;
                    }
            }
        // Across the gap between two cells whose sides are both outlined: exactly once on both
        // sides of the meeting line, so the join has no seam and no double stroke.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c) {
                if (!shape.Present(r, c) || !shape.Present(r, c + 1)) continue;
                for (int dr : {-1, 1}) {
                    if (shape.Present(r + dr, c) || shape.Present(r + dr, c + 1)) continue;
                    float y = dr < 0 ? r * m.pitch - mid : r * m.pitch + m.cell + mid;
                    float meet = c * m.pitch + m.cell + gap;
                    for (float dx : {-gap + 0.5f, -0.25f, 0.25f, gap - 0.5f})
                        EXPECT_EQ(PiecesAt(shape, m, meet + dx, y), 1)
                            << name << " gap after " << r << "," << c;
                }
            }
    }
}

TEST(OutlineRule, ADiagonalStepIsJoinedWithoutGaps) {
    // The cell above-left of a cell and the cell itself: the joins bridge the corner they share.
    const OutlineMetrics m{100, 108, 6, 16};
    const float gap = 4, mid = gap + m.thickness / 2;
    Shape step{{"#.", "##"}};
    // In the empty cell's corner: the upper cell's right edge comes down to the lower row's top edge.
    float cornerX = m.pitch - gap, cornerY = m.pitch - gap;
    for (float d = 2; d < m.cell / 2; d += 5) {
        EXPECT_EQ(PiecesAt(step, m, cornerX + mid - gap, cornerY - d), 1)
            << "down the upper cell's edge " << d;
        EXPECT_EQ(PiecesAt(step, m, cornerX + d, cornerY - mid + gap), 1) << "along the lower row " << d;
    }
}

} // namespace
} // namespace korvel
