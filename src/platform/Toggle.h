#pragma once
// A two-state switch. It flips on the press, before the finger lifts (a switch answers
// the touch at once): onValueChanged with the new state, then exactly one of onOn /
// onOff. SetIsOn changes the state from code, silently when notify is false.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PointerReceiver.h"

namespace korvel {

class Toggle final : public Component, public IPointerReceiver {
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
    Event<> onOn;
    Event<> onOff;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on, bool notify = true) {
        if (on == isOn) return;
        isOn = on;
        if (!notify) return;
        onValueChanged.Raise(isOn);
        (isOn ? onOn : onOff).Raise();
    }
    void Flip() { SetIsOn(!isOn); }

    bool IsRaycastTarget() const override { return enabled; }
    bool TakesPress() const override { return true; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(const PointerEvent&) override { Flip(); }

private:
    bool isOn = false;
};

} // namespace korvel
