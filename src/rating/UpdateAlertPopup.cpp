/*
 * Answers the update dialog's two buttons, ignoring taps once it is closing.
 */
#include "rating/UpdateAlertPopup.h"

#include "log/GameLog.h"
#include "platform/Button.h"
#include "sound/SoundPlayer.h"

namespace korvel {

void UpdateAlertPopup::OnClickUpdate() {
    if (IsClosing()) return;
    GameLog::Print(GameLog::UI(), "Button", "Update");
    SoundPlayer::PlayUIClick();
    CloseDialog(false);
    // Runs after the close request, so the action starts with the dialog already on its way out.
    if (updateCallback) updateCallback();
}

void UpdateAlertPopup::OnClickLater() {
    if (IsClosing()) return;
    GameLog::Print(GameLog::UI(), "Button", "Later");
    SoundPlayer::PlayUIClick();
    CloseDialog(false);
}

} // namespace korvel
