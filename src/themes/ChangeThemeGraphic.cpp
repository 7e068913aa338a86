/*
 * Looks up one colour for the theme by dataId and id and paints it on the listed graphics.
 */
#include "themes/ChangeThemeGraphic.h"

#include "themes/ThemeController.h"

namespace korvel {

void ChangeThemeGraphic::ApplyTheme(int index) {
    Color color = ThemeController::Instance()->GetColor(index, dataId, id);
    for (const auto& target : graphics)
        PaintDrawnTarget(target, color);
}

} // namespace korvel
