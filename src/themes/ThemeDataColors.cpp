/*
 * Gives code-built elements named access to single colours of the current theme. Each call looks
 * the theme up afresh and keeps nothing, so an element painted from here has to ask again after a
 * theme change.
 */
#include "themes/ThemeDataColors.h"

#include "themes/ThemeController.h"

namespace korvel {

namespace {
// The group and key must match the ids in the themes data exactly; a misspelt one gives a clear
// colour without a log from the lookup.
ThemeColor Current(const char* group, const char* key) {
    ThemeController* controller = ThemeController::Instance();
    return controller ? controller->GetColor(group, key) : ThemeColor::Clear();
}
} // namespace

ThemeColor ThemeDataColors::General() {
    return Current("base", "general");
}
ThemeColor ThemeDataColors::Descr() {
    return Current("base", "descr");
}
ThemeColor ThemeDataColors::Title() {
    return Current("base", "title");
}
ThemeColor ThemeDataColors::Background() {
    return Current("base", "background");
}
ThemeColor ThemeDataColors::OutlineColor() {
    return Current("game", "gridOutline");
}
ThemeColor ThemeDataColors::GridColor() {
    return Current("game", "grid");
}
ThemeColor ThemeDataColors::TileColor() {
    return Current("game", "tile");
}
ThemeColor ThemeDataColors::HintColor() {
    return Current("game", "tileHint");
}
ThemeColor ThemeDataColors::NumberColor() {
    return Current("game", "tileNumber");
}

} // namespace korvel
