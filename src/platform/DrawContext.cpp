/*
 * Works out a node's placement on the first Place() call and returns that same result from then
 * on, even if the node moves; Tint filters before scaling alpha.
 */
#include "platform/DrawContext.h"

#include "platform/Geometry.h"
#include "platform/RendererTree.h"

namespace korvel {

const DrawPlacement& DrawContext::Place() const {
    if (!placed) {
        placement = RendererTree::Place(node, renderer.CanvasSize().y);
        placed = true;
    }
    return placement;
}

DrawColor DrawContext::Tint(const Color& color) const {
    return Tint(DrawColor{color.r, color.g, color.b, color.a});
}

DrawColor DrawContext::Tint(const DrawColor& color) const {
    DrawColor c = filter.Apply(color);
    c.a *= alpha;
    return c;
}

} // namespace korvel
