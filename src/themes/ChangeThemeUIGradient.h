#pragma once
// Two-colour gradients from the "gradient" set.

#include "themes/ChangeThemeStates.h"

namespace korvel {

// Stops "0" (first colour) and "1" (second colour).
class ChangeThemeUIGradient : public ChangeThemeStates {
public:
    ChangeThemeUIGradient() : ChangeThemeStates("gradient", {"0", "1"}) {}

protected:
    void CheckAuthored() override;
};

} // namespace korvel
