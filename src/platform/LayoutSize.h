#pragma once
// What a node asks of the layout that holds it, per axis: a LayoutElement's values where
// set, else what its layout group's children need, else what its label needs, else its
// current size. Computed on demand from the subtree, so a section can be measured before
// (or without) any layout pass or frame.

#include "platform/Geometry.h"

namespace korvel {

class Node;

struct LayoutSize {
    // The preferred size. A wrapping label's height is measured at `width` when it is given
    // (>= 0), else at the width the node will have: its preferred width when its own size
    // fitter sets the width, its current width otherwise.
    static Vec2 Preferred(const Node& node, float width = -1);
    // The least size: a LayoutElement's minimum, else its layout group's, else nothing.
    static Vec2 Min(const Node& node);
};

} // namespace korvel
