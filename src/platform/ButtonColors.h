#pragma once
// The colours a button shows in each of its states, and how fast it moves between them.

#include "platform/Geometry.h"

namespace korvel {

enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ButtonColors {
    Color normalColor = Color::White();
    Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color selectedColor = {0.96f, 0.96f, 0.96f, 1};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    // Brightens (or darkens) every state colour; the result is kept within 0 … 1.
    float colorMultiplier = 1;
    // Seconds of the cross-fade from one state's colour to the next (0: at once).
    float fadeDuration = 0.1f;

    Color For(ButtonState state) const {
        Color c = normalColor;
        switch (state) {
        case ButtonState::Highlighted:
            c = highlightedColor;
            break;
        case ButtonState::Pressed:
            c = pressedColor;
            break;
        case ButtonState::Selected:
            c = selectedColor;
            break;
        case ButtonState::Disabled:
            c = disabledColor;
            break;
        case ButtonState::Normal:
            break;
        }
        auto scaled = [this](float v) { return std::clamp(v * colorMultiplier, 0.0f, 1.0f); };
        return {scaled(c.r), scaled(c.g), scaled(c.b), scaled(c.a)};
    }
};

} // namespace korvel
