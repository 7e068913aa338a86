// The result dialog's sunburst: which points its row spans cover, as it turns.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/RaysPicture.h"

namespace korvel {
namespace {

bool Covered(const std::vector<DrawRect>& spans, float x, float y) {
    for (const DrawRect& r : spans)
        if (x >= r.x && x < r.Right() && y >= r.y && y < r.Bottom()) return true;
    return false;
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
    std::vector<DrawRect> spans;
    const float cx = 540, cy = 960, radius = 500;
    for (const Case& c : cases) {
        RaysPicture::Spans(cx, cy, radius, 4, 0.5f, c.turn, 2, spans);
        float a = c.pointDeg * 3.14159265f / 180;
        float x = cx + c.distance * std::cos(a), y = cy - c.distance * std::sin(a); // output rows run down
        EXPECT_EQ(Covered(spans, x, y), c.covered) << "turn " << c.turn << " at " << c.pointDeg;
    }
}

TEST(CompletionRays, CoveredAreaIsTheShareOfTheDisc) {
    std::vector<DrawRect> spans;
    for (float turn : {0.0f, 10.0f, 33.3f}) {
        RaysPicture::Spans(0, 0, 400, 16, 0.5f, turn, 2, spans);
        double area = 0;
        for (const DrawRect& r : spans)
            area += double(r.w) * r.h;
        EXPECT_NEAR(area / (3.14159265 * 400 * 400), 0.5, 0.01) << turn;
    }
}

TEST(CompletionRays, ACircleClipKeepsOnlyThePartInsideIt) {
    std::vector<DrawRect> spans;
    // Clipped by a circle of radius 100 centred 200 to the right: only rays there remain.
    RaysPicture::Spans(0, 0, 400, 16, 0.5f, 0, 2, spans, {200, 0, 100});
    ASSERT_FALSE(spans.empty());
    for (const DrawRect& r : spans) {
        EXPECT_GE(r.x, 100 - 0.01f);
        EXPECT_LE(r.Right(), 300 + 0.01f);
        EXPECT_GE(r.y, -101);
        EXPECT_LE(r.Bottom(), 101);
    }
    RaysPicture::Spans(0, 0, 400, 16, 0.5f, 0, 2, spans, {200, 0, 0});
    EXPECT_TRUE(spans.empty()) << "a circle of nothing shows nothing";
}

} // namespace
} // namespace korvel
