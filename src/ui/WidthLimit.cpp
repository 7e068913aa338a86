#include "ui/WidthLimit.h"

#include <algorithm>

#include "platform/Node.h"

namespace korvel {

void WidthLimit::Arrange(Node& node) {
    const Node* parent = node.Parent();
    if (!parent) return;
    node.anchorMin.x = node.anchorMax.x = 0.5f;
    node.pivot.x = 0.5f;
    node.anchoredPosition.x = 0;
    node.sizeDelta.x = std::max(0.0f, std::min(maxWidth, parent->Size().x - 2 * margin));
}

} // namespace korvel
