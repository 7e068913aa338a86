/*
 * Stateless sizing maths: CanvasSize divides the screen by ScaleFactor, which returns 1 for empty
 * sizes before any logarithm is taken.
 */
#include "platform/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace korvel {

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, giving factor 1; a plain average would
    // give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 CanvasScaler::CanvasSize(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0) return referenceResolution;
    float scale = ScaleFactor(screen);
    return {screen.x / scale, screen.y / scale};
}

} // namespace korvel
