#pragma once
// Pixel probes for render tests.

#include <vector>

#include "platform/RendererTypes.h"
#include "platform/Screenshot.h"

namespace korvel {

// Lit pixels (any channel above 100) inside a rect of the shot; with `pixels`, the rect's
// pixels as well.
inline int CountLitPixels(const Screenshot& shot, const DrawRect& r, std::vector<Pixel>* pixels = nullptr) {
    int lit = 0;
    for (int y = static_cast<int>(r.y); y < r.Bottom(); ++y)
        for (int x = static_cast<int>(r.x); x < r.Right(); ++x) {
            Pixel p = shot.At(x, y);
            lit += (p.r > 100 || p.g > 100 || p.b > 100);
            if (pixels) pixels->push_back(p);
        }
    return lit;
}

} // namespace korvel
