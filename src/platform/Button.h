#pragma once
// A pressable node. onPress on pointer down, onClick when released over it without a
// drag, onExit when the press ends without a click (the pointer left it, it was released
// outside, or a scroll view took the press as a drag).
//
// With colorTint on, the button paints its target graphic (the Image, else the Text, of
// targetGraphic, or of its own node when that is not set) with the colour of its state,
// fading over colors.fadeDuration: pressed while held with the pointer over it, disabled
// while not interactable (its own flag or a group above), selected or highlighted when
// the app says so, normal otherwise. The button then owns that graphic's colour. State
// changes from code go through the setters so the look follows; after a group above
// changes its interactable flag, RefreshLook() brings the look up to date.

#include "platform/ButtonColors.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/PointerReceiver.h"
#include "platform/Tween.h"

namespace korvel {

class Button final : public Component, public IPointerReceiver {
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

    bool colorTint = false;
    ButtonColors colors;
    NodeRef targetGraphic; // its own node unless set before it is attached

    void SetInteractable(bool on);
    // A marked button (the current tab, the chosen theme).
    void SetSelected(bool on);
    // A pointer hovering over it (a mouse; touch input never hovers).
    void SetHighlighted(bool on);
    // New state colours, shown at once.
    void SetColors(const ButtonColors& newColors);

    ButtonState State() const;
    bool IsHeld() const { return held && pointerInside; }
    // Paints the colour of the current state (at once, or fading).
    void RefreshLook(bool instant = false);

    ~Button() override;
    void OnAttach() override;

    bool IsRaycastTarget() const override { return enabled; }
    bool TakesPress() const override { return true; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { onClick.Raise(); }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

private:
    void Paint(Color color);
    Color Painted() const;

    bool held = false;
    bool pointerInside = false;
    bool selected = false;
    bool highlighted = false;
    bool painted = false; // the look was painted once, so the next change may fade
    ButtonState shown = ButtonState::Normal;
    Tween fade;
};

} // namespace korvel
