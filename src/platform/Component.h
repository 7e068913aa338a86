#pragma once
// Base of everything that can be attached to a node (groups, images, texts, buttons,
// layouts, pointer handlers, pieces other subsystems add).

namespace korvel {

class Node;

// One address per component type, to find final component types without a dynamic cast.
template <class T> inline const void* ComponentKey() {
    static const char key = 0;
    return &key;
}

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& GetNode() const { return *node; }

    bool enabled = true;

    // The creation hook: called once by Node::Add, when the component is on its node (and
    // after the setup form of Add has filled its fields), before Add returns.
    virtual void OnAttach() {}

private:
    friend class Node;
    Node* node = nullptr;
    const void* key = nullptr; // ComponentKey of its exact type
};

} // namespace korvel
