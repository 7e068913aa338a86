#pragma once
// Anti-aliased shapes rasterised in their colour onto a surface of the exact pixel size they
// are drawn at. The colour is baked in because the software renderer blends an unmodulated
// texture several times faster; only a fade still goes through alpha modulation.

#include "platform/RendererTypes.h"

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace korvel {

class RendererShapes {
public:
    // A new ARGB surface (the caller frees it), or null for an empty size.
    // `rgb` is 0xRRGGBB (white by default).
    static SDL_Surface* Rasterise(const ShapeStyle& shape, int width, int height, uint32_t rgb = 0xFFFFFF);

    // The shape turned clockwise by `degrees`, on a surface the size of its turned bounding box.
    static SDL_Surface* RasteriseTurned(const ShapeStyle& shape, int width, int height, float degrees,
                                        uint32_t rgb = 0xFFFFFF);

    // The cache key of a shape at a pixel size and colour; ring fill is kept to 1/1000 steps.
    static std::string Key(const ShapeStyle& shape, int width, int height, uint32_t rgb = 0xFFFFFF);

    // Coverage (0..1) of the pixel centred at (px, py) for a shape in a width x height box;
    // the rasteriser's rule, exposed so tests can state what a pixel should be.
    static float Coverage(const ShapeStyle& shape, float width, float height, float px, float py);
};

} // namespace korvel
