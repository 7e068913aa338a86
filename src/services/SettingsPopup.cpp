/*
 * Connects the settings dialog's controls to the services behind them. Bind runs once the controls
 * exist: it gives each switch its service's state, then subscribes handlers that pass later flips
 * straight to that service. The dialog keeps no copy of a setting, so the size label is read back
 * from TextScale after each change. Controls that were not built are null and are skipped
 * throughout.
 */
#include "services/SettingsPopup.h"

#include <algorithm>
#include <string>

#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/MotionPolicy.h"
#include "platform/Text.h"
#include "platform/TextScale.h"
#include "services/IAboutDialog.h"
#include "services/NotificationsController.h"
#include "services/RelaxedPlay.h"
#include "services/ScreenTimeoutController.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/ToggleSimpleTransition.h"

namespace korvel {


namespace {

// A switch starts in its service's state. Each flip is logged, changes the setting and
// only then clicks, so switching sound off is silent and switching it on is heard.
void BindSwitch(ToggleSimpleTransition* toggle, const char* logName, bool isOn, void (*turnOn)(),
                void (*turnOff)()) {
    // The callbacks are plain function pointers, so the lambdas passed in must capture nothing.
    // The handlers keep logName as a bare pointer, which holds because each caller passes a string
    // literal.
    if (!toggle) return;
    // Set before the handlers below are attached, so showing the starting state neither logs, nor
    // writes the setting, nor clicks.
    toggle->SetOn(isOn);
    toggle->onOn.Subscribe([logName, turnOn] {
        GameLog::Print(GameLog::UI(), logName, "ON");
        turnOn();
        SoundPlayer::PlayUIClick();
    });
    toggle->onOff.Subscribe([logName, turnOff] {
        GameLog::Print(GameLog::UI(), logName, "OFF");
        turnOff();
        SoundPlayer::PlayUIClick();
    });
}

} // namespace

// Must run after the control pointers are filled in, since a null one is silently left unbound. A
// second call would subscribe the handlers again, and one tap would then act twice.
void SettingsPopup::Bind() {
    onOpening.Subscribe([] { GameScene::AnimatePageRouteIn(PAGE_ZOOM); });
    onClosing.Subscribe([] { GameScene::AnimatePageRouteOut(); });

    if (buttonClose) buttonClose->onClick.Subscribe([this] { OnClickClose(); });
    if (buttonAbout) buttonAbout->onClick.Subscribe([this] { OnClickAbout(); });
    if (buttonTutorial) buttonTutorial->onClick.Subscribe([this] { OnClickTutorial(); });
    if (buttonTextSize) buttonTextSize->onClick.Subscribe([this] { OnClickTextSize(); });
    ShowTextSize();

    BindSwitch(soundToggle, "Toggle Sound", SoundPlayer::IsOn(), &SoundPlayer::OnSound,
               &SoundPlayer::OffSound);
    BindSwitch(
        notifToggle, "Toggle Notifications", NotificationsController::Instance().IsOn(),
        [] { NotificationsController::Instance().OnNotifications(); },
        [] { NotificationsController::Instance().OffNotifications(); });
    BindSwitch(screenTimeoutToggle, "Toggle Screen Timeout", ScreenTimeoutController::IsOn(),
               &ScreenTimeoutController::OnScreenTimeout, &ScreenTimeoutController::OffScreenTimeout);
    BindSwitch(
        reducedMotionToggle, "Toggle Reduced Motion", MotionPolicy::Reduced(),
        [] { MotionPolicy::SetReduced(true); }, [] { MotionPolicy::SetReduced(false); });
    BindSwitch(
        relaxedPlayToggle, "Toggle Relaxed Play", RelaxedPlay::IsOn(), [] { RelaxedPlay::SetOn(true); },
        [] { RelaxedPlay::SetOn(false); });

    // After the switches' own theme colours have taken the new theme.
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int) { RepaintSwitches(); });
}

// Replays the look of the state each switch already holds, so a theme change recolours the track
// without changing any setting.
void SettingsPopup::RepaintSwitches() {
    for (ToggleSimpleTransition* toggle :
         {soundToggle, notifToggle, screenTimeoutToggle, reducedMotionToggle, relaxedPlayToggle}) {
        if (!toggle) continue;
        if (toggle->On())
            toggle->DoOn(true, false);
        else
            toggle->DoOff(true, false);
    }
}

void SettingsPopup::OnClickTextSize() {
    const auto& sizes = TextScale::CHOICES;
    const auto at = std::find(sizes.begin(), sizes.end(), TextScale::Percent());
    // The last choice wraps to the first. A current size that is not among the choices also goes
    // to the first, and the end test comes before at + 1 so the iterator never steps past the end.
    const int next = (at == sizes.end() || at + 1 == sizes.end()) ? sizes.front() : *(at + 1);
    GameLog::Print(GameLog::UI(), "Text Size", std::to_string(next));
    TextScale::SetPercent(next);
    // Must follow SetPercent, because the label shows whatever TextScale::Percent() returns at
    // that moment.
    ShowTextSize();
    SoundPlayer::PlayUIClick();
}

void SettingsPopup::ShowTextSize() {
    if (textSizeValueText)
        Loc::GetLocStringAsync(textSizeValueText, "settings_text_size_value", {},
                               {std::to_string(TextScale::Percent())});
}

void SettingsPopup::OnClickClose() {
    SoundPlayer::PlayUIClick();
    CloseDialog(false);
}

void SettingsPopup::OnClickAbout() {
    SoundPlayer::PlayUIClick();
    // Build keeps the about pointer as given, so the dialog it points to has to outlive this
    // popup.
    if (links.about) links.about->Open();
}

void SettingsPopup::OnClickTutorial() {
    SoundPlayer::PlayUIClick();
    if (links.openTutorial) links.openTutorial();
}

} // namespace korvel
