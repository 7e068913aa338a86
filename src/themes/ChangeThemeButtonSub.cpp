/*
 * Puts the theme's state colours on a Button and leaves other kinds of target to the base class.
 */
#include "themes/ChangeThemeButtonSub.h"

#include "platform/Button.h"

namespace korvel {

bool ChangeThemeButtonSub::PaintStates(Component& target,
                                       const std::vector<std::pair<std::string, Color>>& colors) {
    auto* button = dynamic_cast<Button*>(&target);
    if (!button) return ChangeThemeStates::PaintStates(target, colors);
    // Starting from a copy keeps whatever no state names. If colors holds only "pressed", the
    // other four state colours stay as they were.
    ButtonColors next = button->colors;
    for (const auto& [state, color] : colors) {
        if (state == "normal")
            next.normalColor = color;
        else if (state == "highlighted")
            next.highlightedColor = color;
        else if (state == "pressed")
            next.pressedColor = color;
        else if (state == "selected")
            next.selectedColor = color;
        else if (state == "disabled")
            next.disabledColor = color;
    }
    // A button given theme colours is meant to show them.
    button->colorTint = true;
    button->SetColors(next);
    return true;
}

} // namespace korvel
