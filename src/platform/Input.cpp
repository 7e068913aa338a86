#include "platform/Input.h"

#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace korvel {

namespace {
bool IsPointerTarget(const Node& n) {
    if (auto* image = n.Get<Image>(); image && image->enabled && image->raycastTarget) return true;
    if (auto* text = n.Get<Text>(); text && text->enabled && text->raycastTarget) return true;
    if (auto* b = n.Get<Button>(); b && b->enabled) return true;
    if (auto* t = n.Get<Toggle>(); t && t->enabled) return true;
    if (auto* h = n.Get<PointerHandler>(); h && h->enabled) return true;
    return false;
}

Node* HitRecursive(Node& n, Vec2 p) {
    if (!n.active || n.IsDestroyed()) return nullptr;
    if (auto* group = n.Get<Group>(); group && group->enabled && !group->blocksRaycasts) return nullptr;
    // Outside a clipping node nothing of it or below it shows, so nothing there is hit.
    if (!Clip::Admits(n, p)) return nullptr;
    const auto& children = n.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (Node* hit = HitRecursive(*children[i], p)) return hit;
    return IsPointerTarget(n) && n.ContainsPoint(p) ? &n : nullptr;
}

bool HasHandler(const Node& n) {
    auto* b = n.Get<Button>();
    auto* t = n.Get<Toggle>();
    auto* h = n.Get<PointerHandler>();
    return (b && b->enabled) || (t && t->enabled) || (h && h->enabled);
}

Node* HandlerFor(Node* hit) {
    for (Node* n = hit; n; n = n->Parent())
        if (HasHandler(*n)) return n;
    return nullptr;
}

Node* DragHandlerFor(Node* hit) {
    for (Node* n = hit; n; n = n->Parent())
        if (auto* h = n->Get<PointerHandler>(); h && h->enabled && h->HandlesDrag()) return n;
    return nullptr;
}

bool Usable(const Node& n) {
    return n.ActiveInHierarchy() && n.EffectiveInteractable();
}

PointerHandler* PointerOf(Node* n) {
    auto* h = n ? n->Get<PointerHandler>() : nullptr;
    return h && h->enabled ? h : nullptr;
}
} // namespace

void Input::PointerDown(Vec2 p) {
    queue.push_back({Kind::Down, p, {}});
}
void Input::PointerMove(Vec2 p) {
    queue.push_back({Kind::Move, p, {}});
}
void Input::PointerUp(Vec2 p) {
    queue.push_back({Kind::Up, p, {}});
}
void Input::BackKey() {
    queue.push_back({Kind::Back, {}, {}});
}

void Input::Tap(const Node& node) {
    queue.push_back({Kind::Tap, {}, NodeRef(const_cast<Node*>(&node))});
}

Node* Input::HitTest(Node& root, Vec2 canvasPoint) {
    return HitRecursive(root, canvasPoint);
}

void Input::Process(Node& root) {
    // Events queued by handlers now wait for the next frame.
    size_t count = queue.size();
    for (size_t i = 0; i < count && !queue.empty(); ++i) {
        Raw raw = queue.front();
        queue.pop_front();
        switch (raw.kind) {
        case Kind::Down:
            HandleDown(root, raw.point);
            break;
        case Kind::Move:
            HandleMove(raw.point);
            break;
        case Kind::Up:
            HandleUp(root, raw.point);
            break;
        case Kind::Back:
            onBack.Raise();
            break;
        case Kind::Tap:
            if (Node* node = raw.node.Get()) {
                Vec2 centre = node->VisualTransform().Apply(node->WorldRect().Center());
                HandleDown(root, centre);
                HandleUp(root, centre);
            }
            break;
        }
    }
}

void Input::HandleDown(Node& root, Vec2 p) {
    if (!enabled) return;
    if (pressed) HandleUp(root, lastPoint); // a lost release
    Node* hit = HitTest(root, p);
    Node* handler = HandlerFor(hit);
    pressed = true;
    dragging = false;
    pressPoint = lastPoint = p;
    pressHit = hit;
    pressTarget = handler;
    dragTarget = {};
    if (handler && Usable(*handler)) {
        PointerEvent ev{p, p, {}};
        if (auto* b = handler->Get<Button>(); b && b->enabled && b->interactable) b->onPress.Raise();
        if (auto* h = PointerOf(handler)) h->onPointerDown.Raise(ev);
    }
    onAnyPointerDown.Raise(p);
}

void Input::HandleMove(Vec2 p) {
    if (!pressed) return;
    PointerEvent ev{p, pressPoint, p - lastPoint};
    lastPoint = p;
    if (!dragging && (p - pressPoint).Length() > DRAG_THRESHOLD) {
        Node* drag = DragHandlerFor(pressHit.Get());
        if (drag && Usable(*drag)) {
            dragging = true;
            dragTarget = drag;
            if (auto* h = PointerOf(drag)) h->onBeginDrag.Raise(ev);
        }
    }
    if (dragging)
        if (auto* h = PointerOf(dragTarget.Get())) h->onDrag.Raise(ev);
}

void Input::HandleUp(Node& root, Vec2 p) {
    if (!pressed) return;
    pressed = false;
    PointerEvent ev{p, pressPoint, p - lastPoint};
    lastPoint = p;
    Node* handler = pressTarget.Get();
    bool wasDragging = dragging;
    dragging = false;
    if (handler)
        if (auto* h = PointerOf(handler)) h->onPointerUp.Raise(ev);
    if (wasDragging)
        if (auto* h = PointerOf(dragTarget.Get())) h->onEndDrag.Raise(ev);

    handler = pressTarget.Get(); // a handler above may have destroyed it
    bool clicked = false;
    if (handler && !wasDragging && HandlerFor(HitTest(root, p)) == handler && Usable(*handler)) {
        if (auto* b = handler->Get<Button>(); b && b->enabled && b->interactable) {
            clicked = true;
            b->onClick.Raise();
        }
        if (auto* t = handler->Get<Toggle>(); t && t->enabled && t->interactable && pressTarget.Get()) {
            clicked = true;
            t->Flip();
        }
        if (auto* h = PointerOf(pressTarget.Get())) {
            clicked = true;
            h->onClick.Raise(ev);
        }
    }
    if (!clicked && (handler = pressTarget.Get()))
        if (auto* b = handler->Get<Button>(); b && b->enabled) b->onExit.Raise();
    pressTarget = {};
    pressHit = {};
    dragTarget = {};
}

} // namespace korvel
