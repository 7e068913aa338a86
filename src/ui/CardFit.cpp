/*
 * Places content blocks from the top down, measures labels and, in the layout pass, sets a card's
 * height from what its arrange callback reports.
 */
#include "ui/CardFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"

namespace korvel {

void CardFit::Place(Node& node, float y, float width, float height) {
    node.anchorMin = node.anchorMax = {0.5f, 1};
    node.pivot = {0.5f, 1};
    node.anchoredPosition = {0, -y};
    node.sizeDelta = {width, height};
}

float CardFit::TextHeight(const Text& label, float width) {
    return std::ceil(TextMeasure::PreferredHeight(label, width));
}

void CardFit::Arrange(Node& card) {
    const Node* parent = card.Parent();
    if (!arrange || !parent) return;
    const Vec2 around = parent->Size();
    // The card's own size, whatever scale an animation gives it for now.
    const float width = card.sizeDelta.x + (card.anchorMax.x - card.anchorMin.x) * around.x;
    // With a parent 1000 tall and margin and padding both 20, room is 920; content that answers
    // 300 gives a card 340 tall.
    const float room = std::max(0.0f, around.y - 2 * margin - 2 * padding);
    const float height = std::clamp(arrange(std::max(0.0f, width - 2 * padding), room), 0.0f, room);
    // sizeDelta is relative to the anchors' span, so the stretched part is taken off.
    card.sizeDelta.y = height + 2 * padding - (card.anchorMax.y - card.anchorMin.y) * around.y;
}

} // namespace korvel
