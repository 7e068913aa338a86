/*
 * Picks the preferred or minimum size for each fitted axis and writes it to the node as a
 * sizeDelta; an unconstrained axis keeps its value.
 */
#include "platform/ContentSizeFitter.h"

#include "platform/LayoutSize.h"
#include "platform/Node.h"

namespace korvel {

Vec2 ContentSizeFitter::FittedSize() const {
    const Node& node = GetNode();
    Vec2 size = node.Size();
    // With nothing to fit, the content is not measured at all.
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return size;
    Vec2 preferred = LayoutSize::Preferred(node);
    Vec2 least = LayoutSize::Min(node);
    if (horizontalFit != FitMode::Unconstrained)
        size.x = horizontalFit == FitMode::PreferredSize ? preferred.x : least.x;
    if (verticalFit != FitMode::Unconstrained)
        size.y = verticalFit == FitMode::PreferredSize ? preferred.y : least.y;
    return size;
}

void ContentSizeFitter::Arrange(Node& holder) {
    Vec2 target = FittedSize();
    // The rect is the anchors' span of the parent plus sizeDelta.
    Vec2 parentSize = holder.Parent() ? holder.Parent()->Size() : Vec2{0, 0};
    // A parent 400 wide with anchors 0 and 1 and a target of 150 gives 150 - 400 = -250; with
    // equal anchors the delta is the target itself.
    if (horizontalFit != FitMode::Unconstrained)
        holder.sizeDelta.x = target.x - parentSize.x * (holder.anchorMax.x - holder.anchorMin.x);
    if (verticalFit != FitMode::Unconstrained)
        holder.sizeDelta.y = target.y - parentSize.y * (holder.anchorMax.y - holder.anchorMin.y);
}

} // namespace korvel
