/*
 * Sets only the horizontal placement, leaving y to the caller; DialogCardWidth runs the same
 * formula on a temporary limit, so both ways agree.
 */
#include "ui/WidthLimit.h"

#include <algorithm>

#include "platform/Node.h"
#include "ui/UiStyle.h"

namespace korvel {

void WidthLimit::Arrange(Node& node) {
    const Node* parent = node.Parent();
    if (!parent) return;
    node.anchorMin.x = node.anchorMax.x = 0.5f;
    node.pivot.x = 0.5f;
    node.anchoredPosition.x = 0;
    node.sizeDelta.x = Width(parent->Size().x);
}

float WidthLimit::Width(float parentWidth) const {
    // A 904 card on a 966 canvas: the share gives about 809 and the margins 870, so 809. The outer
    // max keeps a very narrow parent from giving a negative width.
    return std::max(0.0f, std::min({maxWidth, parentWidth * share, parentWidth - 2 * margin}));
}

void WidthLimit::MakeDialogCard(float widest) {
    maxWidth = widest;
    share = UiStyle::DIALOG_SHARE;
    margin = UiStyle::MARGIN;
}

float WidthLimit::DialogCardWidth(float canvasWidth, float widest) {
    WidthLimit rule;
    rule.MakeDialogCard(widest);
    return rule.Width(canvasWidth);
}

} // namespace korvel
