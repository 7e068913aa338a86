#pragma once
// Receives raw pointer events for its node: down, up, click, the drag gestures and the
// mouse wheel. Events go to the nearest node at or above the hit that handles them; it
// takes drags (or the wheel) only while something listens to them. onPathPress sees every
// press on or under its node, even one a handler nearer the hit takes.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PointerReceiver.h"

namespace korvel {

class PointerHandler final : public Component, public IPointerReceiver {
public:
    // A copy has no handlers: whoever copies binds its own.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PointerHandler>(); }
    Event<const PointerEvent&> onPathPress;
    Event<const PointerEvent&> onPointerDown;
    Event<const PointerEvent&> onPointerUp;
    Event<const PointerEvent&> onClick;
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;
    Event<const PointerEvent&> onScroll;

    bool HandlesDrag() const { return onBeginDrag.Count() + onDrag.Count() + onEndDrag.Count() > 0; }

    bool IsRaycastTarget() const override { return enabled; }
    bool TakesPress() const override { return true; }
    bool TakesDrag() const override { return HandlesDrag(); }
    bool TakesScroll() const override { return onScroll.Count() > 0; }
    void OnPathPress(const PointerEvent& e) override { onPathPress.Raise(e); }
    void OnPointerDown(const PointerEvent& e) override { onPointerDown.Raise(e); }
    void OnPointerUp(const PointerEvent& e) override { onPointerUp.Raise(e); }
    void OnPointerClick(const PointerEvent& e) override { onClick.Raise(e); }
    void OnBeginDrag(const PointerEvent& e) override { onBeginDrag.Raise(e); }
    void OnDrag(const PointerEvent& e) override { onDrag.Raise(e); }
    void OnEndDrag(const PointerEvent& e) override { onEndDrag.Raise(e); }
    void OnScroll(const PointerEvent& e) override { onScroll.Raise(e); }
};

} // namespace korvel
