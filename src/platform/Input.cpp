/*
 * Queues raw pointer, wheel and key events and turns them into receiver calls when Process runs. A
 * press looks up the node under the pointer and remembers the nearest ancestors able to take the
 * press or a drag; later moves and the release work from that remembered state, not from whatever
 * is under the pointer by then. Handlers may destroy nodes or change components, so targets are
 * held as references and fetched again between dispatches.
 */
#include "platform/Input.h"

#include <vector>

#include "platform/Clip.h"
#include "platform/Group.h"

namespace korvel {

namespace {

bool IsPointerTarget(const Node& n) {
    for (const auto& c : n.Components())
        if (auto* target = dynamic_cast<const IRaycastTarget*>(c.get()); target && target->IsRaycastTarget())
            return true;
    return false;
}

// Searches depth first, last child first, so later siblings win over earlier ones and children
// over their parent. A child reaching outside its parent's rect can still be hit unless a clip
// excludes it.
Node* HitRecursive(Node& n, Vec2 p) {
    if (!n.active || n.IsDestroyed()) return nullptr;
    // Such a group takes its whole subtree out of the search, so the pointer reaches what lies
    // beneath.
    if (auto* group = n.Get<Group>(); group && group->enabled && !group->blocksRaycasts) return nullptr;
    // Outside a clipping node nothing of it or below it shows, so nothing there is hit.
    if (!Clip::Admits(n, p)) return nullptr;
    const auto& children = n.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (Node* hit = HitRecursive(*children[i], p)) return hit;
    return IsPointerTarget(n) && n.ContainsPoint(p) ? &n : nullptr;
}

bool Usable(const Node& n) {
    return n.ActiveInHierarchy() && n.EffectiveInteractable();
}

using Takes = bool (IPointerReceiver::*)() const;

IPointerReceiver* AsReceiver(const std::unique_ptr<Component>& c) {
    auto* receiver = c->enabled ? dynamic_cast<IPointerReceiver*>(c.get()) : nullptr;
    return receiver;
}

// A null `takes` accepts any enabled receiver.
bool HasReceiver(const Node& n, Takes takes) {
    for (const auto& c : n.Components())
        if (auto* r = AsReceiver(c); r && (!takes || (r->*takes)())) return true;
    return false;
}

// The nearest node at or above the hit with a receiver taking this kind of event.
Node* NearestTaking(Node* hit, Takes takes) {
    for (Node* n = hit; n; n = n->Parent())
        if (HasReceiver(*n, takes)) return n;
    return nullptr;
}

// Calls fn on the node's enabled receivers that take the event (and, unless told
// otherwise, are interactable). Components a handler removes on the way are skipped.
template <class F> void Dispatch(Node* node, Takes takes, F&& fn, bool interactableOnly = true) {
    if (!node) return;
    if (interactableOnly && !Usable(*node)) return;
    // The list is gathered before any call because a handler may add or remove components, which
    // would upset a loop over the live list.
    std::vector<Component*> receivers;
    for (const auto& c : node->Components())
        if (auto* r = AsReceiver(c);
            r && (!takes || (r->*takes)()) && (!interactableOnly || r->Interactable()))
            receivers.push_back(c.get());
    for (Component* c : receivers) {
        bool stillThere = false;
        // The pointer is only compared by address until it is found among the node's components
        // again; `enabled` is read after that.
        for (const auto& owned : node->Components())
            stillThere = stillThere || owned.get() == c;
        if (stillThere && c->enabled) fn(*dynamic_cast<IPointerReceiver*>(c));
    }
}

} // namespace

void Input::PointerDown(Vec2 p) {
    queue.push_back({Kind::Down, p, {}, {}});
}
void Input::PointerMove(Vec2 p) {
    queue.push_back({Kind::Move, p, {}, {}});
}
void Input::PointerUp(Vec2 p) {
    queue.push_back({Kind::Up, p, {}, {}});
}
void Input::Wheel(Vec2 p, Vec2 notches) {
    queue.push_back({Kind::Wheel, p, notches, {}});
}
void Input::BackKey() {
    queue.push_back({Kind::Back, {}, {}, {}});
}
void Input::KeyDown(Key key) {
    queue.push_back({Kind::KeyPress, {}, {}, {}, key});
}

void Input::Tap(const Node& node) {
    // Kept as a reference, so a node that is gone by the time the queue is processed is simply
    // skipped.
    queue.push_back({Kind::Tap, {}, {}, NodeRef(const_cast<Node*>(&node))});
}

Node* Input::HitTest(Node& root, Vec2 canvasPoint) {
    return HitRecursive(root, canvasPoint);
}

void Input::Process(Node& root) {
    // Events queued by handlers now wait for the next frame.
    size_t count = queue.size();
    // The empty check covers a queue that shrank while a handler ran.
    for (size_t i = 0; i < count && !queue.empty(); ++i) {
        // Copied and removed before handling, so handlers can queue events freely.
        Raw raw = queue.front();
        queue.pop_front();
        switch (raw.kind) {
        case Kind::Down:
            HandleDown(root, raw.point);
            break;
        case Kind::Move:
            HandleMove(root, raw.point);
            break;
        case Kind::Up:
            HandleUp(root, raw.point);
            break;
        case Kind::Wheel:
            HandleWheel(root, raw.point, raw.notches);
            break;
        case Kind::Back:
            onBack.Raise();
            break;
        case Kind::KeyPress:
            if (enabled) onKeyDown.Raise(raw.key);
            break;
        case Kind::Tap:
            if (Node* node = raw.node.Get()) {
                // The tap goes through the normal hit test at the node's visual centre, so
                // anything lying on top there receives it instead.
                Vec2 centre = node->VisualTransform().Apply(node->WorldRect().Center());
                HandleDown(root, centre);
                HandleUp(root, centre);
            }
            break;
        }
    }
}

void Input::HandleDown(Node& root, Vec2 p) {
    // Disabling input blocks new presses only. Moves and releases depend on `pressed`, so a press
    // already under way can still finish.
    if (!enabled) return;
    if (pressed) HandleUp(root, lastPoint); // a lost release
    Node* hit = HitTest(root, p);
    pressed = true;
    dragging = false;
    pressCancelled = false;
    pointerInside = true;
    pressPoint = lastPoint = p;
    pressHit = hit;
    pressTarget = NearestTaking(hit, &IPointerReceiver::TakesPress);
    dragTarget = {};
    current = MakeEvent(p, {});
    // Usable receivers from the hit node up to the root hear of the press before its target does,
    // whether or not they take presses themselves.
    for (Node* n = hit; n; n = n->Parent())
        Dispatch(n, nullptr, [this](IPointerReceiver& r) { r.OnPathPress(current); });
    Dispatch(pressTarget.Get(), &IPointerReceiver::TakesPress,
             [this](IPointerReceiver& r) { r.OnPointerDown(current); });
    // Raised even when nothing was hit.
    onAnyPointerDown.Raise(p);
}

void Input::HandleMove(Node& root, Vec2 p) {
    if (!pressed) return;
    current = MakeEvent(p, p - lastPoint);
    lastPoint = p;
    // Measured from where the press began, so slow movement adds up across events. The drag target
    // is sought from the node first hit, not the one now under the pointer.
    if (!dragging && (p - pressPoint).Length() > DRAG_THRESHOLD) {
        Node* drag = NearestTaking(pressHit.Get(), &IPointerReceiver::TakesDrag);
        if (drag && Usable(*drag)) BeginDrag(*drag);
    }
    // The move that starts a drag falls through to here, so OnBeginDrag is followed at once by
    // OnDrag with the same event.
    if (dragging) {
        Dispatch(dragTarget.Get(), &IPointerReceiver::TakesDrag,
                 [this](IPointerReceiver& r) { r.OnDrag(current); });
        return;
    }
    // Sliding off the pressed receiver gives it back its look; coming back presses it again.
    Node* press = pressTarget.Get();
    if (!press || pressCancelled) return;
    // Inside means that a hit test still leads to the same target, so a node covering it counts as
    // outside.
    bool inside = NearestTaking(HitTest(root, p), &IPointerReceiver::TakesPress) == press;
    // Only a change of state is reported, not every move.
    if (inside == pointerInside) return;
    pointerInside = inside;
    Dispatch(press, &IPointerReceiver::TakesPress, [this, inside](IPointerReceiver& r) {
        if (inside)
            r.OnPointerEnter(current);
        else
            r.OnPointerExit(current);
    });
}

void Input::BeginDrag(Node& target) {
    dragging = true;
    dragTarget = target;
    CancelPress(&target);
    Dispatch(&target, &IPointerReceiver::TakesDrag, [this](IPointerReceiver& r) { r.OnBeginDrag(current); });
}

// Withdraws the press once a drag takes over, which rules out a click later. A node that is itself
// the drag target keeps its press.
void Input::CancelPress(Node* dragTo) {
    Node* press = pressTarget.Get();
    if (!press || press == dragTo || pressCancelled) return;
    pressCancelled = true;
    // If the pointer had already slid off, the exit was sent then and is not repeated.
    if (!pointerInside) return;
    pointerInside = false;
    Dispatch(press, &IPointerReceiver::TakesPress, [this](IPointerReceiver& r) { r.OnPointerExit(current); });
}

// Moves a running press or drag to another node, for instance from an inner scroller to an outer
// one. Returns false when nothing is pressed or `to` cannot take a drag now, and true without any
// events when it already has the drag.
bool Input::HandOverDrag(Node& to) {
    if (!pressed || to.IsDestroyed() || !Usable(to) || !HasReceiver(to, &IPointerReceiver::TakesDrag))
        return false;
    Node* from = dragging ? dragTarget.Get() : nullptr;
    if (from == &to) return true;
    // The state is switched before any handler runs, so a handler that looks at it sees the new
    // target. The old target's end then comes before the new one's begin.
    dragTarget = to;
    dragging = true;
    CancelPress(&to);
    Dispatch(from, &IPointerReceiver::TakesDrag, [this](IPointerReceiver& r) { r.OnEndDrag(current); });
    Dispatch(&to, &IPointerReceiver::TakesDrag, [this](IPointerReceiver& r) { r.OnBeginDrag(current); });
    return true;
}

void Input::HandleUp(Node& root, Vec2 p) {
    if (!pressed) return;
    // Cleared before the handlers run, so a HandOverDrag call from one of them is refused.
    // Receivers get OnPointerUp first, then OnEndDrag, and last a click or an exit.
    pressed = false;
    current = MakeEvent(p, p - lastPoint);
    lastPoint = p;
    bool wasDragging = dragging;
    dragging = false;
    // Every receiver that saw the press sees its end, interactable or not (a look resets).
    Dispatch(
        pressTarget.Get(), &IPointerReceiver::TakesPress,
        [this](IPointerReceiver& r) { r.OnPointerUp(current); }, false);
    if (wasDragging)
        Dispatch(dragTarget.Get(), &IPointerReceiver::TakesDrag,
                 [this](IPointerReceiver& r) { r.OnEndDrag(current); });

    Node* press = pressTarget.Get(); // a handler above may have destroyed it
    bool clicked = false;
    // A click needs a press that never became a drag, a target still usable, and a release that
    // leads back to that target.
    if (press && !wasDragging && !pressCancelled && Usable(*press) &&
        NearestTaking(HitTest(root, p), &IPointerReceiver::TakesPress) == press) {
        Dispatch(press, &IPointerReceiver::TakesPress, [this, &clicked](IPointerReceiver& r) {
            // Set inside the call, so it stays false when no receiver was interactable enough to
            // get the click.
            clicked = true;
            r.OnPointerClick(current);
        });
    }
    // Without a click, a target still showing the pointer as inside gets an exit. It is fetched
    // again because the click dispatch ran handlers.
    if (!clicked && pointerInside && !pressCancelled && (press = pressTarget.Get()))
        Dispatch(press, &IPointerReceiver::TakesPress,
                 [this](IPointerReceiver& r) { r.OnPointerExit(current); });
    pointerInside = false;
    pressTarget = {};
    pressHit = {};
    dragTarget = {};
}

void Input::HandleWheel(Node& root, Vec2 p, Vec2 notches) {
    if (!enabled) return;
    Node* target = NearestTaking(HitTest(root, p), &IPointerReceiver::TakesScroll);
    // Uses its own event rather than `current`, so scrolling during a press leaves the press's
    // event alone.
    PointerEvent ev{p, p, notches, this};
    Dispatch(target, &IPointerReceiver::TakesScroll, [&ev](IPointerReceiver& r) { r.OnScroll(ev); });
}

} // namespace korvel
