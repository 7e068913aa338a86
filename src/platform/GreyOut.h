#pragma once
// Greys out its node: desaturates and dims the colours of everything drawn by the node
// and, unless `subtree` is off, by its descendants (a locked card, a disabled row).
// It works on the colours the pictures are drawn in: a solid, shape, label or tinted
// icon turns grey; a many-coloured SVG sprite is drawn from its grey copy (from a
// desaturation of one half on), tinted and dimmed as the rest.

#include "platform/Component.h"
#include "platform/DrawScope.h"

namespace korvel {

class GreyOut final : public Component, public IDrawScope {
public:
    float desaturate = 1;    // 0 keeps the colours, 1 turns them fully grey
    float brightness = 0.6f; // what is left of the light
    bool subtree = true;

    void EnterNode(DrawContext& ctx) override;
    void EnterChildren(DrawContext& ctx) override;
    bool OnlyFilters() const override { return true; }

private:
    ColorFilter above;
};

} // namespace korvel
