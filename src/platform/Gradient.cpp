/*
 * Paints a gradient by rasterising it into a surface of the output's pixel size and copying the
 * cached texture to the screen. Draw samples the corner colours through At, filters them and
 * builds a text key from what the pixels depend on; the shape cache takes that key together with
 * the function that paints the surface. AddDrawKey separately records the state a drawing depends
 * on, placement and alpha included.
 */
#include "platform/Gradient.h"

#include "platform/Renderer.h"
#include "platform/RendererNative.h"
#include "platform/RendererShapes.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace korvel {

namespace {

// Clamping comes first so that a channel above 1 cannot spill into its neighbour's byte. The order
// matches ARGB8888: opaque grey at 0.5 rounds 127.5 up to 128 and gives 0xff808080.
uint32_t Packed(const DrawColor& c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

} // namespace

Color Gradient::At(float u, float v) const {
    switch (direction) {
    case GradientDirection::Vertical:
        return Lerp(from, to, v);
    case GradientDirection::Horizontal:
        return Lerp(from, to, u);
    case GradientDirection::Corners:
        break;
    }
    // Blends along the top and bottom edges by u, then between those two results by v.
    return Lerp(Lerp(topLeft, topRight, u), Lerp(bottomLeft, bottomRight, u), v);
}

void Gradient::Draw(const DrawContext& ctx) {
    const DrawPlacement& place = ctx.Place();
    if (place.rect.Empty() || ctx.alpha <= 0) return;
    Renderer& r = ctx.renderer;
    DrawRect out = r.CanvasToOutput(place.rect);
    int w = static_cast<int>(std::lround(out.w)), h = static_cast<int>(std::lround(out.h));
    if (w <= 0 || h <= 0) return;
    // The colours as filtered here are baked in; the groups' alpha stays a modulation.
    DrawColor corners[4];
    // Sampling At at the corners reduces every direction to four colours: a vertical gradient
    // yields from, from, to, to, and a horizontal one from, to, from, to.
    const Color raw[4] = {At(0, 0), At(1, 0), At(0, 1), At(1, 1)};
    for (int i = 0; i < 4; ++i)
        corners[i] = ctx.filter.Apply({raw[i].r, raw[i].g, raw[i].b, raw[i].a});
    ShapeStyle shape;
    shape.kind = cornerRadius > 0 ? ShapeKind::RoundedRect : ShapeKind::Solid;
    // Converts reference pixels to output pixels, with the smaller scale keeping corners circular
    // under uneven scaling: radius 20, canvas scale 1.5 and node scales 1 and 2 give 30.
    shape.radius = cornerRadius * r.CanvasScale() * std::min(place.scaleX, place.scaleY);
    bool twoColours = direction != GradientDirection::Corners;
    char key[160];
    // Whatever changes the pixels must be in this key, or a different gradient's texture could be
    // reused. Group alpha stays out, so a fade needs no new texture.
    std::snprintf(key, sizeof key, "gradient:%dx%d:r%.1f:%d:%08x:%08x:%08x:%08x", w, h, shape.radius,
                  static_cast<int>(direction), Packed(corners[0]), Packed(corners[1]), Packed(corners[2]),
                  Packed(corners[3]));
    const auto& entry = r.Shapes().Get(RendererNative::Of(r), key, [&]() -> SDL_Surface* {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        for (int y = 0; y < h; ++y) {
            auto* line =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            // Dividing by h - 1 lets the last row reach exactly 1: five rows get 0, 0.25, 0.5,
            // 0.75 and 1. A single row would divide by zero, so it takes 0.
            float v = h > 1 ? static_cast<float>(y) / (h - 1) : 0;
            for (int x = 0; x < w; ++x) {
                float u = w > 1 ? static_cast<float>(x) / (w - 1) : 0;
                auto mix = [&](int a, int b, float t) {
                    return DrawColor{Lerp(corners[a].r, corners[b].r, t), Lerp(corners[a].g, corners[b].g, t),
                                     Lerp(corners[a].b, corners[b].b, t),
                                     Lerp(corners[a].a, corners[b].a, t)};
                };
                DrawColor top = mix(0, 1, u), bottom = mix(2, 3, u);
                DrawColor c = twoColours && direction == GradientDirection::Vertical ? mix(0, 2, v)
                              : twoColours                                           ? top
                                           : DrawColor{Lerp(top.r, bottom.r, v), Lerp(top.g, bottom.g, v),
                                                       Lerp(top.b, bottom.b, v), Lerp(top.a, bottom.a, v)};
                // Coverage is sampled at the pixel's centre, hence the half-pixel offsets, and
                // scales only alpha, leaving the colour unchanged along the rounded edge.
                if (shape.kind == ShapeKind::RoundedRect)
                    c.a *= RendererShapes::Coverage(shape, static_cast<float>(w), static_cast<float>(h),
                                                    x + 0.5f, y + 0.5f);
                line[x] = Packed(c);
            }
        }
        return surface;
    });
    // Whole-pixel position and the texture's own size let an unturned gradient be copied pixel for
    // pixel, without resampling.
    DrawRect dst{std::round(out.x), std::round(out.y), static_cast<float>(w), static_cast<float>(h)};
    RendererNative::CopyToOutput(r, entry.texture, nullptr, dst, {1, 1, 1, ctx.alpha},
                                 r.TurnToOutput(place.turn));
}

} // namespace korvel

namespace korvel {

bool Gradient::AddDrawKey(const DrawContext& ctx, DrawKey& key) {
    key.Add(uint64_t{0x62AD});
    key.Add(ctx.Place());
    key.Add(ctx.alpha);
    // The filter is baked into the corner colours, so a change in it must change the key as well.
    key.Add(ctx.filter.desaturate), key.Add(ctx.filter.brightness);
    key.Add(static_cast<int>(direction));
    for (const Color& c : {from, to, topLeft, topRight, bottomLeft, bottomRight})
        key.Add(c.r), key.Add(c.g), key.Add(c.b), key.Add(c.a);
    key.Add(cornerRadius);
    return true;
}

} // namespace korvel
