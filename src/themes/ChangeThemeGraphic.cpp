/*
 * Fetches one plain colour per applied theme and paints the listed targets with it; Recolor
 * changes the key on a live node.
 */
#include "themes/ChangeThemeGraphic.h"

#include "themes/ThemeController.h"

namespace korvel {

void ChangeThemeGraphic::ApplyTheme(int index) {
    Color color = ThemeController::Instance()->GetColor(index, dataId, id);
    for (const auto& target : graphics)
        PaintDrawnTarget(target, color);
}

void ChangeThemeGraphic::Recolor(Node& node, const std::string& key) {
    auto* graphic = node.Get<ChangeThemeGraphic>();
    if (!graphic || graphic->id == key) return;
    // Set before Apply, because ApplyTheme looks up by id.
    graphic->id = key;
    graphic->Apply(ThemeController::Theme());
}

} // namespace korvel
