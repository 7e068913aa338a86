#include "platform/CircleReveal.h"

#include "platform/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace korvel {

namespace {

constexpr int EDGE_LEVELS = 16; // alpha steps of the anti-aliased edge pixels

struct Spans {
    std::vector<DrawRect> inside, outside;
    std::array<std::vector<DrawRect>, EDGE_LEVELS + 1> edge; // by drawn alpha step
};

} // namespace

void CircleReveal::Draw(const DrawContext& ctx) {
    if (!material) return;
    float offset = std::clamp(material->GetFloat(OFFSET), 0.0f, 1.0f);
    float inOut = std::clamp(material->GetFloat(IN_OUT), 0.0f, 1.0f);
    const DrawRect& rect = ctx.Place().rect;
    float effectW = material->GetFloat(WIDTH) * 1000, effectH = material->GetFloat(HEIGHT) * 1000;
    if (effectW <= 0 || effectH <= 0) effectW = rect.w, effectH = rect.h;
    if (rect.Empty() || effectW <= 0 || effectH <= 0) return;
    DrawColor tint = ctx.Tint(color);
    if (tint.a <= 0) return;

    Renderer& r = ctx.renderer;
    DrawRect out = r.CanvasToOutput(rect);
    // The radius in effect units, stretched onto the drawn rect on each axis.
    float radius = offset * std::hypot(effectW, effectH) / 2;
    float rx = radius * out.w / effectW, ry = radius * out.h / effectH;
    float cx = out.x + out.w / 2, cy = out.y + out.h / 2;

    // One span list per output row: the circle's chord inside, the rest of the row outside,
    // the two pixels the chord ends in partly covered.
    Spans spans;
    int top = static_cast<int>(std::floor(out.y)), bottom = static_cast<int>(std::ceil(out.Bottom()));
    float left = out.x, right = out.Right();
    auto edgePixel = [&](float x, float coverage, float y) {
        float drawn = std::fabs(inOut - coverage); // the share of the colour this pixel shows
        int level = static_cast<int>(std::lround(drawn * EDGE_LEVELS));
        if (level > 0) spans.edge[level].push_back({x, y, 1, 1});
    };
    for (int y = top; y < bottom; ++y) {
        float fy = static_cast<float>(y);
        float dy = (fy + 0.5f - cy) / std::max(ry, 1e-6f);
        float chord = (ry > 0 && std::fabs(dy) < 1) ? rx * std::sqrt(1 - dy * dy) : 0;
        if (chord <= 0) {
            spans.outside.push_back({left, fy, right - left, 1});
            continue;
        }
        float x0 = std::max(left, cx - chord), x1 = std::min(right, cx + chord);
        float solid0 = std::ceil(x0), solid1 = std::floor(x1);
        if (solid0 > left) spans.outside.push_back({left, fy, std::floor(x0) - left, 1});
        if (std::ceil(x1) < right) spans.outside.push_back({std::ceil(x1), fy, right - std::ceil(x1), 1});
        if (solid1 > solid0) spans.inside.push_back({solid0, fy, solid1 - solid0, 1});
        if (solid0 > x0) edgePixel(std::floor(x0), solid0 - x0, fy);
        if (x1 > solid1) edgePixel(solid1, x1 - solid1, fy);
    }

    r.PushClip(rect);
    if (inOut < 1) r.FillOutputRects(spans.inside.data(), spans.inside.size(), tint.WithAlpha(1 - inOut));
    if (inOut > 0) r.FillOutputRects(spans.outside.data(), spans.outside.size(), tint.WithAlpha(inOut));
    for (int level = 1; level <= EDGE_LEVELS; ++level)
        r.FillOutputRects(spans.edge[level].data(), spans.edge[level].size(),
                          tint.WithAlpha(static_cast<float>(level) / EDGE_LEVELS));
    r.PopClip();
}

} // namespace korvel
