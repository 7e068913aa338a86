#pragma once
// A two-state switch: a click flips isOn and raises onValueChanged.

#include "platform/Component.h"
#include "platform/Event.h"

namespace korvel {

class Toggle final : public Component {
public:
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
