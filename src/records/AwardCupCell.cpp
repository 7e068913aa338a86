#include "records/AwardCupCell.h"

#include "localization/Loc.h"
#include "platform/GreyOut.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ThemeController.h"

namespace korvel {

void AwardCupCell::ToggleVisual(int month, bool on) {
    active = on;
    if (cupRend) {
        // A missing picture stays the picture cache's logged fallback.
        if (!cup.empty()) cupRend->sprite = cup;
        ThemeController* theme = ThemeController::Instance();
        cupRend->color = on || !theme ? Color::White() : theme->GetBaseColor("cupLocked");
    }
    if (monthText) Loc::GetMonthAsync(monthText, month);
    if (effect) effect->SetEnabled(!on);
}

} // namespace korvel
