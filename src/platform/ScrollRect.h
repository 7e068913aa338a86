#pragma once
// A scroll view: a viewport that clips a content node, which the player drags, flings and
// turns with the mouse wheel.
//
// The content moves by its anchored position along the enabled axes. Its bounds are its
// rect, widened to the viewport's size where it is smaller (on the side its pivot says).
// A released drag keeps its speed (inertia), losing all but decelerationRate of it every
// second; Elastic lets the content be pulled past an edge against a growing resistance and
// springs it back in about `elasticity` seconds, Clamped stops it at the edges,
// Unrestricted lets it go anywhere. A press anywhere inside stops a fling. The wheel moves
// wheelStep reference pixels per notch, never past an edge.
//
// The normalised position is 0 … 1 per axis: x 0 shows the content's left edge, y 1 its
// top (0 its bottom); content that fits the viewport reads 0 (1 when shifted past it).
//
// Nested views: with passDragToParent, a drag that is mostly along an axis this view does
// not scroll goes to the nearest scroll view above that scrolls along it (a vertical list
// inside a horizontal pager hands sideways swipes to the pager). Press targets inside the
// content lose their press once the drag begins (a button does not click).
//
// The viewport (its own node unless set before it is attached) gets a Clip when it has
// none. The motion runs once per frame on the running engine while something moves;
// Tick() is the same step for callers without one.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/PointerReceiver.h"
#include "platform/Scheduler.h"

namespace korvel {

class ScrollRect final : public Component, public IPointerReceiver {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    NodeRef content;
    NodeRef viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float wheelStep = 120;
    bool passDragToParent = true;

    // The normalised position after every move of the content.
    Event<Vec2> onValueChanged;
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

    // Reference pixels per second the content moves by (a fling under way).
    Vec2 Velocity() const { return velocity; }
    // Sets the content moving (a fling from code).
    void SetVelocity(Vec2 pixelsPerSecond);
    // Ends a fling; content past an edge still springs back.
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }
    // Flinging, springing back or dragged: the frames still have work to do.
    bool IsMoving() const;

    // One step of the motion over dt seconds. True while the content still moves.
    bool Tick(float dt);

    // How far the content (moved by `delta`) lies past the edges, as the move that brings
    // it back: zero when it is within them (or Unrestricted).
    Vec2 OutOfBounds(Vec2 delta = {}) const;
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnAttach() override;
    bool IsRaycastTarget() const override { return enabled; }
    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnPathPress(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

private:
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    Vec2 Local(Vec2 canvasPoint) const;
    ScrollRect* ParentAlong(bool alongX) const;
    void Wake();

    Vec2 velocity;
    bool dragging = false;
    Vec2 pointerStart; // viewport-local pointer at the drag's start
    Vec2 contentStart; // content position at the drag's start
    Vec2 prevPosition; // content position at the last step (drag speed)
    ScopedTask driver;
};

} // namespace korvel
