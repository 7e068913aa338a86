#include "records/AwardCupCell.h"

#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/GreyOut.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"

namespace korvel {

void AwardCupCell::ToggleVisual(int monthNumber, bool on) {
    active = on;
    month = monthNumber;
    if (cupRend) {
        // A missing picture stays the picture cache's logged fallback.
        if (!cup.empty()) cupRend->sprite = cup;
        // A locked cup is the same picture in grey: the grey-out turns it, no tint.
        cupRend->color = Color::White();
    }
    if (monthText) Loc::GetMonthAsync(monthText, monthNumber);
    if (effect) effect->SetEnabled(!on);
    if (button) button->interactable = on;
}

void AwardCupCell::OnClick() {
    if (!active) return; // a cup not won yet has nothing to present
    GameLog::Print(GameLog::UI(), "Button", "Cup", month);
    SoundPlayer::PlayUIClick();
    if (onOpen) onOpen();
}

} // namespace korvel
