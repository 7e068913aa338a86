#include "platform/Node.h"

#include <algorithm>

#include "platform/Group.h"
#include "platform/Layout.h"

namespace korvel {

namespace {
// Nodes destroyed this frame, freed by FlushDestroyed. A node freed earlier (with its
// parent) takes itself off the list in its destructor.
std::vector<Node*>& PendingFree() {
    static std::vector<Node*> pending;
    return pending;
}

Node* FindInSubtree(const Node& from, std::string_view name) {
    for (auto& child : from.Children()) {
        if (child->name == name) return child.get();
        if (Node* found = FindInSubtree(*child, name)) return found;
    }
    return nullptr;
}
} // namespace

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    lifetime.End(); // nothing reaches a node through a weak handle while it goes
    if (pendingFree) std::erase(PendingFree(), this);
    // Children first, while this node is still whole.
    children.clear();
    components.clear();
}

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    child->parent = this;
    if (index < 0 || index >= static_cast<int>(children.size()))
        children.push_back(std::move(child));
    else
        children.insert(children.begin() + index, std::move(child));
    return ref;
}

Node& Node::AddChild(std::string childName, int index) {
    return AddChild(std::make_unique<Node>(std::move(childName)), index);
}

std::unique_ptr<Node> Node::RemoveChild(Node& child) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() == &child) {
            std::unique_ptr<Node> owned = std::move(*it);
            children.erase(it);
            owned->parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Node::SetParent(Node& newParent, int index) {
    if (&newParent == parent && index < 0) {
        SetAsLastSibling();
        return;
    }
    for (const Node* p = &newParent; p; p = p->parent)
        if (p == this) return; // never under itself
    std::unique_ptr<Node> self = parent ? parent->RemoveChild(*this) : nullptr;
    if (!self) return; // a parentless node is owned elsewhere
    newParent.AddChild(std::move(self), index);
}

Node* Node::FindChild(std::string_view childName) const {
    for (auto& child : children)
        if (child->name == childName) return child.get();
    return nullptr;
}

int Node::SiblingIndex() const {
    if (!parent) return 0;
    auto& list = parent->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& list = parent->children;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    Node* first = FindInSubtree(*this, path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->FindRelative(path.substr(slash + 1));
}

Node* Node::FindRelative(std::string_view path) const {
    const Node* current = this;
    while (current) {
        size_t slash = path.find('/');
        std::string_view next = path.substr(0, slash);
        if (next.empty()) return nullptr;
        Node* direct = current->FindChild(next);
        current = direct ? direct : FindInSubtree(*current, next);
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    std::string out = name;
    for (const Node* p = parent; p; p = p->parent)
        out = p->name + "/" + out;
    return out;
}

void Node::Visit(const std::function<bool(Node&)>& fn) {
    if (!fn(*this)) return;
    // By index: a visitor may add children (they are visited too) but never frees any,
    // since destruction waits for the end of the frame.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->Visit(fn);
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->active || n->destroyed) return false;
    return true;
}

float Node::EffectiveAlpha() const {
    float alpha = 1;
    for (const Node* n = this; n; n = n->parent) {
        if (auto* group = n->Get<Group>(); group && group->enabled) {
            alpha *= group->alpha;
            if (group->ignoreParentGroups) break;
        }
    }
    return alpha;
}

bool Node::EffectiveInteractable() const {
    for (const Node* n = this; n; n = n->parent) {
        if (auto* group = n->Get<Group>(); group && group->enabled) {
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) break;
        }
    }
    return true;
}

bool Node::EffectiveBlocksRaycasts() const {
    for (const Node* n = this; n; n = n->parent) {
        if (auto* group = n->Get<Group>(); group && group->enabled) {
            if (!group->blocksRaycasts) return false;
            if (group->ignoreParentGroups) break;
        }
    }
    return true;
}

Rect Node::WorldRect() const {
    Rect parentRect = parent ? parent->WorldRect() : Rect{};
    Vec2 anchorLow = parentRect.Min() + parentRect.Size().Scaled(anchorMin);
    Vec2 anchorHigh = parentRect.Min() + parentRect.Size().Scaled(anchorMax);
    Vec2 span = anchorHigh - anchorLow;
    Vec2 size = span + sizeDelta;
    Vec2 pivotPoint = anchorLow + span.Scaled(pivot) + anchoredPosition;
    Vec2 min = pivotPoint - size.Scaled(pivot);
    return {min.x, min.y, size.x, size.y};
}

Vec2 Node::WorldPivot() const {
    Rect r = WorldRect();
    return r.Min() + r.Size().Scaled(pivot);
}

void Node::SetWorldPivot(Vec2 canvasPoint) {
    anchoredPosition += canvasPoint - WorldPivot();
}

Affine Node::LocalVisual() const {
    if (localScale == Vec2{1, 1} && localRotation == 0) return {};
    Vec2 p = WorldPivot();
    return Affine::Translate(p) * Affine::Rotate(localRotation) * Affine::Scale(localScale) *
           Affine::Translate(Vec2{0, 0} - p);
}

Affine Node::VisualTransform() const {
    Affine m = LocalVisual();
    for (const Node* n = parent; n; n = n->parent)
        m = n->LocalVisual() * m;
    return m;
}

bool Node::ContainsPoint(Vec2 canvasPoint) const {
    Affine inverse;
    if (!VisualTransform().Invert(inverse)) return false;
    return WorldRect().Contains(inverse.Apply(canvasPoint));
}

void Node::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void Node::ApplyLayouts() {
    if (!active || destroyed) return;
    if (layoutCount > 0)
        for (auto& c : components)
            if (auto* layout = dynamic_cast<Layout*>(c.get()); layout && layout->enabled) layout->Apply();
    // By index: children are never freed during the pass (destruction is deferred).
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->ApplyLayouts();
}

void Node::Attach(std::unique_ptr<Component> component, const void* key) {
    component->node = this;
    component->key = key;
    if (dynamic_cast<Layout*>(component.get())) ++layoutCount;
    Component& attached = *component;
    components.push_back(std::move(component));
    attached.OnAttach();
}

void Node::Detach(size_t index) {
    if (dynamic_cast<Layout*>(components[index].get())) --layoutCount;
    components.erase(components.begin() + static_cast<std::ptrdiff_t>(index));
}

void Node::MarkDestroyed() {
    destroyed = true;
    lifetime.End();
    for (auto& child : children)
        child->MarkDestroyed();
}

void Node::Destroy() {
    if (destroyed) return;
    MarkDestroyed();
    pendingFree = true;
    PendingFree().push_back(this);
}

void Node::FlushDestroyed() {
    auto& pending = PendingFree();
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        node->pendingFree = false;
        // A parentless node belongs to whoever holds it; it stays, marked destroyed.
        if (node->parent) node->parent->RemoveChild(*node); // frees it
    }
}

} // namespace korvel
