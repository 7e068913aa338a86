#pragma once
// A soft shadow under the node's picture (cards and dialogs): the node's rounded rect,
// moved by `offset`, blurred by `blur` and drawn in `color` behind the picture. The
// defaults are the cards' and dialogs' shadow: 8 down, 24 blur, black at 20 % alpha,
// radius 48. One blurred corner texture per radius and blur serves every size (the
// edges and the middle are stretched from it; on the software surface they are filled line
// by line from its flat profile), so a dialog scaling in or a card unfolding rasterises nothing.

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/Geometry.h"

namespace korvel {

class SoftShadow final : public Component, public IDrawable {
public:
    Vec2 offset{0, -8}; // reference pixels on the y-up canvas: 8 below the node
    float blur = 24;    // reference pixels the edge fades over
    float cornerRadius = 48;
    Color color = Color::Black().WithAlpha(0.2f);

    // The shadow's alpha (0..1, before `color`'s alpha) at a distance from the box edge
    // (negative inside), for a blur: what the texture holds, for tests to state.
    static float Falloff(float distance, float blur);

    void Draw(const DrawContext& ctx) override;
    bool AddDrawKey(const DrawContext& ctx, DrawKey& key) override;
    DrawLayer Layer() const override { return DrawLayer::Behind; }
};

} // namespace korvel
