#pragma once
// A two-state switch: a click flips isOn and raises onValueChanged.

#include "platform/Component.h"
#include "platform/Event.h"

namespace korvel {

class Toggle final : public Component {
public:
    // A copy has no handlers: whoever copies binds its own.
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Toggle>();
        copy->interactable = interactable;
        copy->isOn = isOn;
        return copy;
    }
    bool interactable = true;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on, bool notify = true) {
        if (on == isOn) return;
        isOn = on;
        if (notify) onValueChanged.Raise(isOn);
    }
    void Flip() { SetIsOn(!isOn); }

private:
    bool isOn = false;
};

} // namespace korvel
