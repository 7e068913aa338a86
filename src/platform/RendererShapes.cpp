/*
 * Turns shapes into ARGB pixels by asking, for a pixel centre, how much of it the shape covers and
 * storing that share as alpha beside the colour. Coverage moves the point to box-centred
 * coordinates and passes it to distance and sweep helpers whose edges fade over about one pixel.
 * Rasterise calls it only outside a rounded rect's solid cross, while RasteriseTurned calls it for
 * every pixel after turning the point back. Key describes a Rasterise result and rounds the fill
 * the same way, so the two must change together. Nothing is kept between calls.
 */
#include "platform/RendererShapes.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace korvel {

namespace {

constexpr float PI = 3.14159265358979f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Signed distance from a point to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    // A radius beyond half the shorter side would make the inset core below negative in size, so
    // it is capped there.
    radius = std::min(radius, std::min(halfW, halfH));
    float qx = std::fabs(x) - (halfW - radius);
    float qy = std::fabs(y) - (halfH - radius);
    // Only one of these two terms is non-zero: the distance to the inset core from beyond it, or
    // the negative depth within it. With halves 10 and 5 and radius 3, the point (10, 0) gives 3 +
    // 0 - 3 = 0, exactly on the edge.
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

// The share of a radial fill that covers the point, from the top, clockwise or not.
float RadialCoverage(const ShapeStyle& shape, float x, float y) {
    float fill = Clamp01(shape.fillAmount);
    if (fill <= 0) return 0;
    // A full fill has to leave early: the two softened edges would otherwise meet at the top and
    // leave a faint seam.
    if (fill >= 1) return 1;
    // Mirroring the point lets the clockwise arithmetic below serve both directions.
    if (!shape.clockwise) x = -x;
    float dist = std::hypot(x, y);
    // Angle from the top, clockwise (screen y grows downwards).
    float angle = std::atan2(x, -y);
    // atan2 gives the left half negative angles; this makes the sweep run from 0 to 2 PI, so due
    // left is 3/2 PI rather than -PI/2.
    if (angle < 0) angle += 2 * PI;
    float end = fill * 2 * PI;
    // Soften both straight edges over about one pixel at this radius.
    float arcPixels = std::max(dist, 1.0f);
    float fromStart = angle * arcPixels;
    float toEnd = (end - angle) * arcPixels;
    // At a quarter fill, a point due right of the centre lies on the end edge: toEnd is 0, so it
    // gets 0.5.
    return Clamp01(toEnd + 0.5f) * Clamp01(fromStart + 0.5f);
}

// The ring stays circular in an oblong box, since its outer radius comes from the shorter side.
// The sweep is worked out only where the band itself has coverage.
float RingCoverage(const ShapeStyle& shape, float halfW, float halfH, float x, float y) {
    float outer = std::min(halfW, halfH);
    // A thickness of zero or less means a quarter of the outer radius: 20 gives a band from 15 to
    // 20.
    float thickness = shape.thickness > 0 ? shape.thickness : outer * 0.25f;
    float inner = std::max(0.0f, outer - thickness);
    float dist = std::hypot(x, y);
    float radial = Clamp01(outer - dist + 0.5f) * Clamp01(dist - inner + 0.5f);
    return radial <= 0 ? 0 : radial * RadialCoverage(shape, x, y);
}

} // namespace

float RendererShapes::Coverage(const ShapeStyle& shape, float width, float height, float px, float py) {
    float halfW = width / 2, halfH = height / 2;
    float x = px - halfW, y = py - halfH;
    switch (shape.kind) {
    case ShapeKind::Solid:
        return (px >= 0 && py >= 0 && px <= width && py <= height) ? 1.0f : 0.0f;
    case ShapeKind::RoundedRect:
        // The edge itself gets 0.5, reaching 1 half a pixel inside and 0 half a pixel outside.
        return Clamp01(0.5f - RoundedBoxDistance(x, y, halfW, halfH, shape.radius));
    case ShapeKind::Circle: {
        // With the radius at half the shorter side, an oblong box gives a capsule rather than an
        // ellipse.
        float disc = Clamp01(0.5f - RoundedBoxDistance(x, y, halfW, halfH, std::min(halfW, halfH)));
        return disc <= 0 ? 0 : disc * RadialCoverage(shape, x, y);
    }
    case ShapeKind::Ring:
        return RingCoverage(shape, halfW, halfH, x, y);
    }
    return 0;
}

std::string RendererShapes::Key(const ShapeStyle& shape, int width, int height, uint32_t rgb) {
    char key[112];
    // Fill becomes whole thousandths, so 0.3334 and 0.33337 both give 333 and share a key.
    int fill = static_cast<int>(std::lround(Clamp01(shape.fillAmount) * 1000));
    bool radial = shape.kind == ShapeKind::Ring || shape.kind == ShapeKind::Circle;
    // Fields that don't affect a kind are pinned to fixed values, so shapes differing only in
    // those share a key. Direction is likewise ignored at full fill, where the sweep doesn't
    // depend on it.
    std::snprintf(key, sizeof key, "%d:%dx%d:r%.1f:t%.1f:f%d%c", static_cast<int>(shape.kind), width, height,
                  shape.kind == ShapeKind::RoundedRect ? shape.radius : 0.0f,
                  shape.kind == ShapeKind::Ring ? shape.thickness : 0.0f, radial ? fill : 1000,
                  radial && !shape.clockwise && fill < 1000 ? 'c' : 'w');
    std::snprintf(key + std::strlen(key), sizeof key - std::strlen(key), "#%06x", rgb & 0xFFFFFFu);
    return key;
}

SDL_Surface* RendererShapes::Rasterise(const ShapeStyle& shape, int width, int height, uint32_t rgb) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // The fill is rounded as in Key, so the pixels don't depend on which of several fills sharing
    // a key was drawn first.
    ShapeStyle quantised = shape;
    quantised.fillAmount = std::lround(Clamp01(shape.fillAmount) * 1000) / 1000.0f;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    // A rounded rect is solid between its corners: every pixel centre at least the radius
    // in from both left and right edges (or from top and bottom) is covered whole, so only
    // the corners are worked out.
    const float radius = std::min(shape.radius, std::min(width, height) / 2.0f);
    const bool cross = shape.kind == ShapeKind::RoundedRect && radius >= 0.5f;
    // The first and the end of the columns (rows) whose centres lie that far in.
    const int solidLeft = cross ? std::max(0, static_cast<int>(std::ceil(radius - 0.5f))) : width;
    const int solidRight =
        cross ? std::max(solidLeft, static_cast<int>(std::floor(width - radius - 0.5f)) + 1) : width;
    const int solidTop = cross ? std::max(0, static_cast<int>(std::ceil(radius - 0.5f))) : height;
    const int solidBottom =
        cross ? std::max(solidTop, static_cast<int>(std::floor(height - radius - 0.5f)) + 1) : height;
    const Uint32 solid = 0xFF000000u | (rgb & 0x00FFFFFFu);
    for (int row = 0; row < height; ++row) {
        // The pitch is in bytes and may exceed the width's four bytes per pixel, so rows are
        // stepped in bytes before the cast.
        auto* line = reinterpret_cast<Uint32*>(pixels + row * surface->pitch);
        if (row >= solidTop && row < solidBottom) {
            std::fill_n(line, width, solid);
            continue;
        }
        std::fill(line + std::min(solidLeft, width), line + std::min(solidRight, width), solid);
        for (int col = 0; col < width; ++col) {
            if (col == solidLeft && solidRight > solidLeft) col = solidRight; // filled above
            if (col >= width) break;
            float coverage = Coverage(quantised, static_cast<float>(width), static_cast<float>(height),
                                      col + 0.5f, row + 0.5f);
            auto alpha = static_cast<Uint32>(std::lround(coverage * 255));
            // The colour is not multiplied by alpha: half coverage stores alpha 128 with the full
            // rgb.
            line[col] = (alpha << 24) | (rgb & 0x00FFFFFFu);
        }
    }
    return surface;
}

// Unlike Rasterise, this uses the fill unrounded, and Key has no field for the angle.
SDL_Surface* RendererShapes::RasteriseTurned(const ShapeStyle& shape, int width, int height, float degrees,
                                             uint32_t rgb) {
    if (width <= 0 || height <= 0) return nullptr;
    float rad = degrees * PI / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Rounded up so the turned corners fit: 20 x 10 at 45 degrees spans about 21.2 each way and
    // gets 22 x 22.
    int boxW = static_cast<int>(std::ceil(std::fabs(width * cs) + std::fabs(height * sn)));
    int boxH = static_cast<int>(std::ceil(std::fabs(width * sn) + std::fabs(height * cs)));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int row = 0; row < boxH; ++row) {
        auto* line = reinterpret_cast<Uint32*>(pixels + row * surface->pitch);
        for (int col = 0; col < boxW; ++col) {
            // Back into the unturned shape's box (screen y down, clockwise turn).
            float x = col + 0.5f - boxW / 2.0f, y = row + 0.5f - boxH / 2.0f;
            // This is the inverse turn. At 90 degrees a point below the box centre maps to the
            // shape's right side, which is where a clockwise turn has carried that side.
            float ux = x * cs + y * sn, uy = -x * sn + y * cs;
            float coverage = Coverage(shape, static_cast<float>(width), static_cast<float>(height),
                                      ux + width / 2.0f, uy + height / 2.0f);
            if (shape.kind == ShapeKind::Solid) // the solid rule is hard-edged; soften it here
                coverage = Clamp01(std::min({ux + width / 2.0f + 0.5f, width / 2.0f - ux + 0.5f,
                                             uy + height / 2.0f + 0.5f, height / 2.0f - uy + 0.5f}));
            auto alpha = static_cast<Uint32>(std::lround(coverage * 255));
            line[col] = (alpha << 24) | (rgb & 0x00FFFFFFu);
        }
    }
    return surface;
}

} // namespace korvel
