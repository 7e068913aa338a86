#include "platform/SoftShadow.h"

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererNative.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace korvel {

namespace {

float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    radius = std::min(radius, std::min(halfW, halfH));
    float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

} // namespace

float SoftShadow::Falloff(float distance, float blur) {
    if (blur <= 0) return distance <= 0 ? 1.0f : 0.0f;
    // A Gaussian blur of an edge: the blur is two standard deviations on each side.
    float sigma = blur / 2;
    return 0.5f * std::erfc(distance / (sigma * 1.41421356f));
}

void SoftShadow::Draw(const DrawContext& ctx) {
    const DrawPlacement& place = ctx.Place();
    DrawColor tint = ctx.Tint(color);
    if (place.rect.Empty() || tint.Invisible()) return;
    Renderer& r = ctx.renderer;
    float nodeScale = std::min(place.scaleX, place.scaleY);
    // The texture is made at the canvas scale only; the node's own scale stretches it.
    int blurPx = std::max(0, static_cast<int>(std::lround(blur * r.CanvasScale())));
    int radiusPx = std::max(0, static_cast<int>(std::lround(cornerRadius * r.CanvasScale())));
    int corner = 2 * blurPx + radiusPx; // from the shadow's outer edge to where it is flat
    int side = 2 * corner + 1;          // the middle row and column are the flat profile
    // A texel's alpha: a box that ends blurPx inside the texture's border on every side.
    const float half = side / 2.0f - blurPx;
    auto texelAlpha = [&](int x, int y) {
        float d = RoundedBoxDistance(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f, half, half,
                                     static_cast<float>(radiusPx));
        return static_cast<uint32_t>(std::lround(Falloff(d, static_cast<float>(blurPx)) * 255));
    };
    char key[64];
    std::snprintf(key, sizeof key, "shadow:b%d:r%d", blurPx, radiusPx);
    // White texels of the shadow's alpha, for a part of the texture (or all of it). The
    // texture is the same mirrored about its middle row and column (the distances only
    // change sign), so each alpha is worked out once, in the top-left quarter.
    auto texels = [&](int left, int top, int width, int height) -> SDL_Surface* {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        const int quarterSide = corner + 1;
        std::vector<int16_t> quarter(static_cast<size_t>(quarterSide) * quarterSide, -1);
        auto mirrored = [&](int x, int y) {
            int qx = x <= corner ? x : side - 1 - x, qy = y <= corner ? y : side - 1 - y;
            int16_t& alpha = quarter[static_cast<size_t>(qy) * quarterSide + qx];
            if (alpha < 0) alpha = static_cast<int16_t>(texelAlpha(qx, qy));
            return static_cast<uint32_t>(alpha);
        };
        for (int y = 0; y < height; ++y) {
            auto* line =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x)
                line[x] = (mirrored(left + x, top + y) << 24) | 0xFFFFFFu;
        }
        return surface;
    };
    const auto& entry = r.Shapes().Get(RendererNative::Of(r), key, [&] { return texels(0, 0, side, side); });
    if (!entry.texture) return;

    // The shadow box on the output, grown by the blur on each side.
    DrawRect box = r.CanvasToOutput(place.rect);
    float grow = blurPx * nodeScale;
    box = {box.x + offset.x * r.CanvasScale() * nodeScale - grow,
           box.y - offset.y * r.CanvasScale() * nodeScale - grow, box.w + 2 * grow, box.h + 2 * grow};
    // Nine pieces: corners at their size (shrunk on a box too small for them), edges and
    // middle stretched from the flat row and column.
    float c = std::min({corner * nodeScale, box.w / 2, box.h / 2});
    float src[4] = {0, static_cast<float>(corner), static_cast<float>(corner + 1), static_cast<float>(side)};
    float dstX[4] = {box.x, box.x + c, box.Right() - c, box.Right()};
    float dstY[4] = {box.y, box.y + c, box.Bottom() - c, box.Bottom()};
    DrawTurn turn = r.TurnToOutput(place.turn);
    // Where the node's own picture, drawn over the shadow, is opaque for certain: its rect
    // inside the rounded corners (and a pixel of rounding).
    DrawRect hidden;
    const auto* picture = ctx.node.Get<Image>();
    if (picture && picture->enabled && turn.degrees == 0 &&
        (picture->shape == ImageShape::Solid || picture->shape == ImageShape::RoundedRect) &&
        !(ctx.Tint(picture->color).a * 255 < 254.5f)) {
        float inset = 1 + (picture->shape == ImageShape::RoundedRect ? picture->cornerRadius : 0) *
                              nodeScale * r.CanvasScale();
        DrawRect own = r.CanvasToOutput(place.rect);
        hidden = {own.x + inset, own.y + inset, own.w - 2 * inset, own.h - 2 * inset};
    }
    // A fill of the software surface, less the whole pixels the picture hides: the pixels such
    // a fill takes (each figure truncated, at least one), cut around the hidden ones.
    auto fillAround = [&](const DrawRect& to, const DrawColor& colour) {
        if (hidden.w <= 0 || !r.IsHeadless()) {
            r.FillOutputRects(&to, 1, colour);
            return;
        }
        const int x0 = static_cast<int>(to.x), y0 = static_cast<int>(to.y);
        const int x1 = x0 + std::max(static_cast<int>(to.w), 1), y1 = y0 + std::max(static_cast<int>(to.h), 1);
        const int hx0 = std::clamp(static_cast<int>(std::ceil(hidden.x)), x0, x1);
        const int hy0 = std::clamp(static_cast<int>(std::ceil(hidden.y)), y0, y1);
        const int hx1 = std::clamp(static_cast<int>(std::floor(hidden.Right())), hx0, x1);
        const int hy1 = std::clamp(static_cast<int>(std::floor(hidden.Bottom())), hy0, y1);
        auto fill = [&](int left, int top, int right, int bottom) {
            if (right <= left || bottom <= top) return;
            DrawRect piece{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                           static_cast<float>(bottom - top)};
            r.FillOutputRects(&piece, 1, colour);
        };
        fill(x0, y0, x1, hy0);   // above the hidden pixels
        fill(x0, hy1, x1, y1);   // below
        fill(x0, hy0, hx0, hy1); // left of them
        fill(hx1, hy0, x1, hy1); // right of them
    };
    // Columns [first, first + count) over the rows of `to`, each at its own alpha, less the
    // pixels the picture hides: the pixels fillAround takes for each column.
    auto columnsAround = [&](int first, int count, const DrawRect& to, const std::vector<uint8_t>& alphas) {
        const DrawColor colour{tint.r, tint.g, tint.b, 1};
        const int y0 = static_cast<int>(to.y), y1 = y0 + std::max(static_cast<int>(to.h), 1);
        auto fill = [&](int left, int right, int top, int bottom) {
            if (right <= left || bottom <= top) return;
            DrawRect part{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                          static_cast<float>(bottom - top)};
            r.FillOutputColumns(part, alphas.data() + (left - first), colour);
        };
        const int end = first + count;
        if (hidden.w <= 0 || !r.IsHeadless()) return fill(first, end, y0, y1);
        const int hy0 = std::clamp(static_cast<int>(std::ceil(hidden.y)), y0, y1);
        const int hy1 = std::clamp(static_cast<int>(std::floor(hidden.Bottom())), hy0, y1);
        const int hx0 = std::clamp(static_cast<int>(std::ceil(hidden.x)), first, end);
        const int hx1 = std::clamp(static_cast<int>(std::floor(hidden.Right())), hx0, end);
        fill(first, end, y0, hy0); // above the hidden pixels
        fill(first, end, hy1, y1); // below
        fill(first, hx0, hy0, hy1); // the columns left of them
        fill(hx1, end, hy0, hy1);   // right of them
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            DrawRect from{src[col], src[row], src[col + 1] - src[col], src[row + 1] - src[row]};
            DrawRect to{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (to.Empty()) continue;
            if (row == 1 && col == 1 && hidden.w > 0 && to.x >= hidden.x && to.y >= hidden.y &&
                to.Right() <= hidden.Right() && to.Bottom() <= hidden.Bottom())
                continue; // under the node's own opaque picture
            if (row == 1 && col == 1 && r.IsHeadless() && turn.degrees == 0 && to.w >= 1 && to.h >= 1) {
                // The middle is one texel stretched: on the software surface the same as a fill
                // of its colour, and far cheaper than a scaled copy (the tint times the texel, alpha
                // truncated as a blend truncates it).
                auto tintAlpha = static_cast<uint32_t>(std::lround(std::clamp(tint.a, 0.0f, 1.0f) * 255));
                uint32_t alpha = texelAlpha(corner, corner) * tintAlpha / 255;
                fillAround(to, {tint.r, tint.g, tint.b, alpha / 255.0f});
                continue;
            }
            if ((row == 1) != (col == 1) && r.IsHeadless() && turn.degrees == 0) {
                // An edge is the flat profile repeated along it: on the software surface one fill
                // per line of the profile, at any length, with no texture and no stretch.
                const bool across = row == 1; // left and right edges: the profile runs across x
                const int first = static_cast<int>(across ? to.x : to.y);
                const int lines = static_cast<int>(across ? to.x + to.w : to.y + to.h) - first;
                const float start = across ? from.x : from.y;
                const float perLine = (across ? from.w : from.h) / std::max(1, lines);
                auto tintAlpha = static_cast<uint32_t>(std::lround(std::clamp(tint.a, 0.0f, 1.0f) * 255));
                std::vector<uint8_t> columnAlphas(across ? static_cast<size_t>(std::max(lines, 0)) : 0);
                for (int line = 0; line < lines; ++line) {
                    // The texel this line shows (the one it lands on when nothing is scaled).
                    float at = start + (line + 0.5f) * perLine - 0.5f;
                    int lower = std::clamp(static_cast<int>(std::floor(at)), 0, side - 1);
                    int upper = std::min(lower + 1, static_cast<int>(start + (across ? from.w : from.h)) - 1);
                    upper = std::max(upper, lower);
                    float share = std::clamp(at - lower, 0.0f, 1.0f);
                    auto alphaOf = [&](int t) {
                        return across ? texelAlpha(t, corner) : texelAlpha(corner, t);
                    };
                    float texel = alphaOf(lower) * (1 - share) + alphaOf(upper) * share;
                    auto alpha = static_cast<uint32_t>(std::lround(texel)) * tintAlpha / 255;
                    if (across) {
                        columnAlphas[static_cast<size_t>(line)] = static_cast<uint8_t>(alpha);
                        continue;
                    }
                    if (alpha == 0) continue;
                    DrawRect strip = across ? DrawRect{static_cast<float>(first + line), to.y, 1, to.h}
                                            : DrawRect{to.x, static_cast<float>(first + line), to.w, 1};
                    fillAround(strip, {tint.r, tint.g, tint.b, alpha / 255.0f});
                }
                // A side edge's one-pixel columns are blended row after row: column after column
                // a frame spends most of its time stepping down the rows.
                if (across && lines > 0) columnsAround(first, lines, to, columnAlphas);
                continue;
            }
            // Corners: stretched once per size on the software surface.
            RendererNative::CopyStretchedPiece(r, key, entry.texture, from, to, tint, turn, [&] {
                return texels(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(from.w),
                              static_cast<int>(from.h));
            });
        }
}

} // namespace korvel

namespace korvel {

bool SoftShadow::AddDrawKey(const DrawContext& ctx, DrawKey& key) {
    key.Add(uint64_t{0x5AD0});
    key.Add(ctx.Place());
    key.Add(ctx.Tint(color));
    key.Add(offset.x), key.Add(offset.y), key.Add(blur), key.Add(cornerRadius);
    return true;
}

} // namespace korvel
