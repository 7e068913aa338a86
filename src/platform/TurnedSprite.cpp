/*
 * Draws a tilted sprite on the software surface from a cached picture that is already turned.
 * Draw() fetches the flat picture at its output size, works out where its centre lands after the
 * turn, and takes the turned picture from the sprites' texture cache, where Turn() fills it on a
 * miss. The tint is applied at the copy and is not in the key, so one entry serves every tint.
 * Each return of false comes before anything is drawn, so the caller can still draw the sprite
 * another way.
 */
#include "platform/TurnedSprite.h"

#include "platform/Renderer.h"
#include "platform/RendererNative.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace korvel::TurnedSprite {

namespace {

// The four channels of a pixel, premultiplied by its alpha (a transparent neighbour then
// adds no colour of its own to the edge).
struct Premultiplied {
    // Alpha runs from 0 to 1, the colours from 0 to 255 times alpha: a pixel with alpha 51 and red
    // 200 gives a = 0.2 and r = 40.
    float a = 0, r = 0, g = 0, b = 0;
};

// Outside the picture everything is transparent, which lets Turn() fade the border out instead of
// cutting it off.
Premultiplied At(const uint32_t* pixels, int width, int height, int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    uint32_t p = pixels[static_cast<size_t>(y) * width + x];
    float a = static_cast<float>(p >> 24) / 255;
    return {a, a * static_cast<float>((p >> 16) & 255), a * static_cast<float>((p >> 8) & 255),
            a * static_cast<float>(p & 255)};
}

} // namespace

// Walks the target and looks up the source for each pixel, so no target pixel is left unwritten.
// At 90 degrees a 2x1 source lands in a 1x2 target with its left pixel on top: y = 0 gives v =
// -0.5 and sx = 0, y = 1 gives sx = 1.
void Turn(const uint32_t* pixels, int width, int height, float degrees, uint32_t* turned, int turnedWidth,
          int turnedHeight) {
    const float radians = degrees * 3.14159265f / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float halfW = static_cast<float>(width) / 2, halfH = static_cast<float>(height) / 2;
    for (int y = 0; y < turnedHeight; ++y) {
        float v = static_cast<float>(y) + 0.5f - static_cast<float>(turnedHeight) / 2;
        for (int x = 0; x < turnedWidth; ++x) {
            float u = static_cast<float>(x) + 0.5f - static_cast<float>(turnedWidth) / 2;
            // Back through the turn (clockwise on the y-down drawing) into the source's pixels.
            float sx = u * cosine + v * sine + halfW - 0.5f, sy = -u * sine + v * cosine + halfH - 0.5f;
            // Floor, not a plain cast: a cast would take -0.3 to 0 and make fx negative, spoiling
            // the blend at the left and top edges.
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            Premultiplied p00 = At(pixels, width, height, x0, y0),
                          p10 = At(pixels, width, height, x0 + 1, y0);
            Premultiplied p01 = At(pixels, width, height, x0, y0 + 1),
                          p11 = At(pixels, width, height, x0 + 1, y0 + 1);
            auto mix = [&](float Premultiplied::*channel) {
                float top = p00.*channel + (p10.*channel - p00.*channel) * fx;
                float bottom = p01.*channel + (p11.*channel - p01.*channel) * fx;
                return top + (bottom - top) * fy;
            };
            float a = mix(&Premultiplied::a);
            uint32_t out = 0;
            // Below half a step of 255 the alpha would round to 0; the test also keeps the
            // division by a away from zero.
            if (a > 0.5f / 255) {
                auto channel = [&](float premultiplied) {
                    return static_cast<uint32_t>(std::clamp(std::lround(premultiplied / a), 0L, 255L));
                };
                out = (static_cast<uint32_t>(std::lround(a * 255)) << 24) |
                      (channel(mix(&Premultiplied::r)) << 16) | (channel(mix(&Premultiplied::g)) << 8) |
                      channel(mix(&Premultiplied::b));
            }
            turned[static_cast<size_t>(y) * turnedWidth + x] = out;
        }
    }
}

bool Draw(Renderer& renderer, const std::string& sprite, const DrawRect& canvasRect, const DrawColor& tint,
          const DrawTurn& canvasTurn, bool preserveAspect) {
    if (canvasTurn.degrees == 0 || tint.a <= 0 || canvasRect.Empty()) return false;
    DrawRect out = renderer.CanvasToOutput(canvasRect);
    int w = static_cast<int>(std::lround(out.w)), h = static_cast<int>(std::lround(out.h));
    if (w <= 0 || h <= 0) return false;
    SvgCache& svgs = renderer.Svgs();
    const std::string path = svgs.Resolve(sprite);
    const TextureCache::Entry& flat = svgs.Get(RendererNative::Of(renderer), path, w, h);
    // Only the software surface keeps the pixels; an accelerated renderer turns it for free.
    if (!flat.texture || flat.pixels.empty()) return false;
    if (!preserveAspect && (flat.width != w || flat.height != h)) return false;
    DrawTurn turn = renderer.TurnToOutput(canvasTurn);
    // The picture as DrawSvg places it (centred in the box), and its centre carried through
    // the turn about the pivot.
    float left = std::round(out.x + (w - flat.width) / 2.0f),
          top = std::round(out.y + (h - flat.height) / 2.0f);
    // The centre is turned by the exact angle; only the picture's own angle is rounded below, so
    // the rounding does not shift its position.
    float cx = left + flat.width / 2.0f - turn.pivotX, cy = top + flat.height / 2.0f - turn.pivotY;
    const float radians = turn.degrees * 3.14159265f / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    float centreX = turn.pivotX + cx * cosine - cy * sine, centreY = turn.pivotY + cx * sine + cy * cosine;
    // A tenth of a degree is below what a sprite's edge shows.
    const float degrees = std::round(turn.degrees * 10) / 10;
    // The size comes from the rounded angle, the one in the key, so a cached texture always
    // matches the size computed for it. For 40x20 at 30 degrees, 34.64 + 10 rounds up to 45, plus
    // 2 makes 47 wide; 20 + 17.32 rounds up to 38, plus 2 makes 40 high.
    const float fitted = degrees * 3.14159265f / 180.0f;
    int turnedW = static_cast<int>(std::ceil(std::fabs(flat.width * std::cos(fitted)) +
                                             std::fabs(flat.height * std::sin(fitted)))) +
                  2;
    int turnedH = static_cast<int>(std::ceil(std::fabs(flat.width * std::sin(fitted)) +
                                             std::fabs(flat.height * std::cos(fitted)))) +
                  2;
    char key[64];
    std::snprintf(key, sizeof key, ":%dx%d:turned%.1f", flat.width, flat.height, degrees);
    // From here on flat is read only by the function passed in, which the cache runs before it
    // drops entries to make room.
    const TextureCache::Entry& entry =
        svgs.Textures().Get(RendererNative::Of(renderer), path + key, [&]() -> SDL_Surface* {
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, turnedW, turnedH, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!surface) return nullptr;
            std::vector<uint32_t> pixels(static_cast<size_t>(turnedW) * turnedH);
            Turn(flat.pixels.data(), flat.width, flat.height, degrees, pixels.data(), turnedW, turnedH);
            // Copied row by row, since the surface's pitch may be wider than turnedW * 4 bytes.
            for (int y = 0; y < turnedH; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                            pixels.data() + static_cast<size_t>(y) * turnedW,
                            static_cast<size_t>(turnedW) * 4);
            return surface;
        });
    if (!entry.texture) return false;
    // A whole-pixel corner and the texture's own size, so the copy does not resample the picture
    // again.
    DrawRect dst{std::round(centreX - turnedW / 2.0f), std::round(centreY - turnedH / 2.0f),
                 static_cast<float>(turnedW), static_cast<float>(turnedH)};
    if (!RendererNative::CopyCachedDirect(renderer, entry, dst.x, dst.y, tint))
        RendererNative::CopyToOutput(renderer, entry.texture, nullptr, dst, tint);
    return true;
}

} // namespace korvel::TurnedSprite
