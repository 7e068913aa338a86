#pragma once
// The multi-state recolouring components: one entry of a "buttons", "ripple" or
// "gradient" set applied to state-colour holders. A missing set or entry leaves the
// elements unchanged; a state the entry lacks is logged and left as it was.

#include "themes/ThemeRecolor.h"

namespace korvel {

class ChangeThemeStates : public ThemeRecolor {
public:
    std::vector<ThemeTarget> graphics;
    std::string id;

protected:
    // The set's group and the state names read from its entry, in the order the target
    // is given them.
    ChangeThemeStates(std::string group, std::vector<std::string> states)
        : group(std::move(group)), states(std::move(states)) {}
    void ApplyTheme(int index) override;
    // Gives one target the states; false when it is no kind this recolourer paints (the
    // base paints state-colour holders).
    virtual bool PaintStates(Component& target, const std::vector<std::pair<std::string, Color>>& colors);
    // After the states are set (the ripple paints its image).
    virtual void AfterApply(Component& target, const std::vector<std::pair<std::string, Color>>& colors) {}

private:
    std::string group;
    std::vector<std::string> states;
};

} // namespace korvel
