/*
 * Folds pointer events and flags set by code into a single state, and shows that state as the
 * colour of an Image or Text. Handlers and setters change their flag first and then call
 * RefreshLook, which derives the state afresh and either paints at once or starts a fade. With
 * colorTint off the flags and events still work, but no colour is touched.
 */
#include "platform/Button.h"

#include "platform/Image.h"
#include "platform/Text.h"

namespace korvel {

Button::~Button() {
    fade.Kill();
}

void Button::OnAttach() {
    if (!targetGraphic) targetGraphic = GetNode();
    RefreshLook(true);
}

void Button::SetInteractable(bool on) {
    interactable = on;
    RefreshLook();
}

void Button::SetSelected(bool on) {
    selected = on;
    RefreshLook();
}

void Button::SetHighlighted(bool on) {
    highlighted = on;
    RefreshLook();
}

void Button::SetColors(const ButtonColors& newColors) {
    colors = newColors;
    RefreshLook(true);
}

ButtonState Button::State() const {
    // The order is the priority: a held button that gets disabled reads Disabled, and one both
    // selected and highlighted reads Highlighted.
    if (!interactable || !GetNode().EffectiveInteractable()) return ButtonState::Disabled;
    if (IsHeld()) return ButtonState::Pressed;
    if (highlighted) return ButtonState::Highlighted;
    if (selected) return ButtonState::Selected;
    return ButtonState::Normal;
}

void Button::RefreshLook(bool instant) {
    if (!colorTint) return;
    ButtonState state = State();
    // A repeated refresh in the same state lets a running fade go on; instant gets past this, so
    // new colours show without a state change.
    if (painted && state == shown && !instant) return;
    shown = state;
    Color to = colors.For(state);
    fade.Kill();
    if (instant || !painted || colors.fadeDuration <= 0) {
        painted = true;
        Paint(to);
        return;
    }
    // Bound to the node, and killed by the destructor when the button goes first.
    fade = Tween::Value(Painted(), to, colors.fadeDuration, [this](Color c) { Paint(c); })
               .OnComplete([this, to] { Paint(to); }) // exactly the state's colour at the end
               .SetEase(Ease::Linear)
               .SetUnscaledTime()
               .BindTo(GetNode());
}

void Button::Paint(Color color) {
    Node* node = targetGraphic.Get();
    if (!node) return;
    if (auto* image = node->Get<Image>())
        image->color = color;
    else if (auto* text = node->Get<Text>())
        text->color = color;
}

Color Button::Painted() const {
    Node* node = targetGraphic.Get();
    if (!node) return colors.For(shown);
    if (auto* image = node->Get<Image>()) return image->color;
    if (auto* text = node->Get<Text>()) return text->color;
    return colors.For(shown);
}

void Button::OnPointerDown(const PointerEvent&) {
    held = pointerInside = true;
    onPress.Raise();
    RefreshLook();
}

void Button::OnPointerUp(const PointerEvent&) {
    held = false;
    RefreshLook();
}

void Button::OnPointerEnter(const PointerEvent&) {
    pointerInside = true;
    RefreshLook();
}

void Button::OnPointerExit(const PointerEvent&) {
    // held stays set, so coming back before the release shows Pressed again.
    pointerInside = false;
    onExit.Raise();
    RefreshLook();
}

} // namespace korvel
