/*
 * Runs the about and account dialog from the links it is given. Setup stores them, connects the
 * buttons and requests the localized captions. A click then goes to its handler, which logs it,
 * plays the click sound and acts through the links: a web page, another popup or the sign-in to
 * the game services. Handlers read the stored links at click time, so Setup has to run before a
 * button can do anything.
 */
#include "about/PersonalPopup.h"

#include "consent/IPrivacySettings.h"
#include "consent/PrivacySettingsPopup.h"
#include "game/LeavePopup.h"
#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "save/GameServicesController.h"
#include "save/PlatformUtils.h"
#include "sound/SoundPlayer.h"
#include "ui/AlertPopup.h"
#include "ui/Popup.h"

namespace korvel {

// Static, so the label callback in Setup can call it without a live dialog.
std::string PersonalPopup::VersionLine(const std::string& label, const std::string& version, int build) {
    return label + " " + version + " (" + std::to_string(build) + ")";
}

// May run again on the same popup: the links are replaced and the captions requested anew, while
// the buttons stay subscribed from the first run.
void PersonalPopup::Setup(AboutLinks given) {
    links = std::move(given);
    // Without this guard a second Setup would subscribe each handler again, and one click would
    // then open its page twice.
    if (!bound) {
        bound = true;
        auto bind = [this](Button* button, void (PersonalPopup::*handler)()) {
            if (button) button->onClick.Subscribe([this, handler] { (this->*handler)(); });
        };
        bind(buttonClose, &PersonalPopup::OnClickClose);
        bind(buttonOurGames, &PersonalPopup::OnClickOurGames);
        bind(buttonSaveExit, &PersonalPopup::OnClickSaveAndExit);
        bind(buttonGooglePlay, &PersonalPopup::OnClickGooglePlay);
        bind(buttonPrivacy, &PersonalPopup::OnClickPrivacy);
        bind(buttonTerms, &PersonalPopup::OnClickTerms);
        bind(buttonPrivacySettings, &PersonalPopup::OnClickPrivacySettings);
    }
    auto fill = [](Text* label, const char* key) {
        if (label) Loc::GetLocStringAsync(label, key);
    };
    // Missing game services count as not signed in. The caption is chosen here only, so a later
    // change of sign-in state shows after the next Setup.
    const bool signedIn = links.gameServices && links.gameServices->IsAuthenticated();
    fill(googlePlayText, signedIn ? "connected_google_play" : "connect_google_play");
    fill(titleText, "settings_about");
    fill(saveExitText, "button_save_and_exit");
    fill(ourGamesText, "label_our_games");
    fill(privacyText, "settings_privacy");
    fill(termsText, "settings_terms");
    fill(privacySettingsText, "consent_privacy_settings");
    if (versionText) {
        // The label may arrive after the node is gone, so the callback holds a NodeRef and copies
        // of the version and build, not the popup or the raw Text pointer.
        NodeRef node(versionText->GetNode());
        std::string version = links.info.VERSION;
        int build = links.info.BUNDLE_VERSION_CODE;
        Loc::GetLocStringAsync("label_version", [node, version, build](const std::string& label) {
            Node* n = node.Get();
            if (Text* text = n ? n->Get<Text>() : nullptr) text->text = VersionLine(label, version, build);
        });
    }
}

void PersonalPopup::Log(const char* word) {
    GameLog::Print(GameLog::UI(), "Button", word);
    SoundPlayer::PlayUIClick();
}

void PersonalPopup::OpenUrl(const std::string& url) {
    if (url.empty()) return;
    if (Engine* engine = Engine::Current()) engine->GetDevice().OpenUrl(url);
}

void PersonalPopup::OnClickClose() {
    Log("Close");
    CloseDialog(false);
}

void PersonalPopup::OnClickOurGames() {
    Log("Our Games");
    OpenUrl(links.info.URL_GOOGLE_PLAY_COMPANY);
}

void PersonalPopup::OnClickSaveAndExit() {
    Log("Save And Exit");
    LeavePopup::Show();
}

void PersonalPopup::OnClickPrivacy() {
    Log("Privacy");
    OpenUrl(links.info.URL_PRIVACY);
}

void PersonalPopup::OnClickTerms() {
    Log("Terms");
    OpenUrl(links.info.URL_TERMS);
}

void PersonalPopup::OnClickPrivacySettings() {
    Log("Privacy Settings");
    // Copied to a local so the setup callback captures the pointer alone and not this dialog.
    IPrivacySettings* controller = links.privacy;
    Popup::OpenByType<PrivacySettingsPopup>(
        [controller](PrivacySettingsPopup& popup) { popup.Setup(controller); });
}

// The checks run in order. In the editor the reload runs at once, with no sign-in. Elsewhere,
// missing services end the click silently, and being offline shows the alert even to a player
// already signed in.
void PersonalPopup::OnClickGooglePlay() {
    Log("Google Play");
    GameServicesController* services = links.gameServices;
    if (PlatformUtils::IsEditor()) {
        if (links.reload) links.reload();
        return;
    }
    if (!services || !PlatformUtils::IsPlayServicesAvailable()) return;
    Engine* engine = Engine::Current();
    // Without a current engine the network test is skipped and the sign-in goes ahead.
    if (engine && !engine->GetDevice().HasNetwork()) {
        Popup::OpenByType<AlertPopup>([](AlertPopup& alert) { alert.Setup("alert_no_connection", {}); });
        return;
    }
    if (services->IsAuthenticated()) return;
    // The answer may come after the dialog is gone; the reload is the app's, which checks
    // that it still stands.
    std::function<void()> reload = links.reload;
    services->Connect([reload](bool signedIn) {
        // A sign-in the player declined changes nothing: the dialog stays as it is.
        if (signedIn && reload) reload();
    });
    GameLog::Print(GameLog::SCENE(), "Change Scene", "Done");
}

} // namespace korvel
