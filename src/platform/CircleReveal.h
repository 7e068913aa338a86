#pragma once
// A full-size backdrop in one colour shown through a growing circle (a result dialog's
// reveal). It reads four parameters of its material each frame:
//   "_Offset"  0 → 1: the circle's radius, from nothing to the half diagonal (it covers
//              the whole rect at 1);
//   "_InOut"   0: the colour shows inside the circle (reveal); 1: outside it (the circle
//              cuts a growing hole: hide); between: both, blended;
//   "_Width", "_Height": the effect's size in thousands of reference units, which sets
//              the circle's aspect (round on a rect of that size); 0 takes the node's rect.
// The circle is centred on the rect and kept inside it by the renderer's clip stack.
// Pictures under or over it are not masked: it is the backdrop's own fill.

#include <memory>

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/Geometry.h"
#include "platform/Material.h"

namespace korvel {

class CircleReveal final : public Component, public IDrawable {
public:
    static constexpr const char* OFFSET = "_Offset";
    static constexpr const char* IN_OUT = "_InOut";
    static constexpr const char* WIDTH = "_Width";
    static constexpr const char* HEIGHT = "_Height";

    Color color = Color::White();
    std::shared_ptr<Material> material = std::make_shared<Material>();

    void Draw(const DrawContext& ctx) override;
};

} // namespace korvel
