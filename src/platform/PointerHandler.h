#pragma once
// Receives raw pointer events for its node: down, up, click, and the drag gestures.
// Events go to the nearest node at or above the hit that handles them.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Geometry.h"

namespace korvel {

struct PointerEvent {
    Vec2 position;      // canvas point now
    Vec2 pressPosition; // canvas point of the press
    Vec2 delta;         // movement since the last event
};

class PointerHandler final : public Component {
public:
    // A copy has no handlers: whoever copies binds its own.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PointerHandler>(); }
    Event<const PointerEvent&> onPointerDown;
    Event<const PointerEvent&> onPointerUp;
    Event<const PointerEvent&> onClick;
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;

    bool HandlesDrag() const { return onBeginDrag.Count() + onDrag.Count() + onEndDrag.Count() > 0; }
};

} // namespace korvel
