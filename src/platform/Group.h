#pragma once
// A canvas group: its alpha multiplies down the tree; when not interactable, no button or
// toggle below it reacts; when it does not block raycasts, pointers pass through it (and
// everything below it) to whatever lies underneath.

#include "platform/Component.h"

namespace korvel {

class Group final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Group>(*this); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the inheritance from groups above (like a nested canvas).
    bool ignoreParentGroups = false;
};

} // namespace korvel
