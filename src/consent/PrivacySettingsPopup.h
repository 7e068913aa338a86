#pragma once
// The privacy settings: the privacy policy link and a two-step confirmation for deleting
// the player's data, which the controller (the application root) carries out. Three pages,
// each with a view that slides in from the right over the one before; cancel slides the
// view back out. Cancel on the last page returns straight to the first. The back key
// closes the dialog from any page.

#include <string>

#include "platform/Geometry.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class IPrivacySettings;
class Node;
class Text;

class PrivacySettingsPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "PrivacySettingsPopup";
    static constexpr float SLIDE_TIME = 0.33f;

    PrivacySettingsPopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Button* buttonClose = nullptr;
    // The clipped area the pages slide in.
    Node* pagesArea = nullptr;
    Node* privacySettingsPage = nullptr;
    Node* privacySettingsView = nullptr;
    Node* deletingYourDataPage = nullptr;
    Node* deletingYourDataView = nullptr;
    Node* requestConfirmationPage = nullptr;
    Node* requestConfirmationView = nullptr;
    Text* privacySettingsDescrText = nullptr;
    Text* deleteMyDataText = nullptr;
    Button* deleteMyData = nullptr;
    Text* deletingYourDataDescrText = nullptr;
    Text* deletingYourDataDescr2Text = nullptr;
    Text* deletingYesText = nullptr;
    Text* deletingCancelText = nullptr;
    Button* deletingYes = nullptr;
    Button* deletingCancel = nullptr;
    Text* requestConfirmationDescrText = nullptr;
    Text* requestConfirmationDescr2Text = nullptr;
    Text* requestConfirmationYesText = nullptr;
    Text* requestConfirmationCancelText = nullptr;
    Button* requestConfirmationYes = nullptr;
    Button* requestConfirmationCancel = nullptr;

    IPrivacySettings* controller = nullptr;
    // Where the last page slid in from (one view width to the right of its place).
    Vec2 prevPos{0, 0};

    void Setup(IPrivacySettings* privacyController) { controller = privacyController; }

    void OnClickClose();
    // A link of the description; only "privacy" leads anywhere.
    void OnClickLink(const std::string& id);
    void OnClickDeleteMyData();
    void OnClickDeletingYes();
    void OnClickDeletingCancel();
    void OnClickConfirmationYes();
    void OnClickConfirmationCancel();

    static BasePopup* Build(Node& holder);
    // Places the title and every page in the card's content (`width` wide, at most `room`
    // tall) and answers the height they take.
    float Arrange(float width, float room);

private:
    void Bind();
    void FillTexts();
    void SetTitle(const char* key);
    void SlideIn(Node& page, Node& view);
    const char* titleKey = "consent_privacy_settings";
    void SlideOut(Node& page, Node& view);
};

} // namespace korvel
