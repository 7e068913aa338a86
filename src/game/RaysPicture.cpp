#include "game/RaysPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawContext.h"
#include "platform/Renderer.h"

namespace korvel {

void RaysPicture::Spans(float cx, float cy, float radius, int count, float share, float degrees,
                        float rowHeight, std::vector<DrawRect>& out, RayClip clip) {
    out.clear();
    if (count <= 0 || radius <= 0 || share <= 0 || rowHeight <= 0) return;
    constexpr float PI = 3.14159265f;
    const float sector = 2 * PI / static_cast<float>(count);
    const float width = sector * std::min(share, 1.0f);
    // Each ray is a wedge between two directions less than half a turn apart (y up): a
    // point p lies in it when cross(d0, p) >= 0 >= cross(d1, p). On one row each of the
    // two is a half-line of x, so the ray covers one span of the row.
    std::vector<float> cosines, sines;
    for (int k = 0; k <= 2 * count; ++k) {
        float a = degrees * PI / 180 + sector * static_cast<float>(k / 2) + (k % 2 ? width : 0);
        cosines.push_back(std::cos(a));
        sines.push_back(std::sin(a));
    }
    float firstRow = cy - radius, lastRow = cy + radius;
    if (clip.rowsTo > clip.rowsFrom) { // only the rows that are on the output
        firstRow = std::max(firstRow, clip.rowsFrom);
        lastRow = std::min(lastRow, clip.rowsTo);
    }
    for (float top = firstRow; top < lastRow; top += rowHeight) {
        float py = cy - (top + rowHeight / 2); // the row's height above the centre
        float reach = std::sqrt(std::max(0.0f, radius * radius - py * py));
        float clipLo = -reach, clipHi = reach; // the clip circle on this row, from cx
        // Near the centre the rays are thinner than a pixel: they start a little out.
        float hole = clip.inner * clip.inner - py * py;
        float holeHalf = hole > 0 ? std::sqrt(hole) : 0;
        if (clip.radius >= 0) {
            float cy2 = top + rowHeight / 2 - clip.y;
            if (std::fabs(cy2) >= clip.radius) continue;
            float half = std::sqrt(clip.radius * clip.radius - cy2 * cy2);
            clipLo = std::max(clipLo, clip.x - half - cx);
            clipHi = std::min(clipHi, clip.x + half - cx);
            if (clipHi <= clipLo) continue;
        }
        for (int k = 0; k < count; ++k) {
            float lo = clipLo, hi = clipHi;
            // sign * (sin * x - cos * py) <= 0, with sign +1 for the first edge, -1 for the second.
            auto keep = [&](float cosine, float sine, float sign) {
                float s = sign * sine, c = sign * cosine * py;
                if (std::fabs(s) < 1e-6f) {
                    if (c < 0) hi = lo - 1; // the whole row is outside
                } else if (s > 0) {
                    hi = std::min(hi, c / s);
                } else {
                    lo = std::max(lo, c / s);
                }
            };
            keep(cosines[2 * k], sines[2 * k], 1);
            keep(cosines[2 * k + 1], sines[2 * k + 1], -1);
            if (hi <= lo) continue;
            if (holeHalf > 0 && lo < holeHalf && hi > -holeHalf) {
                if (lo < -holeHalf) out.push_back({cx + lo, top, -holeHalf - lo, rowHeight});
                if (hi > holeHalf) out.push_back({cx + holeHalf, top, hi - holeHalf, rowHeight});
                continue;
            }
            out.push_back({cx + lo, top, hi - lo, rowHeight});
        }
    }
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
    Spans(centre.pivotX, centre.pivotY, outputRadius, count, share, angle, 1, spans, clip);
    ctx.renderer.FillOutputRects(spans.data(), spans.size(), ctx.Tint(color));
}

} // namespace korvel
