/*
 * Looks up one colour by group and key, then gives it to each target; a new key repaints at the
 * last theme index.
 */
#include "themes/ChangeThemeSub.h"

#include "themes/ThemeController.h"

namespace korvel {

void ChangeThemeSub::ForceChangeColor(const std::string& newId) {
    id = newId;
    Apply(themeIndex);
}

void ChangeThemeSub::ApplyTheme(int index) {
    Color color = ThemeController::Instance()->GetColor(index, dataId, id);
    for (const auto& target : graphics)
        PaintThemeTarget(target, color);
}

} // namespace korvel
