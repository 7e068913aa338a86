#pragma once
// Base of everything that can be attached to a node (groups, images, texts, buttons,
// layouts, pointer handlers, pieces other subsystems add).
//
// Life of a component (the hooks are virtual; each runs on the main thread):
//   Node::Add          → OnAttach (once, on its node, fields already set up)
//                      → OnEnable (at once, when the node is active in the tree and the
//                        component enabled)
//   next engine frame  → Start (once, before its first Update; only while live)
//   every frame        → Update (while live: enabled, node active in the tree)
//   not live any more  → OnDisable (SetEnabled(false), SetActive(false) on the node or an
//                        ancestor, a move under an inactive parent); OnEnable when live again
//   Destroy / Remove   → OnDisable (when it was live), then OnDestroy (once); its lifetime
//                        ends, so every handle bound to it is dropped. Destroying a subtree
//                        runs every OnDisable (parents first) before any OnDestroy; a node
//                        freed without Destroy (its owner dropped it, the engine closing)
//                        runs the same hooks first.
// The engine's frame runs the components after the routines and web answers, before the
// onUpdate subscribers and the tweens: every pending Start first, then every Update, in the
// order the components became live. A component made or enabled during that pass starts
// (and updates) from the next frame on. A throwing hook there is logged and the pass goes on.

#include <memory>

#include "platform/Lifetime.h"

namespace korvel {

class Node;
class CloneMap;

// One address per component type, to find final component types without a dynamic cast.
template <class T> inline const void* ComponentKey() {
    static const char key = 0;
    return &key;
}

class Component {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Node& GetNode() const { return *node; }
    const Lifetime& GetLifetime() const { return lifetime; }

    // Read-only view of the enabled flag; SetEnabled changes it and runs the hooks.
    const bool& enabled = enabledSelf;
    void SetEnabled(bool on);
    // Enabled, attached, and its node active in the tree: it receives Update.
    bool IsLive() const { return live; }

    // The creation hook: called once by Node::Add, when the component is on its node (and
    // after the setup form of Add has filled its fields), before Add returns.
    virtual void OnAttach() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A kind that does not override Update is left out of the frame's pass after its first
    // frame (the picture and layout kinds), so an override must not call this one.
    virtual void Update();
    virtual void OnDestroy() {}

    // A copy of this component's settings for Node::Clone (not attached, no handlers).
    // Kinds that return null are left off the copy, with a logged warning.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on a copy once the whole subtree is copied, before its OnAttach: points fields
    // that referred into the template (bound nodes and components) at the copy's pieces.
    virtual void OnCloned(const CloneMap&) {}

    // Engine side: the pending Starts, then the Updates of every live component.
    static void RunStartsAndUpdates();
    static size_t LiveCount();

protected:
    // Copies the settings only: a copy has its own node, lifetime and life cycle.
    Component(const Component& other) : enabledSelf(other.enabledSelf) {}

private:
    friend class Node;
    // Brings the live state in line with the enabled flag and the node (runs OnEnable or
    // OnDisable when it changes).
    void Refresh();
    bool ShouldBeLive() const;
    void EndLife(); // OnDisable if live, OnDestroy once, lifetime over
    void JoinFrames();
    void LeaveFrames();
    static void CompactFrames();

    Node* node = nullptr;
    const void* key = nullptr; // ComponentKey of its exact type
    Lifetime lifetime;
    bool enabledSelf = true;
    bool attached = false; // OnAttach has run
    bool started = false;
    bool ended = false;
    bool live = false;
    bool updateless = false; // its kind keeps the empty Update
    int frameIndex = -1;     // place in the list the frame's pass walks, -1 when not in it
};

// A weak reference to a component: Get() is null once it was removed or its node destroyed.
template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component)
        : component(component), alive(component ? component->GetLifetime().Weak() : std::weak_ptr<void>{}) {}
    ComponentRef(T& component) : ComponentRef(&component) {}
    T* Get() const { return alive.expired() ? nullptr : component; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* component = nullptr;
    std::weak_ptr<void> alive;
};

} // namespace korvel
