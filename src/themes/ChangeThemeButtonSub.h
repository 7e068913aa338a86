#pragma once
// Button state colours from the "buttons" set.

#include "themes/ChangeThemeStates.h"

namespace korvel {

// States "normal", "highlighted", "pressed", "selected", "disabled".
class ChangeThemeButtonSub : public ChangeThemeStates {
public:
    ChangeThemeButtonSub()
        : ChangeThemeStates("buttons", {"normal", "highlighted", "pressed", "selected", "disabled"}) {}
};

} // namespace korvel
