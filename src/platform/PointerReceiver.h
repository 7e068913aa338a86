#pragma once
// The input's side of a component that takes pointer events. Every hook does nothing by
// default; the Takes* answers say which events the input should bring to it. A receiver
// is also a raycast target: its node's rect catches the pointer while it is enabled.
//
// Order for one press: OnPathPress (every receiver from the hit up to the root), then
// OnPointerDown on the press target (the nearest receiver that takes presses). While the
// pointer is held: OnPointerExit / OnPointerEnter as it leaves and comes back over the
// press target. A move past the drag threshold starts a drag on the nearest receiver
// that takes drags; when that is not the press target, the press is cancelled (the press
// target gets OnPointerExit, and no click follows). On release: OnPointerUp, OnEndDrag,
// and OnPointerClick when released over the press target without a drag.

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/RaycastTarget.h"

namespace korvel {

class Input;

struct PointerEvent {
    Vec2 position;      // canvas point now
    Vec2 pressPosition; // canvas point of the press
    Vec2 delta; // movement since the last event; a wheel's turn in notches (y > 0: away from the user)
    Input* input = nullptr; // the input that raised it, to hand a drag over
};

class IPointerReceiver : public IRaycastTarget {
public:
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }
    // Whether it reacts now (a non-interactable button still catches the press).
    virtual bool Interactable() const { return true; }

    virtual void OnPathPress(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

} // namespace korvel
