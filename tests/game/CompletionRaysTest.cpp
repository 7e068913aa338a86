// The result dialog's sunburst: how much of each pixel its row spans cover, as it turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/RaysPicture.h"

namespace korvel {
namespace {

bool Covered(const RayCoverage& spans, float x, float y) {
    return spans.At(x, y) >= 0.5f;
}

// Whether a point (output pixels, y down) lies in one of `count` rays of `share`, turned by
// `turn` degrees counter-clockwise: the picture's definition, without its spans.
bool InRay(float x, float y, float cx, float cy, int count, float share, float turn) {
    constexpr double PI = 3.14159265358979;
    double a = std::atan2(double(cy - y), double(x - cx)) - turn * PI / 180;
    double sector = 2 * PI / count;
    double in = std::fmod(a, sector);
    if (in < 0) in += sector;
    return in < sector * share;
}

TEST(CompletionRays, SpansCoverTheRaysAndNothingBetweenThem) {
    // Four rays each covering half its quarter: at 0° the first spans 0°…45° (y up).
    struct Case {
        float turn;     // degrees
        float pointDeg; // direction of the probe from the centre
        float distance;
        bool covered;
    } cases[] = {{0, 22.5f, 300, true},   {0, 67.5f, 300, false},  {0, 112.5f, 300, true},
                 {0, 202.5f, 300, true},  {0, 337.5f, 300, false}, {45, 67.5f, 300, true},
                 {45, 22.5f, 300, false}, {0, 22.5f, 520, false}, // beyond the radius
                 {-90, 292.5f, 300, true}};
    RayCoverage spans;
    const float cx = 540, cy = 960, radius = 500;
    for (const Case& c : cases) {
        RaysPicture::Spans(cx, cy, radius, 4, 0.5f, c.turn, spans);
        float a = c.pointDeg * 3.14159265f / 180;
        float x = cx + c.distance * std::cos(a), y = cy - c.distance * std::sin(a); // output rows run down
        EXPECT_EQ(Covered(spans, x, y), c.covered) << "turn " << c.turn << " at " << c.pointDeg;
    }
}

TEST(CompletionRays, CoveredAreaIsTheShareOfTheDisc) {
    RayCoverage spans;
    for (float turn : {0.0f, 10.0f, 33.3f}) {
        RaysPicture::Spans(0, 0, 400, 16, 0.5f, turn, spans);
        EXPECT_NEAR(spans.Area() / (3.14159265 * 400 * 400), 0.5, 0.01) << turn;
    }
}

TEST(CompletionRays, EdgePixelsAreCoveredByTheShareOfThemInsideARay) {
    // Pixels round the sides of the rays, against the covered area counted on a 16 x 16 grid
    // of points in each: a stair-stepped edge is off by up to a whole pixel.
    const float cx = 540.3f, cy = 960.6f;
    for (float turn : {0.0f, 7.5f, 40.0f}) {
        SCOPED_TRACE(turn);
        RayCoverage spans;
        RaysPicture::Spans(cx, cy, 900, 16, 0.5f, turn, spans);
        // The window's pixels as drawn.
        constexpr int X0 = 700, Y0 = 560, W = 160, H = 80;
        std::vector<float> drawnAt(W * H, 0);
        for (size_t k = 0; k < spans.spans.size(); ++k)
            for (const DrawRect& r : spans.spans[k])
                for (int y = std::max(Y0, int(r.y)); y < std::min(Y0 + H, int(r.Bottom())); ++y)
                    for (int x = std::max(X0, int(r.x)); x < std::min(X0 + W, int(r.Right())); ++x)
                        drawnAt[size_t((y - Y0) * W + x - X0)] = float(k + 1) / RayCoverage::LEVELS;
        int partial = 0;
        float worst = 0;
        for (int y = Y0; y < Y0 + H; ++y)
            for (int x = X0; x < X0 + W; ++x) {
                int in = 0;
                for (int sy = 0; sy < 16; ++sy)
                    for (int sx = 0; sx < 16; ++sx)
                        in += InRay(x + (sx + 0.5f) / 16, y + (sy + 0.5f) / 16, cx, cy, 16, 0.5f, turn);
                float truth = float(in) / 256, drawn = drawnAt[size_t((y - Y0) * W + x - X0)];
                worst = std::max(worst, std::fabs(drawn - truth));
                if (drawn > 0 && drawn < 1) ++partial;
            }
        EXPECT_LE(worst, 0.12f) << "each pixel shows the share of it the ray covers";
        EXPECT_GT(partial, 80) << "the edges pass through pixels partly covered";
    }
}

TEST(CompletionRays, ACircleClipKeepsOnlyThePartInsideIt) {
    RayCoverage spans;
    // Clipped by a circle of radius 100 centred 200 to the right: only rays there remain.
    RaysPicture::Spans(0, 0, 400, 16, 0.5f, 0, spans, {200, 0, 100});
    EXPECT_GT(spans.Area(), 0);
    for (const auto& level : spans.spans)
        for (const DrawRect& r : level) {
            EXPECT_GE(r.x, 100 - 1);
            EXPECT_LE(r.Right(), 300 + 1);
            EXPECT_GE(r.y, -101);
            EXPECT_LE(r.Bottom(), 101);
        }
    RaysPicture::Spans(0, 0, 400, 16, 0.5f, 0, spans, {200, 0, 0});
    EXPECT_EQ(spans.Area(), 0) << "a circle of nothing shows nothing";
}

TEST(CompletionRays, NothingIsDrawnUnderACoveringCardAndTheRestIsUnchanged) {
    RayCoverage open, covered;
    RayClip clip;
    RaysPicture::Spans(540, 400, 1200, 16, 0.5f, 12, open, clip);
    clip.covered = {100.4f, 900, 880, 700.5f};
    RaysPicture::Spans(540, 400, 1200, 16, 0.5f, 12, covered, clip);
    for (const auto& level : covered.spans)
        for (const DrawRect& r : level) {
            bool rowUnder = r.y >= 900 && r.Bottom() <= 1600;
            EXPECT_FALSE(rowUnder && r.x < 980 && r.Right() > 101) << r.x << "," << r.y << " " << r.w;
        }
    // Pixels beside and below the card show as before.
    for (auto [x, y] : {std::pair{60.5f, 1200.5f}, std::pair{1000.5f, 1300.5f}, std::pair{500.5f, 1700.5f},
                        std::pair{100.5f, 1000.5f}, std::pair{300.5f, 850.5f}})
        EXPECT_EQ(covered.At(x, y), open.At(x, y)) << x << "," << y;
    // The whole pixels under the card: columns 101…979, rows 900…1599.
    double card = 0;
    for (size_t k = 0; k < open.spans.size(); ++k)
        for (const DrawRect& r : open.spans[k]) {
            if (r.y < 900 || r.Bottom() > 1600) continue;
            float w = std::min(r.Right(), 980.0f) - std::max(r.x, 101.0f);
            if (w > 0) card += double(w) * double(k + 1) / RayCoverage::LEVELS;
        }
    EXPECT_GT(card, 0);
    EXPECT_NEAR(open.Area() - covered.Area(), card, 0.5) << "only what lay under the card went";
}

} // namespace
} // namespace korvel
