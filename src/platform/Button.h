#pragma once
// A pressable node. onPress on pointer down, onClick when released over it without a
// drag, onExit when a press ends without a click (released outside or dragged away).

#include "platform/Component.h"
#include "platform/Event.h"

namespace korvel {

class Button final : public Component {
public:
    // A copy has no handlers: whoever copies binds its own.
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Button>();
        copy->interactable = interactable;
        return copy;
    }
    bool interactable = true;
    Event<> onPress;
    Event<> onClick;
    Event<> onExit;
};

} // namespace korvel
