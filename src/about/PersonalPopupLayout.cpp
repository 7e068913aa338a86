// The about dialog's layout: the title and the version line, one row per link (privacy
// policy, terms, privacy settings, the maker's games, the sign-in), then save and exit and
// OK, on the shared dialog frame.

#include "about/PersonalPopup.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ChangeThemeButtonSub.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE = 80;
constexpr float VERSION_LINE = 48;
constexpr float ROW = TOUCH_TARGET;
constexpr int ROWS = 5;
constexpr float HEIGHT = 2 * MARGIN + TITLE + RELATED + VERSION_LINE + GROUP + ROWS * ROW + GROUP +
                         2 * BUTTON_HEIGHT + RELATED;

// A link row: tinted while pressed, its caption on the left and a chevron at its end.
Button& LinkRow(Node& content, const std::string& name, float y, Text*& label) {
    Node& row = UiBuild::Row(content, name, y, ROW, 0);
    Image& hit = row.Add<Image>();
    hit.shape = ImageShape::RoundedRect;
    hit.cornerRadius = RELATED;
    Button& button = row.Add<Button>();
    button.colorTint = true;
    row.Add<ChangeThemeButtonSub>([&](ChangeThemeButtonSub& c) {
        c.graphics = {ThemeTarget(button)};
        c.id = "tab";
    });
    Node& caption = UiBuild::Inset(row, "label", RELATED, ICON + RELATED, 0, ROW);
    label = &UiBuild::Label(caption, "", {BODY, false, "title", TextAlign::Left, true});
    Node& chevron = UiBuild::PlaceRight(row, "chevron", 0, (ROW - ICON) / 2, ICON, ICON);
    UiBuild::Icon(chevron, "art/chevron.svg", "descr");
    return button;
}

void Separator(Node& content, float y) {
    Node& line = UiBuild::Inset(content, "separator", RELATED, 0, y - 1, 2);
    UiBuild::Panel(line, "separator", 0);
    line.Get<Image>()->raycastTarget = false;
}

} // namespace

BasePopup* PersonalPopup::Build(Node& holder) {
    PopupFrame frame;
    PersonalPopup& popup = MakePopupRoot<PersonalPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    Node& content = *frame.content;

    Node& title = UiBuild::Row(content, "titleText", 0, TITLE, 0);
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    Node& version = UiBuild::Row(content, "versionText", TITLE + RELATED, VERSION_LINE, 0);
    popup.versionText = &UiBuild::Label(version, "", {CAPTION, false, "descr", TextAlign::Center, false});

    float y = TITLE + RELATED + VERSION_LINE + GROUP;
    popup.buttonPrivacy = &LinkRow(content, "buttonPrivacy", y, popup.privacyText);
    y += ROW;
    Separator(content, y);
    popup.buttonTerms = &LinkRow(content, "buttonTerms", y, popup.termsText);
    y += ROW;
    Separator(content, y);
    popup.buttonPrivacySettings = &LinkRow(content, "buttonPrivacySettings", y, popup.privacySettingsText);
    y += ROW;
    Separator(content, y);
    popup.buttonOurGames = &LinkRow(content, "buttonOurGames", y, popup.ourGamesText);
    y += ROW;
    Separator(content, y);
    popup.buttonGooglePlay = &LinkRow(content, "buttonGooglePlay", y, popup.googlePlayText);
    y += ROW + GROUP;

    Node& saveExit = UiBuild::Row(content, "buttonSaveExit", y, BUTTON_HEIGHT, 0);
    UiBuild::Pill savePill = UiBuild::PillButton(saveExit, "", "secondary", "title");
    popup.buttonSaveExit = &savePill.button;
    popup.saveExitText = &savePill.caption;
    Node& close = UiBuild::Row(content, "buttonClose", y + BUTTON_HEIGHT + RELATED, BUTTON_HEIGHT, 0);
    popup.buttonClose = &UiBuild::PillButton(close, "button_ok").button;
    return &popup;
}

} // namespace korvel
