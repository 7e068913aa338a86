// The privacy settings' layout: the title over a clipped area that holds the three pages
// on top of each other (each page's view slides within it), on the shared dialog frame.
// Each page's texts stand at its top and its two buttons at its foot, the safe choice the
// prominent one. The card fits its content: the area takes the height of the tallest page,
// so the card keeps its size while the pages slide.

#include <algorithm>
#include <vector>

#include "consent/PrivacySettingsPopup.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Text.h"
#include "platform/TextLinks.h"
#include "ui/CardFit.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float BUTTONS = 2 * BUTTON_HEIGHT + RELATED;
// The card's height before its texts arrive; the first layout pass replaces it.
constexpr float FIRST_HEIGHT = 2 * MARGIN + DIALOG_TITLE + GROUP + BUTTONS;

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

Text& Body(Node& view, const std::string& name, const std::string& colorKey) {
    Node& node = view.AddChild(name);
    Text& text = UiBuild::Label(node, "", {BODY, false, colorKey, TextAlign::Left, true});
    text.verticalAlignment = TextVerticalAlign::Top;
    text.lineSpacing = 1.15f; // as the consent's messages
    return text;
}

// The two buttons at the foot of a page: `first` above, `second` (the prominent one) under it.
void Buttons(Node& view, const std::string& firstName, const std::string& firstSet, Button*& first,
             Text*& firstText, const std::string& secondName, Button*& second, Text*& secondText,
             const std::string& secondKey = "") {
    UiBuild::Pill topPill = UiBuild::PillButton(view.AddChild(firstName), "", firstSet, "title");
    first = &topPill.button;
    firstText = &topPill.caption;
    UiBuild::Pill bottomPill = UiBuild::PillButton(view.AddChild(secondName), secondKey);
    second = &bottomPill.button;
    secondText = &bottomPill.caption;
}

// A page's blocks: its texts from the top (related to each other), its buttons at the foot.
struct PageBlocks {
    std::vector<Text*> texts;
    Button* first = nullptr;
    Button* second = nullptr;
};

} // namespace

float PrivacySettingsPopup::Arrange(float width, float room) {
    if (!titleText || !pagesArea) return 0;
    const PageBlocks pages[] = {
        {{privacySettingsDescrText}, deleteMyData, buttonClose},
        {{deletingYourDataDescrText, deletingYourDataDescr2Text}, deletingYes, deletingCancel},
        {{requestConfirmationDescrText, requestConfirmationDescr2Text}, requestConfirmationYes,
         requestConfirmationCancel},
    };
    const float title = CardFit::TextHeight(*titleText, width);
    // The tallest page's texts set the area's height; a screen too short for them shrinks them.
    float texts = 0;
    for (const PageBlocks& page : pages) {
        float height = 0;
        for (Text* text : page.texts)
            if (text) height += CardFit::TextHeight(*text, width) + (height > 0 ? RELATED : 0);
        texts = std::max(texts, height);
    }
    const float share = CardFit::Share(texts, std::max(0.0f, room - title - 2 * GROUP - BUTTONS));
    const float area = texts * share + GROUP + BUTTONS;
    CardFit::Place(titleText->GetNode(), 0, width, title);
    CardFit::Place(*pagesArea, title + GROUP, width, area);
    for (const PageBlocks& page : pages) {
        float y = 0;
        for (Text* text : page.texts) {
            if (!text) continue;
            const float height = CardFit::TextHeight(*text, width) * share;
            CardFit::Place(text->GetNode(), y, width, height);
            y += height + RELATED;
        }
        if (page.first) CardFit::Place(page.first->GetNode(), area - BUTTONS, width, BUTTON_HEIGHT);
        if (page.second) CardFit::Place(page.second->GetNode(), area - BUTTON_HEIGHT, width, BUTTON_HEIGHT);
    }
    return title + GROUP + area;
}

BasePopup* PrivacySettingsPopup::Build(Node& holder) {
    PopupFrame frame;
    PrivacySettingsPopup& popup = MakePopupRoot<PrivacySettingsPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {DIALOG_WIDTH, FIRST_HEIGHT});
    Node& content = *frame.content;

    Node& title = content.AddChild("titleText");
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title", TextAlign::Center, true});

    Node& pages = content.AddChild("pages");
    pages.Add<Clip>();
    popup.pagesArea = &pages;

    Page first = AddPage(pages, "privacySettingsPage", "privacySettingsView");
    popup.privacySettingsPage = &first.page;
    popup.privacySettingsView = &first.view;
    popup.privacySettingsDescrText = &Body(first.view, "privacySettingsDescrText", "title");
    popup.privacySettingsDescrText->richText = true;
    popup.privacySettingsDescrText->GetNode().Add<TextLinks>().onLinkClick.Subscribe([&popup](const std::string& id) { popup.OnClickLink(id); });
    Text* closeText = nullptr;
    Buttons(first.view, "deleteMyData", "secondary", popup.deleteMyData, popup.deleteMyDataText, "buttonClose",
            popup.buttonClose, closeText, "button_ok");

    Page second = AddPage(pages, "deletingYourDataPage", "deletingYourDataView");
    popup.deletingYourDataPage = &second.page;
    popup.deletingYourDataView = &second.view;
    // The longer text over the shorter question.
    popup.deletingYourDataDescrText = &Body(second.view, "deletingYourDataDescrText", "title");
    popup.deletingYourDataDescr2Text = &Body(second.view, "deletingYourDataDescr2Text", "descr");
    Buttons(second.view, "deletingYes", "secondary", popup.deletingYes, popup.deletingYesText, "deletingCancel",
            popup.deletingCancel, popup.deletingCancelText);

    Page third = AddPage(pages, "requestConfirmationPage", "requestConfirmationView");
    popup.requestConfirmationPage = &third.page;
    popup.requestConfirmationView = &third.view;
    popup.requestConfirmationDescrText = &Body(third.view, "requestConfirmationDescrText", "title");
    popup.requestConfirmationDescr2Text = &Body(third.view, "requestConfirmationDescr2Text", "descr");
    Buttons(third.view, "requestConfirmationYes", "secondary", popup.requestConfirmationYes,
            popup.requestConfirmationYesText, "requestConfirmationCancel", popup.requestConfirmationCancel,
            popup.requestConfirmationCancelText);

    frame.panel->Add<CardFit>(
        [&popup](CardFit& fit) { fit.arrange = [&popup](float width, float room) { return popup.Arrange(width, room); }; });
    popup.Bind();
    return &popup;
}

} // namespace korvel
