#pragma once
// Marks a node whose children show and take the pointer only inside its rect (a scroll
// view's viewport): the renderer clips their drawing to it and hit testing refuses points
// outside it. The node's own picture is not clipped; nested clips intersect. A turned
// node clips to the upright bounding box of its rect.

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace korvel {

class Clip final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Clip>(*this); }
    // The area the children are kept in, on the y-up reference canvas.
    static Rect Area(const Node& node);
    // Whether an enabled clip on `node` lets the point through to its children.
    static bool Admits(const Node& node, Vec2 canvasPoint);
};

} // namespace korvel
