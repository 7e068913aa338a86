/*
 * Boxes a node's world rect, after its visual transform, into an upright rect and tests canvas
 * points against it.
 */
#include "platform/Clip.h"

#include <algorithm>

#include "platform/Node.h"

namespace korvel {

Rect Clip::Area(const Node& node) {
    Rect r = node.WorldRect();
    Affine t = node.VisualTransform();
    // All four corners are needed, since after a turn each extreme may come from a different one.
    Vec2 corners[] = {t.Apply(r.Min()), t.Apply({r.Right(), r.Bottom()}), t.Apply(r.Max()),
                      t.Apply({r.Left(), r.Top()})};
    Vec2 low = corners[0], high = corners[0];
    for (Vec2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Clip::Admits(const Node& node, Vec2 canvasPoint) {
    const auto* clip = node.Get<Clip>();
    // Without an enabled clip every point passes.
    return !clip || !clip->enabled || Area(node).Contains(canvasPoint);
}

} // namespace korvel
