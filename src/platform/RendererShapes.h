#pragma once
// Anti-aliased shapes rasterised in white onto a surface of the exact pixel size they are
// drawn at; the tint comes from the texture's colour and alpha modulation.

#include "platform/RendererTypes.h"

#include <string>

struct SDL_Surface;

namespace korvel {

class RendererShapes {
public:
    // A new ARGB surface (the caller frees it), or null for an empty size.
    static SDL_Surface* Rasterise(const ShapeSpec& shape, int width, int height);

    // The cache key of a shape at a pixel size; ring fill is kept to 1/1000 steps.
    static std::string Key(const ShapeSpec& shape, int width, int height);

    // Coverage (0..1) of the pixel centred at (px, py) for a shape in a width x height box;
    // the rasteriser's rule, exposed so tests can state what a pixel should be.
    static float Coverage(const ShapeSpec& shape, float width, float height, float px, float py);
};

} // namespace korvel
