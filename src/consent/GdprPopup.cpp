#include "consent/GdprPopup.h"

#include "consent/ColorTags.h"
#include "core/Wallet.h"
#include "localization/Loc.h"
#include "localization/LocalizationController.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeController.h"

namespace korvel {

bool GdprPopup::IsAccept() {
    if (SettingsStore* settings = SettingsStore::Current(); settings && settings->GetInt(ACCEPT_KEY, 0) == 1)
        return true;
    return Wallet::GetCount(ACCEPT_KEY, 0) == 1;
}

void GdprPopup::StoreAccept() {
    Wallet::Set(ACCEPT_KEY, 1);
    if (SettingsStore* settings = SettingsStore::Current()) {
        settings->SetInt(ACCEPT_KEY, 1);
        // Written now: a run that ends without a clean quit still remembers the answer.
        settings->Save();
    }
}

void GdprPopup::Start() {
    BasePopup::Start();
    ShowPage(true);
    FillTexts();
    // The links follow the theme's accent when it changes under the dialog, and the texts
    // the language (the card measures them again).
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int) { FillTexts(); });
    LocalizationController::onLocalizationChanged.Subscribe(Owner(*this), [this] { FillTexts(); });
    // Nothing but Accept is meant to end the dialog; should anything else close it, the
    // player has seen it and goes on, and that must not ask again at every start.
    onClosing.Subscribe(Owner(*this), [this] {
        if (accepted) return;
        GameLog::Print(GameLog::UI(), "GDPR", "Closed", "counted as accepted");
        accepted = true;
        StoreAccept();
    });
}

void GdprPopup::FillTexts() {
    if (welcomeText) Loc::GetLocStringAsync(welcomeText, "consent_terms_title");
    if (acceptText) Loc::GetLocStringAsync(acceptText, "consent_action_accept");
    if (closeText) Loc::GetLocStringAsync(closeText, "consent_action_close");
    FillMessage(descriptionWelcomeText, "consent_terms_message");
    FillMessage(descriptionOptionsText, "consent_terms_options_message");
}

void GdprPopup::FillMessage(Text* label, const std::string& key) {
    if (!label) return;
    NodeRef node(label->GetNode());
    Loc::GetLocStringAsync(key, [node](const std::string& text) {
        Node* n = node.Get();
        Text* target = n ? n->Get<Text>() : nullptr;
        if (!target) return;
        ThemeController* theme = ThemeController::Instance();
        target->text = theme ? ReplaceColorTags(text, HexRGB(theme->GetBaseColor("general"))) : text;
    });
}

void GdprPopup::ShowPage(bool showWelcome) {
    if (welcome) welcome->SetActive(showWelcome);
    if (options) options->SetActive(!showWelcome);
}

void GdprPopup::OnClickLink(const std::string& id, const char* page) {
    GameLog::Print(GameLog::UI(), "Button", "GDPR", page);
    if (id.empty()) return;
    SoundPlayer::PlayUIClick();
    Engine* engine = Engine::Current();
    if (id == "terms") {
        GameLog::Print(GameLog::UI(), "Link", "Terms");
        if (engine) engine->GetDevice().OpenUrl(urlSite + "/terms");
    } else if (id == "privacy") {
        GameLog::Print(GameLog::UI(), "Link", "Privacy");
        if (engine) engine->GetDevice().OpenUrl(urlSite + "/privacy");
    } else if (id == "options") {
        GameLog::Print(GameLog::UI(), "Link", "Options");
        ShowPage(false);
    }
}

void GdprPopup::OnClickAccept() {
    if (IsClosing()) return;
    SoundPlayer::PlayUIClick();
    GameLog::Print(GameLog::UI(), "GDPR", "Accept");
    accepted = true;
    StoreAccept();
    CloseDialog(false);
}

void GdprPopup::OnClickClose() {
    SoundPlayer::PlayUIClick();
    ShowPage(true);
}

} // namespace korvel
