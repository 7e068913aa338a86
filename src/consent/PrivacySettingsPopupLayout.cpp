// The privacy settings' layout: the title over a clipped area that holds the three pages
// on top of each other (each page's view slides within it), on the shared dialog frame.
// Each page ends in its two buttons: the safe choice is the prominent one.

#include "consent/PrivacySettingsPopup.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Text.h"
#include "platform/TextLinks.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE = 128;
constexpr float PAGES = 800;
constexpr float BUTTONS = 2 * BUTTON_HEIGHT + RELATED;
constexpr float TEXT_AREA = PAGES - GROUP - BUTTONS;
constexpr float HEIGHT = 2 * MARGIN + TITLE + GROUP + PAGES;

struct Page {
    Node& page;
    Node& view;
};

Page AddPage(Node& pages, const std::string& name, const std::string& viewName) {
    Node& page = pages.AddChild(name);
    page.Stretch();
    Node& view = page.AddChild(viewName);
    view.Stretch();
    // A page sliding in covers the one under it.
    UiBuild::Panel(view, "panel", 0);
    return {page, view};
}

Text& Body(Node& view, const std::string& name, float y, float height, const std::string& colorKey) {
    Node& node = UiBuild::Row(view, name, y, height, 0);
    return UiBuild::Label(node, "", {BODY, false, colorKey, TextAlign::Left, true});
}

// The two buttons at the foot of a page: `first` above, `second` (the prominent one) under it.
void Buttons(Node& view, const std::string& firstName, const std::string& firstSet, Button*& first,
             Text*& firstText, const std::string& secondName, Button*& second, Text*& secondText,
             const std::string& secondKey = "") {
    Node& top = UiBuild::Row(view, firstName, PAGES - BUTTONS, BUTTON_HEIGHT, 0);
    UiBuild::Pill topPill = UiBuild::PillButton(top, "", firstSet, "title");
    first = &topPill.button;
    firstText = &topPill.caption;
    Node& bottom = UiBuild::Row(view, secondName, PAGES - BUTTON_HEIGHT, BUTTON_HEIGHT, 0);
    UiBuild::Pill bottomPill = UiBuild::PillButton(bottom, secondKey);
    second = &bottomPill.button;
    secondText = &bottomPill.caption;
}

} // namespace

BasePopup* PrivacySettingsPopup::Build(Node& holder) {
    PopupFrame frame;
    PrivacySettingsPopup& popup = MakePopupRoot<PrivacySettingsPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    Node& content = *frame.content;

    Node& title = UiBuild::Row(content, "titleText", 0, TITLE, 0);
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title", TextAlign::Center, true});

    Node& pages = UiBuild::Row(content, "pages", TITLE + GROUP, PAGES, 0);
    pages.Add<Clip>();

    Page first = AddPage(pages, "privacySettingsPage", "privacySettingsView");
    popup.privacySettingsPage = &first.page;
    popup.privacySettingsView = &first.view;
    popup.privacySettingsDescrText = &Body(first.view, "privacySettingsDescrText", 0, TEXT_AREA, "title");
    popup.privacySettingsDescrText->richText = true;
    popup.privacySettingsDescrText->GetNode().Add<TextLinks>().onLinkClick.Subscribe([&popup](const std::string& id) { popup.OnClickLink(id); });
    Text* closeText = nullptr;
    Buttons(first.view, "deleteMyData", "secondary", popup.deleteMyData, popup.deleteMyDataText, "buttonClose",
            popup.buttonClose, closeText, "button_ok");

    Page second = AddPage(pages, "deletingYourDataPage", "deletingYourDataView");
    popup.deletingYourDataPage = &second.page;
    popup.deletingYourDataView = &second.view;
    // The longer text over the shorter question.
    const float upper = (TEXT_AREA - RELATED) * 0.6f, lower = TEXT_AREA - RELATED - upper;
    popup.deletingYourDataDescrText = &Body(second.view, "deletingYourDataDescrText", 0, upper, "title");
    popup.deletingYourDataDescr2Text =
        &Body(second.view, "deletingYourDataDescr2Text", upper + RELATED, lower, "descr");
    Buttons(second.view, "deletingYes", "secondary", popup.deletingYes, popup.deletingYesText, "deletingCancel",
            popup.deletingCancel, popup.deletingCancelText);

    Page third = AddPage(pages, "requestConfirmationPage", "requestConfirmationView");
    popup.requestConfirmationPage = &third.page;
    popup.requestConfirmationView = &third.view;
    popup.requestConfirmationDescrText = &Body(third.view, "requestConfirmationDescrText", 0, upper, "title");
    popup.requestConfirmationDescr2Text =
        &Body(third.view, "requestConfirmationDescr2Text", upper + RELATED, lower, "descr");
    Buttons(third.view, "requestConfirmationYes", "secondary", popup.requestConfirmationYes,
            popup.requestConfirmationYesText, "requestConfirmationCancel", popup.requestConfirmationCancel,
            popup.requestConfirmationCancelText);

    popup.Bind();
    return &popup;
}

} // namespace korvel
