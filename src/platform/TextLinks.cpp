#include "platform/TextLinks.h"

#include "platform/Node.h"
#include "platform/PointerHandler.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"

namespace korvel {

void TextLinks::OnAttach() {
    // The click handler sits on another component and goes with this one.
    GetNode().GetOrAdd<PointerHandler>().onClick.Subscribe(Owner(*this), [this](const PointerEvent& e) {
        if (!enabled) return;
        if (std::string id = LinkAt(e.position); !id.empty()) onLinkClick.Raise(id);
    });
}

std::string TextLinks::LinkAt(Vec2 canvasPoint) const {
    const Node& node = GetNode();
    const auto* label = node.Get<Text>();
    if (!label || !label->enabled || !label->richText) return {};
    Rect rect = node.WorldRect();
    // The layout measures from the box's top-left corner, y down.
    Vec2 local{canvasPoint.x - rect.x, rect.Top() - canvasPoint.y};
    return TextMeasure::LinkAt(*label, rect.Size(), local);
}

} // namespace korvel
