// The about dialog's layout: the title and the version line, one row per link (privacy
// policy, terms, privacy settings, the maker's games, the sign-in), then save and exit and
// OK, on the shared dialog frame. The card fits its content: the title and the version line
// take the height their texts need.

#include <vector>

#include "about/PersonalPopup.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "ui/CardFit.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float ROW = TOUCH_TARGET;
constexpr int ROWS = 5;
// The card's height before its texts arrive; the first layout pass replaces it.
constexpr float FIRST_HEIGHT = 2 * MARGIN + ROWS * ROW + GROUP + 2 * BUTTON_HEIGHT + RELATED;

// The blocks from the top, moved into place on every layout pass.
struct Blocks {
    Text* title = nullptr;
    Text* version = nullptr;
    std::vector<Node*> rows;       // the link rows, one under the other
    std::vector<Node*> separators; // between two rows each
    Node* saveExit = nullptr;
    Node* close = nullptr;

    float Arrange(float width) const {
        float y = 0;
        const float titleHeight = CardFit::TextHeight(*title, width);
        CardFit::Place(title->GetNode(), y, width, titleHeight);
        y += titleHeight + RELATED;
        const float versionHeight = CardFit::TextHeight(*version, width);
        CardFit::Place(version->GetNode(), y, width, versionHeight);
        y += versionHeight + GROUP;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0 && i - 1 < separators.size()) separators[i - 1]->anchoredPosition.y = -(y - 1);
            rows[i]->anchoredPosition.y = -y;
            y += ROW;
        }
        y += GROUP;
        saveExit->anchoredPosition.y = -y;
        y += BUTTON_HEIGHT + RELATED;
        close->anchoredPosition.y = -y;
        return y + BUTTON_HEIGHT;
    }
};

Node& Separator(Node& content) {
    Node& line = UiBuild::Inset(content, "separator", RELATED, 0, 0, 2);
    UiBuild::Panel(line, "separator", 0);
    line.Get<Image>()->raycastTarget = false;
    return line;
}

// A link row: tinted while pressed, its caption on the left and a chevron at its end.
Button& LinkRow(Node& content, const std::string& name, Text*& label, Blocks& blocks) {
    Node& row = UiBuild::Row(content, name, 0, ROW, 0);
    if (!blocks.rows.empty()) blocks.separators.push_back(&Separator(content));
    blocks.rows.push_back(&row);
    Button& button = UiBuild::LinkRow(row, ROW);
    Node& caption = UiBuild::Inset(row, "label", RELATED, ICON + RELATED, 0, ROW);
    label = &UiBuild::Label(caption, "", {BODY, false, "title", TextAlign::Left, true});
    return button;
}

} // namespace

BasePopup* PersonalPopup::Build(Node& holder) {
    PopupFrame frame;
    PersonalPopup& popup = MakePopupRoot<PersonalPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {DIALOG_WIDTH, FIRST_HEIGHT});
    Node& content = *frame.content;
    Blocks blocks;

    Node& title = content.AddChild("titleText");
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    blocks.title = popup.titleText;
    Node& version = content.AddChild("versionText");
    popup.versionText = &UiBuild::Label(version, "", {CAPTION, false, "descr", TextAlign::Center, false});
    blocks.version = popup.versionText;

    popup.buttonPrivacy = &LinkRow(content, "buttonPrivacy", popup.privacyText, blocks);
    popup.buttonTerms = &LinkRow(content, "buttonTerms", popup.termsText, blocks);
    popup.buttonPrivacySettings = &LinkRow(content, "buttonPrivacySettings", popup.privacySettingsText, blocks);
    popup.buttonOurGames = &LinkRow(content, "buttonOurGames", popup.ourGamesText, blocks);
    popup.buttonGooglePlay = &LinkRow(content, "buttonGooglePlay", popup.googlePlayText, blocks);

    Node& saveExit = UiBuild::Row(content, "buttonSaveExit", 0, BUTTON_HEIGHT, 0);
    UiBuild::Pill savePill = UiBuild::PillButton(saveExit, "", "secondary", "title");
    popup.buttonSaveExit = &savePill.button;
    popup.saveExitText = &savePill.caption;
    blocks.saveExit = &saveExit;
    Node& close = UiBuild::Row(content, "buttonClose", 0, BUTTON_HEIGHT, 0);
    popup.buttonClose = &UiBuild::PillButton(close, "button_ok").button;
    blocks.close = &close;
    frame.panel->Add<CardFit>(
        [blocks](CardFit& fit) { fit.arrange = [blocks](float width, float) { return blocks.Arrange(width); }; });
    return &popup;
}

} // namespace korvel
