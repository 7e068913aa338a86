/*
 * Drives the three pages of the dialog: Bind connects the buttons and shows the first page, and
 * the click handlers then slide views in or out and change the title to match. SlideIn records the
 * starting place in prevPos and SlideOut sends the view back there, so a slide out relies on an
 * earlier slide in. Texts are requested by key and delivered to labels, and titleKey remembers
 * which title to request again after a language change. Deleting the data and knowing the policy's
 * address are left to the controller.
 */
#include "consent/PrivacySettingsPopup.h"

#include "consent/ColorTags.h"
#include "consent/IPrivacySettings.h"
#include "localization/Loc.h"
#include "localization/LocalizationController.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeController.h"

namespace korvel {

// Build calls this last, once the pointers tested here are filled; a control still null is
// skipped. Calling it again would subscribe the click handlers a second time.
void PrivacySettingsPopup::Bind() {
    if (buttonClose) buttonClose->onClick.Subscribe([this] { OnClickClose(); });
    if (deleteMyData) deleteMyData->onClick.Subscribe([this] { OnClickDeleteMyData(); });
    if (deletingYes) deletingYes->onClick.Subscribe([this] { OnClickDeletingYes(); });
    if (deletingCancel) deletingCancel->onClick.Subscribe([this] { OnClickDeletingCancel(); });
    if (requestConfirmationYes) requestConfirmationYes->onClick.Subscribe([this] { OnClickConfirmationYes(); });
    if (requestConfirmationCancel)
        requestConfirmationCancel->onClick.Subscribe([this] { OnClickConfirmationCancel(); });
    if (privacySettingsPage) privacySettingsPage->SetActive(true);
    if (deletingYourDataPage) deletingYourDataPage->SetActive(false);
    if (requestConfirmationPage) requestConfirmationPage->SetActive(false);
    SetTitle("consent_privacy_settings");
    FillTexts();
    // The link colour follows the theme when it changes under the dialog.
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int) { FillTexts(); });
    // And every text the language, the title of the page shown included.
    LocalizationController::onLocalizationChanged.Subscribe(Owner(*this), [this] {
        FillTexts();
        // FillTexts leaves the title out because its key depends on the page shown.
        SetTitle(titleKey);
    });
}

void PrivacySettingsPopup::FillTexts() {
    auto fill = [](Text* label, const char* key) {
        if (label) Loc::GetLocStringAsync(label, key);
    };
    fill(deleteMyDataText, "consent_delete_my_data");
    if (privacySettingsDescrText) {
        // The callback keeps a node reference instead of the label's pointer, so a text that
        // arrives after the label is gone is dropped.
        NodeRef node(privacySettingsDescrText->GetNode());
        Loc::GetLocStringAsync("consent_privacy_settings_descr", [node](const std::string& text) {
            Node* n = node.Get();
            Text* label = n ? n->Get<Text>() : nullptr;
            if (!label) return;
            ThemeController* theme = ThemeController::Instance();
            // An accent with the bytes 255, 128, 0 turns a tag such as <#123456> into <#FF8000>.
            // Without a theme the translation's own colours stay.
            label->text = theme ? ReplaceColorTags(text, HexRGB(theme->GetBaseColor("general"))) : text;
        });
    }
    fill(deletingYourDataDescrText, "consent_deleting_your_descr");
    fill(deletingYourDataDescr2Text, "consent_deleting_your_descr2");
    fill(deletingYesText, "button_yes");
    fill(deletingCancelText, "button_cancel");
    fill(requestConfirmationDescrText, "consent_request_confirmation_descr");
    fill(requestConfirmationDescr2Text, "consent_request_confirmation_descr2");
    fill(requestConfirmationYesText, "button_yes_sure");
    fill(requestConfirmationCancelText, "button_cancel");
}

// Only the pointer is kept, so the key must outlive the dialog; the callers pass string literals
// or titleKey itself.
void PrivacySettingsPopup::SetTitle(const char* key) {
    titleKey = key;
    if (titleText) Loc::GetLocStringAsync(titleText, key);
}

void PrivacySettingsPopup::SlideIn(Node& page, Node& view) {
    page.SetActive(true);
    Vec2 rest{0, 0};
    // For a view 600 wide prevPos becomes {600, 0}: the view is put there and moves to {0, 0}
    // within SLIDE_TIME.
    prevPos = {rest.x + view.WorldRect().width, rest.y};
    view.anchoredPosition = prevPos;
    Tween::AnchoredMove(view, rest, SLIDE_TIME).SetEase(Ease::OutCubic);
}

void PrivacySettingsPopup::SlideOut(Node& page, Node& view) {
    NodeRef pageRef(page);
    // The page is switched off only when the move completes, as hiding it earlier would cut the
    // slide short. The reference covers a page destroyed before that.
    Tween::AnchoredMove(view, prevPos, SLIDE_TIME).SetEase(Ease::OutCubic).OnComplete([pageRef] {
        if (Node* p = pageRef.Get()) p->SetActive(false);
    });
}

void PrivacySettingsPopup::OnClickClose() {
    // A further click while the dialog is closing does nothing, not even a sound.
    if (IsClosing()) return;
    GameLog::Print(GameLog::UI(), "Button", "Close");
    SoundPlayer::PlayUIClick();
    CloseDialog(false);
}

void PrivacySettingsPopup::OnClickLink(const std::string& id) {
    GameLog::Print(GameLog::UI(), "Button", "Privacy Policy");
    if (id != "privacy") return;
    SoundPlayer::PlayUIClick();
    GameLog::Print(GameLog::UI(), "Link", "Privacy");
    Engine* engine = Engine::Current();
    // The address comes from the controller and the opening from the engine's device, so without
    // either the click ends here.
    if (controller && engine) engine->GetDevice().OpenUrl(controller->GetUrlPrivacyPolicy());
}

void PrivacySettingsPopup::OnClickDeleteMyData() {
    GameLog::Print(GameLog::UI(), "Button", "Delete");
    SoundPlayer::PlayUIClick();
    // Returning before SetTitle keeps the title in step with the page still shown.
    if (!deletingYourDataPage || !deletingYourDataView) return;
    SlideIn(*deletingYourDataPage, *deletingYourDataView);
    SetTitle("consent_deleting_your_data");
}

void PrivacySettingsPopup::OnClickDeletingYes() {
    GameLog::Print(GameLog::UI(), "Button", "Yes");
    SoundPlayer::PlayUIClick();
    // This first Yes deletes nothing; it only brings the last page over the middle one, which
    // stays active beneath.
    if (!requestConfirmationPage || !requestConfirmationView) return;
    SlideIn(*requestConfirmationPage, *requestConfirmationView);
    SetTitle("consent_request_confirmation");
}

void PrivacySettingsPopup::OnClickDeletingCancel() {
    GameLog::Print(GameLog::UI(), "Button", "Cancel");
    SoundPlayer::PlayUIClick();
    // The first page was never switched off, so the departing view uncovers it.
    if (deletingYourDataPage && deletingYourDataView) SlideOut(*deletingYourDataPage, *deletingYourDataView);
    SetTitle("consent_privacy_settings");
}

// The second Yes is the one that asks the controller for the deletion. The handler itself neither
// closes the dialog nor changes the page.
void PrivacySettingsPopup::OnClickConfirmationYes() {
    GameLog::Print(GameLog::UI(), "Button", "Yes");
    SoundPlayer::PlayUIClick();
    if (controller)
        controller->OnDeleteMyData();
    else
        GameLog::Error(GameLog::UI(), "Privacy Settings", "no controller; nothing deleted");
}

void PrivacySettingsPopup::OnClickConfirmationCancel() {
    GameLog::Print(GameLog::UI(), "Button", "Cancel");
    SoundPlayer::PlayUIClick();
    // Straight back to the first page: the middle one goes at once, the last slides out.
    if (deletingYourDataPage) deletingYourDataPage->SetActive(false);
    // prevPos was last set when this page slid in, so the view leaves the way it came. The middle
    // view is still at its resting place, and the next SlideIn moves it back to the right first.
    if (requestConfirmationPage && requestConfirmationView)
        SlideOut(*requestConfirmationPage, *requestConfirmationView);
    SetTitle("consent_privacy_settings");
}

} // namespace korvel
