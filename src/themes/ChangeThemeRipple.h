#pragma once
// Ripple-button colours from the "ripple" set.

#include "themes/ChangeThemeStates.h"

namespace korvel {

// States "normal", "highlight" (not "highlighted"), "ripple"; the button's image shows
// "normal" at once.
class ChangeThemeRipple : public ChangeThemeStates {
public:
    ChangeThemeRipple() : ChangeThemeStates("ripple", {"normal", "highlight", "ripple"}) {}

protected:
    void AfterApply(Component& target, const std::vector<std::pair<std::string, Color>>& colors) override;
};

} // namespace korvel
