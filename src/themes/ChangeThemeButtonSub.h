#pragma once
// Button state colours from the "buttons" set.

#include "themes/ChangeThemeStates.h"

namespace korvel {

// States "normal", "highlighted", "pressed", "selected", "disabled". A button takes them
// as its state colours (its colour multiplier and fade duration kept) and shows its
// current state's colour at once; other state-colour holders take them as they are.
class ChangeThemeButtonSub : public ChangeThemeStates {
public:
    ChangeThemeButtonSub()
        : ChangeThemeStates("buttons", {"normal", "highlighted", "pressed", "selected", "disabled"}) {}

protected:
    bool PaintStates(Component& target, const std::vector<std::pair<std::string, Color>>& colors) override;
};

} // namespace korvel
