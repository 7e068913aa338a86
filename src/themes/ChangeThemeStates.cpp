/*
 * Looks up one entry of a theme's set, gathers the states it has in the constructor's order, and
 * offers that list to each live target; AfterApply runs only where PaintStates accepted.
 */
#include "themes/ChangeThemeStates.h"

#include "log/GameLog.h"
#include "themes/ThemeController.h"

namespace korvel {

void ChangeThemeStates::ApplyTheme(int index) {
    const ThemeSet* set = ThemeController::Instance()->GetSet(index, group);
    const ThemeSet::ColorSet* entry = set ? set->Find(id) : nullptr;
    if (!entry) return;
    std::vector<std::pair<std::string, Color>> colors;
    for (const auto& state : states) {
        if (auto color = entry->Find(state))
            colors.emplace_back(state, *color);
        else
            GameLog::Error(GameLog::UI(), "Theme set", group, id, "has no state", state);
    }
    for (const auto& target : graphics) {
        Component* c = target.Get();
        if (c && PaintStates(*c, colors)) AfterApply(*c, colors);
    }
}

bool ChangeThemeStates::PaintStates(Component& target,
                                    const std::vector<std::pair<std::string, Color>>& colors) {
    // The interface is separate from Component, so this casts across the object's bases and gives
    // null for other kinds.
    auto* holder = dynamic_cast<IThemeStateColors*>(&target);
    if (!holder) return false;
    holder->SetThemeStateColors(colors);
    return true;
}

} // namespace korvel
