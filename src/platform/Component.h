#pragma once
// Base of everything that can be attached to a node (groups, images, texts, buttons,
// layouts, pointer handlers, pieces other subsystems add).

namespace korvel {

class Node;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& GetNode() const { return *node; }

    bool enabled = true;

private:
    friend class Node;
    Node* node = nullptr;
};

} // namespace korvel
