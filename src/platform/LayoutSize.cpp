/*
 * Works out the preferred and least size of a node for the layout above it. The sources are tried
 * in order: the node's layout group, its text label, then its own size or minimum, with values set
 * on an enabled LayoutElement overriding each axis at the end. A linear group measures its
 * children through these same functions, so a query can walk down the whole subtree.
 */
#include "platform/LayoutSize.h"

#include "platform/ContentSizeFitter.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"

namespace korvel {

namespace {
const LayoutGroup* GroupOf(const Node& node) {
    const auto* group = node.Get<LayoutGroup>();
    return group && group->enabled ? group : nullptr;
}
const LayoutElement* ElementOf(const Node& node) {
    const auto* element = node.Get<LayoutElement>();
    return element && element->enabled ? element : nullptr;
}
} // namespace

Vec2 LayoutSize::Preferred(const Node& node, float width) {
    const LayoutElement* element = ElementOf(node);
    // With both axes fixed the result is known, so the subtree or text need not be measured.
    if (element && element->preferredWidth >= 0 && element->preferredHeight >= 0)
        return {element->preferredWidth, element->preferredHeight};

    Vec2 size = node.Size();
    if (const LayoutGroup* group = GroupOf(node)) {
        size = group->PreferredSize(node, width);
    } else if (const auto* label = node.Get<Text>(); label && label->enabled) {
        // Without wrapping this size is final; with wrapping only its width is kept and the height
        // is measured again below.
        Vec2 unwrapped = TextMeasure::PreferredSize(*label);
        size.x = unwrapped.x;
        if (label->wrap) {
            // The wrapping width comes from the caller's hint first, then the element's preferred
            // width, then the unwrapped width if a fitter sets the width, and last the current
            // width.
            if (width < 0 && element && element->preferredWidth >= 0) width = element->preferredWidth;
            if (width < 0) {
                const auto* fitter = node.Get<ContentSizeFitter>();
                width = fitter && fitter->Fits(true) ? unwrapped.x : node.Size().x;
            }
            size.y = TextMeasure::PreferredHeight(*label, width);
        } else {
            size.y = unwrapped.y;
        }
    } else if (element) {
        // A plain node asks at least its minimum.
        if (element->minWidth >= 0) size.x = element->minWidth;
        if (element->minHeight >= 0) size.y = element->minHeight;
    }
    // Applied last and per axis, so an element with only a preferred width keeps the measured
    // height.
    if (element && element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element && element->preferredHeight >= 0) size.y = element->preferredHeight;
    return size;
}

// A label without a group or element has a least size of 0, so a layout gets no lower limit from
// its text.
Vec2 LayoutSize::Min(const Node& node) {
    Vec2 size{0, 0};
    if (const LayoutGroup* group = GroupOf(node)) size = group->MinSize(node);
    if (const LayoutElement* element = ElementOf(node)) {
        if (element->minWidth >= 0) size.x = element->minWidth;
        if (element->minHeight >= 0) size.y = element->minHeight;
    }
    return size;
}

} // namespace korvel
