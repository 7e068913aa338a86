/*
 * Records the player's answer to the rating dialog. The build ends with Bind, which attaches the
 * handlers; from then on each handler drops taps while the dialog is closing, runs its optional
 * callback, stores its flag and raises its event the first time only, and asks for the close last.
 */
#include "rating/RateMePopup.h"

#include "core/GameNotifications.h"
#include "core/Wallet.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "sound/SoundPlayer.h"

namespace korvel {

void RateMePopup::Bind() {
    if (buttonYes) buttonYes->onClick.Subscribe([this] { OnClickYes(); });
    if (buttonNo) buttonNo->onClick.Subscribe([this] { OnClickNo(); });
    if (buttonClose) buttonClose->onClick.Subscribe([this] { OnClickCancel(); });
    if (Node* backdrop = fader.Get())
        if (auto* tap = backdrop->Get<Button>()) tap->onClick.Subscribe([this] { OnClickCancel(); });
    // Raised after the handlers are attached, so a listener meets a dialog that can already be
    // answered.
    GameNotifications::RaiseRateShow();
}

void RateMePopup::OnClickYes() {
    if (IsClosing()) return;
    GameLog::Print(GameLog::UI(), "Button", "Yes");
    SoundPlayer::PlayUIClick();
    if (yesCallback) yesCallback();
    if (!storeUrl.empty())
        if (Engine* engine = Engine::Current()) engine->GetDevice().OpenUrl(storeUrl);
    if (!Wallet::IsOn(YES)) {
        Wallet::Set(YES, 1);
        GameNotifications::RaiseRateYes();
    }
    // Outside the first-time test, so a yes sets the ad skip even when YES was already on.
    Wallet::Set(SKIP_ADS, 1);
    CloseDialog(false);
}

void RateMePopup::OnClickNo() {
    if (IsClosing()) return;
    GameLog::Print(GameLog::UI(), "Button", "No");
    SoundPlayer::PlayUIClick();
    if (noCallback) noCallback();
    if (!Wallet::IsOn(NO)) {
        Wallet::Set(NO, 1);
        GameNotifications::RaiseRateNo();
    }
    CloseDialog(false);
}

void RateMePopup::OnClickCancel() {
    if (IsClosing()) return;
    GameLog::Print(GameLog::UI(), "Button", "Cancel");
    if (cancelCallback) cancelCallback();
    // The flag holds back only the repeated event: a cancel at a later prompt still runs its
    // callback and closes.
    if (!Wallet::IsOn(CANCEL)) {
        Wallet::Set(CANCEL, 1);
        GameNotifications::RaiseRateCancel();
    }
    CloseDialog(false);
}

} // namespace korvel
