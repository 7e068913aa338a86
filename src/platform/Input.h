#pragma once
// Pointer, wheel and back-key input. Raw events are queued (from the window, a script or a
// test) and handled at the start of the next frame.
//
// Hit testing: the topmost node under the pointer (last in drawing order) that has a
// raycast target (a component offering IRaycastTarget that answers true: an Image or Text
// with raycastTarget, a button, a toggle, a pointer handler, a scroll view…), among nodes
// that are active, not destroyed, and whose groups block raycasts. A group that lets
// raycasts through hides its whole subtree from the pointer, and a Clip node refuses
// points outside its rect to its subtree (what is clipped away cannot be tapped).
//
// The events then go to pointer receivers (IPointerReceiver, see PointerReceiver.h for
// their order): a press to the nearest receiver at or above the hit that takes presses,
// and a sight of it to every receiver on that path (a scroll view under a button stops its
// fling); a drag to the nearest one that takes drags, which may hand it on (HandOverDrag);
// the wheel to the nearest one that takes it. Receivers react only while their node is
// active and its groups interactable (a non-interactable button still swallows the press).

#include <deque>
#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Key.h"
#include "platform/Node.h"
#include "platform/PointerReceiver.h"

namespace korvel {

class Input {
public:
    // Movement (reference pixels) past which a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10;

    void PointerDown(Vec2 canvasPoint);
    void PointerMove(Vec2 canvasPoint);
    void PointerUp(Vec2 canvasPoint);
    // A turn of the mouse wheel over a point, in notches (y > 0: away from the user,
    // x > 0: to the right).
    void Wheel(Vec2 canvasPoint, Vec2 notches);
    void BackKey();
    // A key press, raised on onKeyDown in the next input phase (not while input is off).
    void KeyDown(Key key);

    // Press and release on a node's centre (a tap). The centre is taken when the tap is
    // handled, after the frame's layout pass has placed the node.
    void Tap(const Node& node);
    bool HasQueued() const { return !queue.empty(); }

    // Passes the press under way to `to` as a drag: the receiver dragging so far (if any)
    // gets its end of drag, `to` a begin of drag at the current pointer, and the rest of
    // the gesture goes to `to` (a list inside a pager handing a sideways swipe to the
    // pager). A press target other than `to` loses the press. False when no press is under
    // way or `to` takes no drag.
    bool HandOverDrag(Node& to);
    bool IsDragging() const { return dragging; }
    Node* DragTarget() const { return dragging ? dragTarget.Get() : nullptr; }

    // The back key, raised during the input phase of a frame.
    Event<> onBack;
    Event<Key> onKeyDown;
    // Every pointer press anywhere (e.g. a click sound), after the handlers.
    Event<Vec2> onAnyPointerDown;

    // Switch for the whole pointer input (the app turns it off during transitions).
    bool enabled = true;

    // The node a press at this point would hit, or null.
    static Node* HitTest(Node& root, Vec2 canvasPoint);

    // Engine side: handle the queued events.
    void Process(Node& root);

private:
    enum class Kind { Down, Move, Up, Wheel, Back, Tap, KeyPress };
    struct Raw {
        Kind kind;
        Vec2 point;
        Vec2 notches; // Wheel
        NodeRef node; // Tap
        Key key = Key::Up; // KeyPress
    };
    void HandleDown(Node& root, Vec2 p);
    void HandleMove(Node& root, Vec2 p);
    void HandleUp(Node& root, Vec2 p);
    void HandleWheel(Node& root, Vec2 p, Vec2 notches);
    void BeginDrag(Node& target);
    void CancelPress(Node* dragTo);
    PointerEvent MakeEvent(Vec2 p, Vec2 delta) { return {p, pressPoint, delta, this}; }

    std::deque<Raw> queue;
    bool pressed = false;
    bool dragging = false;
    bool pressCancelled = false; // a drag elsewhere took the press: no click
    bool pointerInside = false;  // over the press target
    Vec2 pressPoint;
    Vec2 lastPoint;
    PointerEvent current; // the event being handled (what a hand-over starts from)
    NodeRef pressHit;     // the node under the press
    NodeRef pressTarget;  // the receiver's node that took the press
    NodeRef dragTarget;
};

} // namespace korvel
