#pragma once
// The scene tree. A node has a name, an active flag, owned children (sibling order is the
// drawing order: later siblings are drawn on top), a rect layout like a UI transform and
// attached components.
//
// Layout: anchorMin/anchorMax are fractions of the parent's rect (0,0 bottom-left, 1,1
// top-right); the anchored position places the pivot relative to the anchor reference
// point; sizeDelta is the size beyond the anchors' span. WorldRect() is the resulting rect
// in reference pixels of the 1080 x 1920 canvas (origin bottom-left, y up), before any
// scale or rotation; VisualTransform() adds the local scale and rotation of the node and
// its ancestors, each about its own pivot.
//
// Destroy() is deferred: the node is deactivated and its lifetime ends at once (its
// components get OnDisable and OnDestroy, bound tweens, tasks and handlers die, NodeRefs
// turn null), and its memory goes at the end of the frame, so it is safe to destroy a node
// from its own handler or while the tree is being walked. A node freed without Destroy()
// (its owner dropped it, the engine closing) runs the same hooks first.
//
// Active in the tree: the node's own flag and every ancestor's are on. A parentless node
// counts as a root. Every change of it (SetActive here or above, AddChild, RemoveChild,
// SetParent) brings the components below in line at once (see Component.h).

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Lifetime.h"

namespace korvel {

class Node {
public:
    explicit Node(std::string name = "");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    // Read-only view of the node's own active flag; SetActive changes it.
    const bool& active = activeSelf;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float localRotation = 0; // degrees, counter-clockwise

    // --- tree ---
    Node* Parent() const { return parent; }
    // Takes ownership; index -1 appends (topmost). Returns the child.
    Node& AddChild(std::unique_ptr<Node> child, int index = -1);
    Node& AddChild(std::string childName, int index = -1);
    // Releases ownership of a direct child (nullptr when it is not a child).
    std::unique_ptr<Node> RemoveChild(Node& child);
    // Moves this node under newParent. It keeps its layout values, or, with
    // worldPositionStays, its place, size, scale and turn on the canvas: its pivot lands
    // where it was drawn and its size, scale and rotation make up for the new parent's
    // (exact for scaled and offset parents; under a turned parent with uneven scale only
    // the pivot's place is).
    void SetParent(Node& newParent, int index = -1, bool worldPositionStays = false);

    size_t ChildCount() const { return children.size(); }
    Node& Child(size_t index) const { return *children.at(index); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    Node* FindChild(std::string_view childName) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // PATH lookup: names joined by "/". The first name may stand anywhere below this node
    // (the first match in drawing order); each following name is a direct child if one
    // has that name, otherwise the first descendant in drawing order.
    Node* Find(std::string_view path) const;
    // The rest of a PATH from this node: each name a direct child if one has it,
    // otherwise the first descendant in drawing order with it.
    Node* FindRelative(std::string_view path) const;
    // "Root/Panel/button" style path for messages.
    std::string Path() const;

    // Pre-order walk in drawing order. Return false from fn to skip a node's children.
    void Visit(const std::function<bool(Node&)>& fn);

    // --- state ---
    bool ActiveInHierarchy() const;
    // Active up the tree and not faded out by its groups (what a tree dump calls visible).
    bool IsVisible() const { return ActiveInHierarchy() && EffectiveAlpha() > 0; }
    void SetActive(bool on);
    // Alpha of the groups from here up (multiplied), interactable and blocks-raycasts of
    // the groups up the tree (every one must allow it).
    float EffectiveAlpha() const;
    bool EffectiveInteractable() const;
    bool EffectiveBlocksRaycasts() const;

    // --- layout ---
    Rect WorldRect() const;
    Vec2 Size() const { return WorldRect().Size(); }
    // Pivot position on the canvas (before scale and rotation).
    Vec2 WorldPivot() const;
    Affine VisualTransform() const;
    // Whether a canvas point falls inside the drawn (scaled, rotated) rect.
    bool ContainsPoint(Vec2 canvasPoint) const;
    // Anchors on the parent's corners with no margin.
    void Stretch();
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Moves the node so its pivot lands on a canvas point.
    void SetWorldPivot(Vec2 canvasPoint);
    // Runs every enabled layout below and including this node, parents before children.
    void ApplyLayouts();

    // --- copies ---
    // A copy of this subtree beside it (the last child of its parent): names, active
    // flags, layout values, and each component through its Clone (handlers are not
    // copied). The copy's components then get OnCloned(map), OnAttach and, when live,
    // OnEnable. `map` (when given) tells which copy belongs to which template piece, so a
    // builder binds its fields on the copy. Null, logged, for a node without a parent.
    Node* Clone(CloneMap* map = nullptr) const;
    Node& CloneUnder(Node& parent, int index = -1, CloneMap* map = nullptr) const;

    // --- lifetime ---
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    const Lifetime& GetLifetime() const { return lifetime; }
    // Frees nodes destroyed so far; the engine calls it at the end of each frame.
    static void FlushDestroyed();

    // --- components ---
    // Constructs a T from `args`, attaches it and calls its OnAttach.
    template <class T, class... A> T& Add(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), ComponentKey<T>());
        return ref;
    }
    // The builder's form: `setup` fills the new T's fields before its OnAttach runs, the way
    // an authored component has its values when it wakes.
    template <class T, class Setup>
    requires std::invocable<Setup&, T&> &&(!std::constructible_from<T, Setup>)T& Add(Setup&& setup) {
        auto component = std::make_unique<T>();
        T& ref = *component;
        setup(ref);
        Attach(std::move(component), ComponentKey<T>());
        return ref;
    }
    // The first component of type T (or derived from it). The engine's own kinds are final,
    // found by their type key alone, so per-frame lookups stay cheap.
    template <class T> T* Get() const {
        for (auto& c : components)
            if (T* typed = As<T>(c.get())) return typed;
        return nullptr;
    }
    // Every component of type T here and below, in drawing order; without includeInactive
    // only those on nodes active in the tree (disabled components are included).
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        if (!includeInactive && !ActiveInHierarchy()) return found;
        CollectComponents(found, includeInactive);
        return found;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The first T on this node or the nearest ancestor that has one.
    template <class T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent)
            if (T* typed = n->Get<T>()) return typed;
        return nullptr;
    }
    template <class T> T& GetOrAdd() {
        if (T* existing = Get<T>()) return *existing;
        return Add<T>();
    }
    // Ends the first T (OnDisable when live, then OnDestroy) and frees it.
    template <class T> bool Remove() {
        for (auto& c : components)
            if (dynamic_cast<T*>(c.get())) {
                Detach(*c);
                return true;
            }
        return false;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    template <class T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return c->key == ComponentKey<T>() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T> void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
        if (destroyed) return;
        for (auto& c : components)
            if (T* typed = As<T>(c.get())) found.push_back(typed);
        for (auto& child : children)
            if (includeInactive || child->activeSelf) child->CollectComponents(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, const void* key);
    Component& Place(std::unique_ptr<Component> component, const void* key);
    static void Wake(Component& component);
    void Detach(Component& component);
    // Children moved without the components being told (SetParent tells them once).
    Node& Insert(std::unique_ptr<Node> child, int index);
    std::unique_ptr<Node> Take(Node& child);
    // Every component here and below checks whether it is still live.
    void RefreshLive();
    // Destroy's work without the deferred free: hooks, then the lifetimes end.
    void End();
    void CopyTree(Node& into, CloneMap& map, std::vector<std::pair<const Node*, Node*>>& pairs) const;
    Affine LocalVisual() const;
    Vec2 LossyScale() const;
    float WorldRotation() const;

    bool activeSelf = true;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    Lifetime lifetime;
    int layoutCount = 0; // layouts among the components: the layout pass skips the rest
    bool destroyed = false;
    bool pendingFree = false;
};

// Which copy Node::Clone made of which template piece. A piece from outside the copied
// subtree maps to itself, so a reference to something beside the template stays as it is.
class CloneMap {
public:
    Node* Of(const Node* original) const {
        auto it = nodes.find(original);
        return it != nodes.end() ? it->second : const_cast<Node*>(original);
    }
    template <class T>
    requires std::derived_from<T, Component> T* Of(T* original) const {
        auto it = components.find(original);
        return it != components.end() ? static_cast<T*>(it->second) : original;
    }
    size_t NodeCount() const { return nodes.size(); }

private:
    friend class Node;
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
};

// A weak reference to a node: Get() is null once the node was destroyed.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node* node) : node(node), alive(node ? node->GetLifetime().Weak() : std::weak_ptr<void>{}) {}
    NodeRef(Node& node) : NodeRef(&node) {}
    Node* Get() const { return alive.expired() ? nullptr : node; }
    Node* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const NodeRef& o) const { return Get() == o.Get(); }

private:
    Node* node = nullptr;
    std::weak_ptr<void> alive;
};

} // namespace korvel
