/*
 * Clips rectangles and applies colour filters: Then folds a filter into the one around it, and
 * Apply runs a colour through the result.
 */
#include "platform/RendererTypes.h"

#include <algorithm>

namespace korvel {

DrawRect DrawRect::Intersect(const DrawRect& other) const {
    float left = std::max(x, other.x);
    float top = std::max(y, other.y);
    float right = std::min(Right(), other.Right());
    float bottom = std::min(Bottom(), other.Bottom());
    // Rectangles that do not meet get size 0, never a negative one: 0..10 against 20..30 gives
    // left 20, right 10, width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

DrawColor ColorFilter::Apply(DrawColor c) const {
    if (IsIdentity()) return c;
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    float keep = 1 - std::clamp(desaturate, 0.0f, 1.0f);
    // Each channel moves towards the grey before brightness scales it: at desaturate 0.5, a
    // channel 0.4 above grey ends 0.2 above.
    auto mix = [&](float v) { return std::clamp((grey + (v - grey) * keep) * brightness, 0.0f, 1.0f); };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

ColorFilter ColorFilter::Then(const ColorFilter& next) const {
    // Desaturation composes as the product of what each keeps; brightness multiplies.
    float keep = (1 - std::clamp(desaturate, 0.0f, 1.0f)) * (1 - std::clamp(next.desaturate, 0.0f, 1.0f));
    return {1 - keep, brightness * next.brightness};
}

} // namespace korvel
