#pragma once
// What a node's drawing gets from the tree walk: the renderer, the node, where the node
// is drawn (its placement, worked out on first use), the group alpha and the colour
// filter in force.

#include "platform/RendererTypes.h"

namespace korvel {

class Node;
class Renderer;
struct Color;

class DrawContext {
public:
    DrawContext(Renderer& renderer, Node& node, float alpha, ColorFilter filter)
        : renderer(renderer), node(node), alpha(alpha), filter(filter) {}

    Renderer& renderer;
    Node& node;
    float alpha;        // the groups' alpha multiplied down to this node
    ColorFilter filter; // grey-outs above and on this node

    // The node's rect through its scale and rotation, on the y-down canvas.
    const DrawPlacement& Place() const;
    // A colour as it is drawn here: filtered, its alpha times the groups' alpha.
    DrawColor Tint(const Color& color) const;
    DrawColor Tint(const DrawColor& color) const;

private:
    mutable DrawPlacement placement;
    mutable bool placed = false;
};

} // namespace korvel
