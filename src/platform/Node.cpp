/*
 * Builds, moves, copies and tears down the scene tree, and derives state and geometry by walking
 * parent links afresh on each call, with nothing cached. Insert and Take only move ownership;
 * their callers compare ActiveInHierarchy before and after and run RefreshLive when it changed, so
 * component hooks follow real changes. End runs the teardown hooks at once, while Destroy also
 * queues the node in one list shared by all trees, which FlushDestroyed empties. Cloning builds
 * the nodes first, then the components, then wakes them.
 */
#include "platform/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "platform/Group.h"
#include "platform/Layout.h"
#include "platform/LogStream.h"

namespace korvel {

namespace {
// Nodes destroyed this frame, freed by FlushDestroyed. A node freed earlier (with its
// parent) takes itself off the list in its destructor.
std::vector<Node*>& PendingFree() {
    static std::vector<Node*> pending;
    return pending;
}

// A kind's name for messages ("korvel::Image").
std::string KindName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // The demangled text is a malloc buffer owned by the caller, hence the free below, which also
    // accepts the null of a failed call. The raw type name is the fallback.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// an early child beats a shallow one under a later child. The starting node itself is not tested.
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
    // The hooks run while the whole subtree is still there; nothing reaches a node through
    // a weak handle while it goes.
    End();
    // Without this, FlushDestroyed would later pop a dangling pointer.
    if (pendingFree) std::erase(PendingFree(), this);
    // Children first, while this node is still whole.
    children.clear();
    components.clear();
}

// A negative index or one past the end appends. Components are not told here; the caller must
// refresh them if the active state changed.
Node& Node::Insert(std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    child->parent = this;
    if (index < 0 || index >= static_cast<int>(children.size()))
        children.push_back(std::move(child));
    else
        children.insert(children.begin() + index, std::move(child));
    // Everything below a destroyed node is destroyed: it goes with it.
    if (destroyed) ref.End();
    return ref;
}

std::unique_ptr<Node> Node::Take(Node& child) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() == &child) {
            // Moved out before the erase, which would otherwise free the child.
            std::unique_ptr<Node> owned = std::move(*it);
            children.erase(it);
            owned->parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
    // A parentless child counts as a root, so one that was on turns off when it lands under an
    // inactive parent, and only such a change triggers the hooks.
    bool wasActive = child->ActiveInHierarchy();
    Node& ref = Insert(std::move(child), index);
    if (ref.ActiveInHierarchy() != wasActive) ref.RefreshLive();
    return ref;
}

Node& Node::AddChild(std::string childName, int index) {
    return AddChild(std::make_unique<Node>(std::move(childName)), index);
}

std::unique_ptr<Node> Node::RemoveChild(Node& child) {
    bool wasActive = child.ActiveInHierarchy();
    std::unique_ptr<Node> owned = Take(child);
    if (owned && owned->ActiveInHierarchy() != wasActive) owned->RefreshLive();
    return owned;
}

Vec2 Node::LossyScale() const {
    Vec2 scale = localScale;
    for (const Node* n = parent; n; n = n->parent)
        scale = scale.Scaled(n->localScale);
    return scale;
}

float Node::WorldRotation() const {
    float degrees = 0;
    for (const Node* n = this; n; n = n->parent)
        degrees += n->localRotation;
    return degrees;
}

void Node::SetParent(Node& newParent, int index, bool worldPositionStays) {
    if (&newParent == parent && index < 0 && !worldPositionStays) {
        SetAsLastSibling();
        return;
    }
    // Walks up from the new parent; meeting this node there means the move would close a loop, so
    // nothing changes.
    for (const Node* p = &newParent; p; p = p->parent)
        if (p == this) return; // never under itself
    if (!parent) return;       // a parentless node is owned elsewhere

    // Where it is drawn now: the pivot is the fixed point of the node's own scale and
    // turn, so only the ancestors move it.
    Vec2 drawnPivot = parent->VisualTransform().Apply(WorldPivot());
    Vec2 size = Size();
    Vec2 scale = LossyScale();
    float rotation = WorldRotation();

    bool wasActive = ActiveInHierarchy();
    newParent.Insert(parent->Take(*this), index);
    if (worldPositionStays) {
        Vec2 parentScale = newParent.LossyScale();
        // Divides out the new ancestors' scale: a total of 2 under a parent total of 4 gives a
        // local 0.5. A zero parent scale cannot be divided out, so the old total is kept as the
        // local value.
        localScale = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                      parentScale.y != 0 ? scale.y / parentScale.y : scale.y};
        localRotation = rotation - newParent.WorldRotation();
        // Stretched anchors give a new span under the new parent. If the width was 200 and is now
        // 300, sizeDelta.x drops by 100 and the width is 200 again.
        sizeDelta += size - Size();
        Affine toParent;
        // The drawn point is taken back into the new parent's unscaled space, where
        // anchoredPosition works. If its transform has no inverse, anchoredPosition stays as it
        // was.
        if (newParent.VisualTransform().Invert(toParent)) SetWorldPivot(toParent.Apply(drawnPivot));
    }
    if (ActiveInHierarchy() != wasActive) RefreshLive();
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
    // Clamped, so here a negative index means first, unlike in Insert, where it appends.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The target counts positions after the removal: moving A to 2 in A, B, C leaves B, C, then
    // inserts at 2, giving B, C, A.
    list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    // The search commits to the first match of the first name. If the rest of the path is not
    // below it, the answer is null, even when another node of that name would fit.
    Node* first = FindInSubtree(*this, path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->FindRelative(path.substr(slash + 1));
}

Node* Node::FindRelative(std::string_view path) const {
    const Node* current = this;
    while (current) {
        size_t slash = path.find('/');
        std::string_view next = path.substr(0, slash);
        // An empty piece fails the whole lookup, so "a//b" and "a/" find nothing.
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
    // A destroyed node counts as inactive, which is how End gets components to switch off through
    // Refresh without touching activeSelf.
    for (const Node* n = this; n; n = n->parent)
        if (!n->activeSelf || n->destroyed) return false;
    return true;
}

void Node::SetActive(bool on) {
    if (activeSelf == on) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = on;
    // Under an inactive ancestor only the flag changes; the hooks wait until the ancestor is
    // switched on.
    if (ActiveInHierarchy() != wasActive) RefreshLive();
}

void Node::RefreshLive() {
    // Parents first. By index: a hook may add components or children (they are brought
    // in line too); nothing is freed meanwhile, since destruction waits.
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->Refresh();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf) children[i]->RefreshLive(); // an inactive one stays off
}

float Node::EffectiveAlpha() const {
    float alpha = 1;
    for (const Node* n = this; n; n = n->parent) {
        // A disabled group is passed over entirely, its ignoreParentGroups included. Alphas of 0.5
        // here and 0.5 above give 0.25, or 0.5 if the group here ignores its parents.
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
            // A group's own refusal is tested before ignoreParentGroups, which shields a node only
            // from groups further up.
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

// Resolves the parent's rect first, up to the root. For a parent 1080 wide at x 0, anchors 0 to 1,
// sizeDelta -40, pivot 0.5 and position 0, the span is 1080, the width 1040, the pivot lands at
// 540 and the left edge at 20.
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
    // The pivot moves one for one with anchoredPosition, so adding the difference is exact
    // whatever the anchors.
    anchoredPosition += canvasPoint - WorldPivot();
}

Affine Node::LocalVisual() const {
    if (localScale == Vec2{1, 1} && localRotation == 0) return {};
    Vec2 p = WorldPivot();
    // Read from right to left: the pivot goes to the origin, then scale, turn, and back, which
    // leaves the pivot in place.
    return Affine::Translate(p) * Affine::Rotate(localRotation) * Affine::Scale(localScale) *
           Affine::Translate(Vec2{0, 0} - p);
}

Affine Node::VisualTransform() const {
    Affine m = LocalVisual();
    // Each ancestor multiplies from the left, so it acts after everything below it.
    for (const Node* n = parent; n; n = n->parent)
        m = n->LocalVisual() * m;
    return m;
}

bool Node::ContainsPoint(Vec2 canvasPoint) const {
    Affine inverse;
    // The point is taken back to the unscaled rect; a transform that cannot be inverted contains
    // no point.
    if (!VisualTransform().Invert(inverse)) return false;
    return WorldRect().Contains(inverse.Apply(canvasPoint));
}

void Node::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// Parents go first because children's rects are computed from theirs. Ancestors' active flags are
// not checked, only those from here down.
void Node::ApplyLayouts() {
    if (!activeSelf || destroyed) return;
    if (layoutCount > 0)
        for (auto& c : components)
            if (auto* layout = dynamic_cast<Layout*>(c.get()); layout && layout->enabled) layout->Apply();
    // By index: children are never freed during the pass (destruction is deferred).
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->ApplyLayouts();
}

// Links the component without running a hook, so CloneUnder can place a whole set before waking
// it. The key must belong to the concrete type, as Get finds final types by it alone.
Component& Node::Place(std::unique_ptr<Component> component, const void* key) {
    component->node = this;
    component->key = key;
    if (dynamic_cast<Layout*>(component.get())) ++layoutCount;
    Component& placed = *component;
    components.push_back(std::move(component));
    return placed;
}

void Node::Wake(Component& component) {
    component.attached = true;
    component.OnAttach();
    component.Refresh(); // OnEnable when the node is active in the tree
}

void Node::Attach(std::unique_ptr<Component> component, const void* key) {
    Wake(Place(std::move(component), key));
}

void Node::Detach(Component& component) {
    // The hooks run while the component is still attached and owned.
    component.EndLife();
    // Found again: its hooks may have changed the list.
    auto it = std::find_if(components.begin(), components.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    if (it == components.end()) return;
    // Keeps the count in step with Place; this must come before the erase frees the component.
    if (dynamic_cast<Layout*>(it->get())) --layoutCount;
    components.erase(it);
}

void Node::End() {
    if (destroyed) {
        // Torn down already; only a component added since then is still to end.
        for (size_t i = 0; i < components.size(); ++i)
            components[i]->EndLife();
        return;
    }
    // The subtree as it stands (children destroyed earlier have ended already).
    std::vector<Node*> ending;
    auto collect = [&ending](auto& self, Node& n) -> void {
        if (n.destroyed) return;
        // Marked across the whole subtree before any hook runs, so a hook sees all of it as
        // inactive and a child it adds is ended by Insert.
        n.destroyed = true;
        ending.push_back(&n);
        for (auto& child : n.children)
            self(self, *child);
    };
    collect(collect, *this);
    // Every OnDisable before any OnDestroy, parents first.
    for (Node* n : ending)
        for (size_t i = 0; i < n->components.size(); ++i)
            n->components[i]->Refresh();
    for (Node* n : ending)
        for (size_t i = 0; i < n->components.size(); ++i)
            n->components[i]->EndLife();
    for (Node* n : ending)
        n->lifetime.End();
}

void Node::Destroy() {
    if (destroyed) return;
    End();
    pendingFree = true;
    // Only this node is queued; its descendants are freed along with it.
    PendingFree().push_back(this);
}

Node* Node::Clone(CloneMap* map) const {
    if (!parent) {
        LogStream::Write(LogType::Error, "Clone of " + Path() + ", which has no parent to stand beside");
        return nullptr;
    }
    return &CloneUnder(*parent, -1, map);
}

void Node::CopyTree(Node& into, CloneMap& map, std::vector<std::pair<const Node*, Node*>>& pairs) const {
    into.activeSelf = activeSelf;
    into.anchorMin = anchorMin;
    into.anchorMax = anchorMax;
    into.pivot = pivot;
    into.anchoredPosition = anchoredPosition;
    into.sizeDelta = sizeDelta;
    into.localScale = localScale;
    into.localRotation = localRotation;
    // Recorded parents first, the order in which components are later made and woken.
    map.nodes[this] = &into;
    pairs.emplace_back(this, &into);
    for (auto& child : children)
        if (!child->destroyed)
            child->CopyTree(into.Insert(std::make_unique<Node>(child->name), -1), map, pairs);
}

Node& Node::CloneUnder(Node& newParent, int index, CloneMap* out) const {
    CloneMap local;
    CloneMap& map = out ? *out : local;
    // The nodes first, in place, so the components wake up where they will live.
    std::vector<std::pair<const Node*, Node*>> pairs;
    auto copy = std::make_unique<Node>(name);
    // The copy is finished before it is inserted, so cloning a node under itself does not copy the
    // copy.
    CopyTree(*copy, map, pairs);
    Node& placed = newParent.Insert(std::move(copy), index);

    std::vector<Component*> made;
    for (auto [original, into] : pairs) {
        for (auto& c : original->components) {
            std::unique_ptr<Component> twin = c->Clone();
            // A kind that inherits its base's Clone would come back as the base type, so a twin of
            // a different type is dropped, as is a null one.
            if (!twin || typeid(*twin) != typeid(*c)) {
                LogStream::Write(LogType::Warning, "Clone of " + Path() + " leaves out a " + KindName(*c) +
                                                       " on " + original->Path() +
                                                       ": it has no Clone of its own");
                continue;
            }
            // Set before Wake, so a disabled component's copy is not enabled on the way.
            twin->enabledSelf = c->enabledSelf;
            map.components[c.get()] = twin.get();
            made.push_back(&into->Place(std::move(twin), c->key));
        }
    }
    // By now the map holds every twin, so references can be remapped in either direction; waking
    // waits until all are remapped.
    for (Component* c : made)
        c->OnCloned(map);
    for (Component* c : made)
        Wake(*c);
    return placed;
}

void Node::FlushDestroyed() {
    auto& pending = PendingFree();
    // Checked afresh each round, so nodes destroyed by teardown hooks during the flush are handled
    // too.
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        // Cleared first, as the entry is already off the list and the destructor need not search
        // for it.
        node->pendingFree = false;
        // A parentless node belongs to whoever holds it; it stays, marked destroyed.
        if (node->parent) node->parent->RemoveChild(*node); // frees it
    }
}

} // namespace korvel
