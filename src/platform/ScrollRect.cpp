/*
 * Moves a content node behind a clipping viewport in answer to drags, the wheel, flings and
 * positions set from code. Pointer handlers compute a wanted position, OutOfBounds says how far it
 * breaks the edges, and SetContentPosition writes it and raises the change event. Tick does what
 * needs time: it coasts, springs back, and measures the finger's speed during a drag, which
 * becomes the fling on release. Wake keeps Tick running once per frame until IsMoving turns false.
 * The handlers and Tick share velocity, dragging and the positions noted at the drag's start.
 */
#include "platform/ScrollRect.h"

#include <cmath>

#include "platform/Clip.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/LogStream.h"

namespace korvel {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The pull past an edge shows less than the finger moved, more so the further it goes,
// never more than the viewport's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a viewport of 100, a pull of 100 shows 1 - 1 / 1.55 of it, about 35; a pull of 1000
    // shows about 85.
    float pulled = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -pulled : pulled;
}

// A critically damped spring towards target (the classic smooth-damp step): moves current
// and its speed on by dt and never overshoots.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has crossed the target from either side; it then lands on the target with
    // no speed, so the spring cannot swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

constexpr float MIN_SPEED = 1;      // reference pixels per second below which motion stops
constexpr float SETTLED_GAP = 0.5f; // reference pixels from the edge that count as there (unseen)

} // namespace

void ScrollRect::OnAttach() {
    if (!viewport) viewport = GetNode();
    if (Node* view = viewport.Get(); view && !view->Get<Clip>()) view->Add<Clip>();
}

Rect ScrollRect::ViewBounds() const {
    Node* view = viewport.Get();
    return view ? view->WorldRect() : GetNode().WorldRect();
}

// Small content is widened to the view, so the edge tests need no special case. Content 60 wide
// with pivot 0.5 in a view of 100 grows by 20 on each side.
Rect ScrollRect::ContentBounds() const {
    Node* node = content.Get();
    if (!node) return ViewBounds();
    Rect c = node->WorldRect();
    Rect v = ViewBounds();
    if (c.width < v.width) {
        c.x -= (v.width - c.width) * node->pivot.x;
        c.width = v.width;
    }
    if (c.height < v.height) {
        c.y -= (v.height - c.height) * node->pivot.y;
        c.height = v.height;
    }
    return c;
}

// The result is a correction, not a distance: with the view at 0 to 100 and the content's low edge
// at 20, x is -20. Axes that do not scroll stay zero.
Vec2 ScrollRect::OutOfBounds(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect c = ContentBounds();
    Rect v = ViewBounds();
    Vec2 low = c.Min() + delta, high = c.Max() + delta;
    if (horizontal) {
        if (low.x > v.Left())
            offset.x = v.Left() - low.x;
        else if (high.x < v.Right())
            offset.x = v.Right() - high.x;
    }
    if (vertical) {
        if (high.y < v.Top())
            offset.y = v.Top() - high.y;
        else if (low.y > v.Bottom())
            offset.y = v.Bottom() - low.y;
    }
    return offset;
}

float ScrollRect::NormalizedAlong(int axis) const {
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = At(c.Size(), axis) - At(v.Size(), axis);
    float viewLow = At(v.Min(), axis), contentLow = At(c.Min(), axis);
    // Content that fits has no hidden length to divide by, so it reads only 0 or 1.
    if (hidden <= 0.001f) return viewLow > contentLow + 0.001f ? 1.0f : 0.0f;
    // Content from -50 to 250 in a view from 0 to 100 hides 200, and 50 / 200 reads 0.25.
    return (viewLow - contentLow) / hidden;
}

// Turns NormalizedAlong round: 0.25 with 200 hidden wants the low edge 50 below the view's, and
// the content shifts by the difference from where it is now. The value is not clamped.
void ScrollRect::SetNormalizedAlong(int axis, float value) {
    if (!content) return;
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = At(c.Size(), axis) - At(v.Size(), axis);
    float wantedLow = At(v.Min(), axis) - value * hidden;
    Vec2 position = ContentPosition();
    At(position, axis) += wantedLow - At(c.Min(), axis);
    At(velocity, axis) = 0;
    SetContentPosition(position);
    if (OutOfBounds() != Vec2{}) Wake(); // set past an edge: it springs back
}

void ScrollRect::SetVelocity(Vec2 pixelsPerSecond) {
    velocity = pixelsPerSecond;
    Wake();
}

bool ScrollRect::IsMoving() const {
    return dragging || velocity != Vec2{} || OutOfBounds() != Vec2{};
}

Vec2 ScrollRect::ContentPosition() const {
    Node* node = content.Get();
    return node ? node->anchoredPosition : Vec2{};
}

// Every move of the content made here passes through this method. An axis that does not scroll
// keeps its value, and listeners hear only of real changes, after the position is written.
void ScrollRect::SetContentPosition(Vec2 position) {
    Node* node = content.Get();
    if (!node) return;
    Vec2 next = node->anchoredPosition;
    if (horizontal) next.x = position.x;
    if (vertical) next.y = position.y;
    if (next == node->anchoredPosition) return;
    node->anchoredPosition = next;
    onValueChanged.Raise(NormalizedPosition());
}

// Takes the pointer into the viewport's own space, so the content keeps up with the finger when
// the view is scaled or turned. Without a viewport or an inverse the canvas point is used as it
// is.
Vec2 ScrollRect::Local(Vec2 canvasPoint) const {
    Node* view = viewport.Get();
    Affine inverse;
    if (!view || !view->VisualTransform().Invert(inverse)) return canvasPoint;
    return inverse.Apply(canvasPoint);
}

ScrollRect* ScrollRect::ParentAlong(bool alongX) const {
    for (Node* n = GetNode().Parent(); n; n = n->Parent())
        if (auto* outer = n->Get<ScrollRect>();
            outer && outer->enabled && (alongX ? outer->horizontal : outer->vertical))
            return outer;
    return nullptr;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content) {
        LogStream::Write(LogType::Error, "Scroll view " + GetNode().Path() + " has no content");
        return;
    }
    // The handover comes before any drag state is set: once the outer view takes the drag,
    // dragging stays false here and later drag events are ignored. If none takes it, this view
    // drags as usual.
    if (passDragToParent && e.input) {
        Vec2 moved = e.position - e.pressPosition;
        bool alongX = std::fabs(moved.x) > std::fabs(moved.y);
        if (alongX ? !horizontal : !vertical)
            if (ScrollRect* outer = ParentAlong(alongX); outer && e.input->HandOverDrag(outer->GetNode()))
                return;
    }
    dragging = true;
    pointerStart = Local(e.position);
    contentStart = prevPosition = ContentPosition();
    Wake();
    onBeginDrag.Raise(e);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging) return;
    // Measured from the drag's start rather than added up per event, so edge corrections do not
    // pile up and the content meets the finger again on the way back.
    Vec2 position = contentStart + (Local(e.position) - pointerStart);
    Vec2 offset = OutOfBounds(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vec2 viewSize = ViewBounds().Size();
        // The position now sits at the edge; Elastic gives part of the pull back. Pulled 100 past
        // the edge of a 100 view, offset is -100, RubberDelta gives about -35, and subtracting it
        // leaves the content 35 past.
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
    }
    SetContentPosition(position);
    onDrag.Raise(e);
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
    if (!dragging) return;
    dragging = false;
    Wake();
    onEndDrag.Raise(e);
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    if (!content) return;
    float dx = e.delta.x, dy = e.delta.y;
    // A view that scrolls one way takes the other wheel axis too: towards the user goes on
    // (down a list, right along a strip).
    if (horizontal && !vertical && std::fabs(dy) > std::fabs(dx)) {
        dx = -dy;
        dy = 0;
    } else if (vertical && !horizontal && std::fabs(dx) > std::fabs(dy)) {
        dy = -dx;
        dx = 0;
    }
    // Away from the user (dy > 0) shows what lies above: the content moves down.
    Vec2 position = ContentPosition() + Vec2{-dx * wheelStep, -dy * wheelStep};
    position += OutOfBounds(position - ContentPosition());
    // A fling still under way would otherwise carry on from the new position.
    StopMovement();
    SetContentPosition(position);
}

bool ScrollRect::Tick(float dt) {
    // A step without time moves nothing, and the drag speed below divides by dt.
    if (!content || dt <= 0) return IsMoving();
    Vec2 position = ContentPosition();
    Vec2 offset = OutOfBounds();
    if (!dragging && (offset != Vec2{} || velocity != Vec2{})) {
        // Each axis goes its own way: one may spring back from an edge while the other still
        // coasts.
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity, axis);
            float& p = At(position, axis);
            float off = At(offset, axis);
            if (axis == 0 ? !horizontal : !vertical) {
                speed = 0;
            } else if (movementType == MovementType::Elastic && off != 0) {
                float target = p + off;
                p = SmoothDamp(p, target, speed, elasticity, dt);
                if (std::fabs(speed) < MIN_SPEED) speed = 0;
                if (std::fabs(target - p) < SETTLED_GAP) {
                    p = target;
                    speed = 0;
                }
            } else if (inertia) {
                // The power makes the loss independent of the frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second, in one step or in many.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < MIN_SPEED) speed = 0;
                p += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Coasting may have just crossed an edge, so the new position is checked again; only
            // the axis that hit loses its speed.
            Vec2 back = OutOfBounds(position - ContentPosition());
            position += back;
            if (back.x != 0) velocity.x = 0;
            if (back.y != 0) velocity.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging && inertia) {
        // The finger's speed, smoothed over the last frames (a finger that stops before
        // lifting leaves no fling).
        Vec2 now = (ContentPosition() - prevPosition) / dt;
        // A step of 0.016 s weighs the new speed at 0.16: from rest, a finger at 750 gives 120.
        // From 0.1 s on the new speed counts in full.
        velocity = Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    // Noted after all moves of this step, so the next one measures only what the drag adds.
    prevPosition = ContentPosition();
    return IsMoving();
}

// May be called freely, as a pending driver is kept and two never step the same view. Unscaled
// time keeps the motion independent of the game's time scale. The driver ends when Tick returns
// false, so whatever starts a motion has to call this again.
void ScrollRect::Wake() {
    if (driver.IsPending()) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    driver = engine->GetScheduler().EveryFrame(
        [this, engine] { return Tick(static_cast<float>(engine->UnscaledDeltaTime())); }, GetNode());
}

} // namespace korvel
