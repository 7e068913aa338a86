#pragma once
// Data side of a drawn picture. The renderer reads these fields; nothing here draws.

#include <string>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/RaycastTarget.h"

namespace korvel {

enum class ImageShape {
    Solid,       // a filled rectangle
    RoundedRect, // cornerRadius in reference pixels
    Circle,      // an ellipse filling the rect; fillAmount cuts a radial pie
    Ring,        // a circle outline ringThickness wide; fillAmount cuts a radial arc
    Sprite,      // an SVG picture (sprite is its path below assets/), tinted by color
};

class Image final : public Component, public IRaycastTarget {
public:
    ImageShape shape = ImageShape::Solid;
    Color color = Color::White(); // fill colour, or tint of a sprite
    float cornerRadius = 0;
    float ringThickness = 8;
    float fillAmount = 1;        // 0 … 1 for Circle and Ring
    bool fillClockwise = true;   // radial fill starts at the top
    std::string sprite;          // e.g. "art/medal.svg"
    bool preserveAspect = false; // sprites keep their aspect ratio inside the rect
    bool raycastTarget = true;   // hit by pointers

    bool IsRaycastTarget() const override { return enabled && raycastTarget; }
};

} // namespace korvel
