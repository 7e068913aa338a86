#pragma once
// A colour gradient over the node's rect: two colours from `from` to `to` (top to bottom,
// or left to right), or four corner colours blended across. Optionally with rounded
// corners. Rasterised once per pixel size and colours, and cached like the shapes.

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/Geometry.h"

namespace korvel {

enum class GradientDirection {
    Vertical,   // `from` at the top, `to` at the bottom
    Horizontal, // `from` on the left, `to` on the right
    Corners,    // topLeft, topRight, bottomLeft, bottomRight
};

class Gradient final : public Component, public IDrawable {
public:
    GradientDirection direction = GradientDirection::Vertical;
    Color from = Color::White();
    Color to = Color::Black();
    Color topLeft = Color::White(), topRight = Color::White();
    Color bottomLeft = Color::Black(), bottomRight = Color::Black();
    float cornerRadius = 0; // reference pixels

    // The colour at a point of the rect, u and v in 0..1 from the top left.
    Color At(float u, float v) const;

    void Draw(const DrawContext& ctx) override;
    bool AddDrawKey(const DrawContext& ctx, DrawKey& key) override;
};

} // namespace korvel
