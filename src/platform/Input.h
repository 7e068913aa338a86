#pragma once
// Pointer and back-key input. Raw events are queued (from SDL, a script or a test) and
// handled at the start of the next frame.
//
// Hit testing: the topmost node under the pointer (last in drawing order) that is a
// pointer target — an Image or Text with raycastTarget, a Button, Toggle or
// PointerHandler — among nodes that are active, not destroyed, and whose groups block
// raycasts. A group that lets raycasts through hides its whole subtree from the pointer,
// and a Clip node refuses points outside its rect to its subtree (what is clipped away
// cannot be tapped).
// The event then goes to the nearest handler at or above the hit; buttons and toggles
// react only when they and their groups are interactable (a non-interactable one still
// swallows the press).

#include <deque>
#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/PointerHandler.h"

namespace korvel {

class Input {
public:
    // Movement (reference pixels) past which a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10;

    void PointerDown(Vec2 canvasPoint);
    void PointerMove(Vec2 canvasPoint);
    void PointerUp(Vec2 canvasPoint);
    void BackKey();

    // Press and release on a node's centre (a tap). The centre is taken when the tap is
    // handled, after the frame's layout pass has placed the node.
    void Tap(const Node& node);
    bool HasQueued() const { return !queue.empty(); }

    // The back key, raised during the input phase of a frame.
    Event<> onBack;
    // Every pointer press anywhere (e.g. a click sound), after the handlers.
    Event<Vec2> onAnyPointerDown;

    // Switch for the whole pointer input (the app turns it off during transitions).
    bool enabled = true;

    // The node a press at this point would hit, or null.
    static Node* HitTest(Node& root, Vec2 canvasPoint);
    bool IsPressed() const { return pressed; }

    // Engine side: handle the queued events.
    void Process(Node& root);

private:
    enum class Kind { Down, Move, Up, Back, Tap };
    struct Raw {
        Kind kind;
        Vec2 point;
        NodeRef node; // Tap
    };
    void HandleDown(Node& root, Vec2 p);
    void HandleMove(Vec2 p);
    void HandleUp(Node& root, Vec2 p);

    std::deque<Raw> queue;
    bool pressed = false;
    bool dragging = false;
    Vec2 pressPoint;
    Vec2 lastPoint;
    NodeRef pressHit;    // the node under the press
    NodeRef pressTarget; // the handler that took the press
    NodeRef dragTarget;
};

} // namespace korvel
