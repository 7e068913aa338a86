#include "game/RaysPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawContext.h"
#include "platform/Image.h"
#include "platform/Renderer.h"

namespace korvel {

void RayCoverage::Clear() {
    for (auto& level : spans)
        level.clear();
}

float RayCoverage::At(float x, float y) const {
    for (size_t k = 0; k < spans.size(); ++k)
        for (const DrawRect& r : spans[k])
            if (x >= r.x && x < r.Right() && y >= r.y && y < r.Bottom())
                return static_cast<float>(k + 1) / LEVELS;
    return 0;
}

double RayCoverage::Area() const {
    double area = 0;
    for (size_t k = 0; k < spans.size(); ++k)
        for (const DrawRect& r : spans[k])
            area += double(r.w) * r.h * double(k + 1) / LEVELS;
    return area;
}

namespace {

// One side of a ray on a row: the signed distance of a point u along the row (from the
// centre's column) to the side's line is slope * u + offset, positive inside.
struct Side {
    float slope, offset, inverse; // inverse: 1 / slope, 0 for a side along the row
    float At(float u) const { return slope * u + offset; }
    // Keeps the part of [lo, hi] where the distance is at least `least`.
    void Keep(float least, float& lo, float& hi) const {
        if (inverse == 0) {
            if (offset < least) hi = lo - 1; // the whole row is outside
        } else if (slope > 0) {
            lo = std::max(lo, (least - offset) * inverse);
        } else {
            hi = std::min(hi, (least - offset) * inverse);
        }
    }
};

// Whole pixels without the library's rounding calls (this runs a few times per ray a row).
int FloorInt(float x) {
    x = std::clamp(x, -1e9f, 1e9f);
    int i = static_cast<int>(x);
    return i - (static_cast<float>(i) > x);
}
int CeilInt(float x) {
    x = std::clamp(x, -1e9f, 1e9f);
    int i = static_cast<int>(x);
    return i + (static_cast<float>(i) < x);
}

} // namespace

void RaysPicture::Spans(float cx, float cy, float radius, int count, float share, float degrees,
                        RayCoverage& out, RayClip clip) {
    out.Clear();
    if (count <= 0 || radius <= 0 || share <= 0) return;
    constexpr float PI = 3.14159265f;
    constexpr int LEVELS = RayCoverage::LEVELS;
    const float sector = 2 * PI / static_cast<float>(count);
    const float width = sector * std::min(share, 1.0f);
    // Each ray is a wedge between two directions less than half a turn apart (y up): a
    // point p lies in it when cross(d0, p) >= 0 >= cross(d1, p), each cross product being the
    // point's distance to that side. On one row each side keeps a half-line of x, so the
    // ray's whole pixels are one span of the row and its edges' pixels a few on either end.
    std::array<float, 2> none{};
    std::vector<std::array<float, 2>> cosines(static_cast<size_t>(count), none), sines(cosines),
        inverses(cosines);
    for (size_t k = 0; k < cosines.size(); ++k)
        for (size_t side = 0; side < 2; ++side) {
            float a = degrees * PI / 180 + sector * static_cast<float>(k) + (side ? width : 0);
            cosines[k][side] = std::cos(a);
            sines[k][side] = std::sin(a);
            // The slopes along a row: -sin for the first side, +sin for the second.
            inverses[k][side] = std::fabs(sines[k][side]) < 1e-6f ? 0 : (side ? 1 : -1) / sines[k][side];
        }
    float firstRow = cy - radius, lastRow = cy + radius;
    if (clip.rowsTo > clip.rowsFrom) { // only the rows that are on the output
        firstRow = std::max(firstRow, clip.rowsFrom);
        lastRow = std::min(lastRow, clip.rowsTo);
    }
    auto& whole = out.spans[LEVELS - 1];
    for (float top = std::floor(firstRow); top < lastRow; top += 1) {
        float py = cy - (top + 0.5f); // the row's height above the centre
        float reach = std::sqrt(std::max(0.0f, radius * radius - py * py));
        float clipLo = -reach, clipHi = reach; // the clip circle on this row, from cx
        // Near the centre the rays are thinner than a pixel: they start a little out.
        float hole = clip.inner * clip.inner - py * py;
        float holeHalf = hole > 0 ? std::sqrt(hole) : 0;
        if (clip.radius >= 0) {
            float cy2 = top + 0.5f - clip.y;
            if (std::fabs(cy2) >= clip.radius) continue;
            float half = std::sqrt(clip.radius * clip.radius - cy2 * cy2);
            clipLo = std::max(clipLo, clip.x - half - cx);
            clipHi = std::min(clipHi, clip.x + half - cx);
            if (clipHi <= clipLo) continue;
        }
        // Pixel i's centre lies at u = i + 0.5 - cx; the pixels whose centres are in [lo, hi].
        auto first = [cx](float lo) { return CeilInt(lo + cx - 0.5f); };
        auto last = [cx](float hi) { return FloorInt(hi + cx - 0.5f); };
        auto centre = [cx](int i) { return static_cast<float>(i) + 0.5f - cx; };
        // The pixels not drawn on this row: those whose centres fall in the hole, and those
        // wholly under the card.
        std::array<std::array<int, 2>, 2> cuts{};
        size_t cutCount = 0;
        if (holeHalf > 0) cuts[cutCount++] = {first(-holeHalf), last(holeHalf)};
        const DrawRect& card = clip.covered;
        if (!card.Empty() && top >= card.y && top + 1 <= card.Bottom())
            cuts[cutCount++] = {static_cast<int>(std::ceil(card.x)),
                                static_cast<int>(std::floor(card.Right())) - 1};
        if (cutCount == 2 && cuts[1][0] < cuts[0][0]) std::swap(cuts[0], cuts[1]);
        // Pixels i0..i1 at one level, less the cuts.
        auto emit = [&](std::vector<DrawRect>& level, int i0, int i1) {
            for (size_t c = 0; c < cutCount && i0 <= i1; ++c) {
                auto [c0, c1] = cuts[c];
                if (c1 < c0 || c1 < i0 || c0 > i1) continue;
                if (c0 > i0) level.push_back({float(i0), top, float(c0 - i0), 1});
                i0 = std::max(i0, c1 + 1);
            }
            if (i1 >= i0) level.push_back({float(i0), top, float(i1 - i0 + 1), 1});
        };
        for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
            const Side a{-sines[k][0], cosines[k][0] * py, inverses[k][0]};
            const Side b{sines[k][1], -cosines[k][1] * py, inverses[k][1]};
            float outerLo = clipLo, outerHi = clipHi; // some of the pixel covered
            a.Keep(-0.5f, outerLo, outerHi);
            b.Keep(-0.5f, outerLo, outerHi);
            int o0 = first(outerLo), o1 = last(outerHi);
            if (outerHi < outerLo || o1 < o0) continue;
            float innerLo = clipLo, innerHi = clipHi; // all of it
            a.Keep(0.5f, innerLo, innerHi);
            b.Keep(0.5f, innerLo, innerHi);
            int w0 = first(innerLo), w1 = last(innerHi);
            if (innerHi < innerLo || w1 < w0) w0 = o1 + 1, w1 = o1; // no whole pixel: all edge
            emit(whole, w0, w1);
            // The edge pixels either side, runs of one level joined.
            auto edge = [&](int i0, int i1) {
                if (i1 < i0) return;
                int runStart = i0, runLevel = -1;
                // The two distances step by their slopes from pixel to pixel.
                float da = a.At(centre(i0)) + 0.5f, db = b.At(centre(i0)) + 0.5f;
                for (int i = i0; i <= i1; ++i, da += a.slope, db += b.slope) {
                    float cover = std::clamp(da, 0.0f, 1.0f) * std::clamp(db, 0.0f, 1.0f);
                    int level = static_cast<int>(cover * LEVELS + 0.5f) - 1;
                    if (level == runLevel) continue;
                    if (runLevel >= 0) emit(out.spans[static_cast<size_t>(runLevel)], runStart, i - 1);
                    runStart = i, runLevel = level;
                }
                if (runLevel >= 0) emit(out.spans[static_cast<size_t>(runLevel)], runStart, i1);
            };
            edge(o0, std::min(w0, o1 + 1) - 1);
            edge(std::max(w1 + 1, o0), o1);
        }
    }
}

DrawRect RaysPicture::CoveredRect(const DrawContext& ctx) const {
    Node* card = coveredBy.Get();
    const Image* image = card ? card->Get<Image>() : nullptr;
    if (!image || !image->enabled || !card->ActiveInHierarchy() || image->color.a < 1 ||
        card->EffectiveAlpha() < 1)
        return {};
    Affine visual = card->VisualTransform();
    if (std::fabs(visual.b) > 1e-4f || std::fabs(visual.c) > 1e-4f) return {}; // turned
    // The rounded card holds its rect less the corner radius top and bottom.
    Rect r = card->WorldRect();
    Vec2 low = visual.Apply({r.Left(), r.Bottom() + image->cornerRadius});
    Vec2 high = visual.Apply({r.Right(), r.Top() - image->cornerRadius});
    float height = ctx.renderer.CanvasSize().y; // the canvas runs y up, the output y down
    DrawRect canvas{std::min(low.x, high.x), height - std::max(low.y, high.y), std::fabs(high.x - low.x),
                    std::fabs(high.y - low.y)};
    return ctx.renderer.CanvasToOutput(canvas);
}

void RaysPicture::Draw(const DrawContext& ctx) {
    const DrawPlacement& place = ctx.Place();
    float cx = place.rect.x + place.rect.w / 2, cy = place.rect.y + place.rect.h / 2;
    // Out to the farthest corner of the screen, so the rays end at its edges, not in a disc.
    float reachX = std::max(std::fabs(cx), std::fabs(static_cast<float>(ctx.renderer.OutputWidth()) - cx));
    float reachY = std::max(std::fabs(cy), std::fabs(static_cast<float>(ctx.renderer.OutputHeight()) - cy));
    float radius =
        std::max(std::min(place.rect.w, place.rect.h) / 2, std::sqrt(reachX * reachX + reachY * reachY));
    DrawTurn centre = ctx.renderer.TurnToOutput({0, cx, cy});
    DrawTurn edge = ctx.renderer.TurnToOutput({0, cx + radius, cy});
    float outputRadius = std::fabs(edge.pivotX - centre.pivotX);
    RayClip clip;
    if (Node* circle = clipCircle.Get()) {
        float toOutput = radius > 0 ? outputRadius / radius : 1;
        Rect area = circle->WorldRect();
        Vec2 offset = area.Center() - ctx.node.WorldRect().Center(); // canvas, y up
        clip.x = centre.pivotX + offset.x * toOutput;
        clip.y = centre.pivotY - offset.y * toOutput;
        clip.radius = std::max(0.0f, clipShare) * area.Size().Length() / 2 * toOutput;
    }
    clip.rowsFrom = 0;
    clip.rowsTo = static_cast<float>(ctx.renderer.OutputHeight());
    clip.inner = outputRadius * INNER_SHARE;
    clip.covered = CoveredRect(ctx);
    Spans(centre.pivotX, centre.pivotY, outputRadius, count, share, angle, spans, clip);
    DrawColor tint = ctx.Tint(color);
    for (size_t k = 0; k < spans.spans.size(); ++k) {
        const auto& level = spans.spans[k];
        float cover = static_cast<float>(k + 1) / RayCoverage::LEVELS;
        ctx.renderer.FillOutputRects(level.data(), level.size(), tint.WithAlpha(cover));
    }
}

} // namespace korvel
