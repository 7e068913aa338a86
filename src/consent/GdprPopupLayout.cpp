// The consent dialog's layout: the title over two pages of one size, the welcome page (the
// message with its links, Accept) and the details page (the longer message, Back), on the
// shared dialog frame. The backdrop takes taps without acting on them.

#include "consent/GdprPopup.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/TextLinks.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE = 152; // room for a title of two lines
constexpr float PAGE = 880;
constexpr float MESSAGE = PAGE - GROUP - BUTTON_HEIGHT;
constexpr float HEIGHT = 2 * MARGIN + TITLE + GROUP + PAGE;

// A page's message: rich text whose links report their identifier.
Text& Message(Node& page, const std::string& name, std::function<void(const std::string&)> onLink) {
    Node& node = UiBuild::Row(page, name, 0, MESSAGE, 0);
    Text& text = UiBuild::Label(node, "", {BODY, false, "title", TextAlign::Left, true});
    text.richText = true;
    text.lineSpacing = 1.15f;
    node.Add<TextLinks>().onLinkClick.Subscribe(std::move(onLink));
    return text;
}

} // namespace

BasePopup* GdprPopup::Build(Node& holder) {
    PopupFrame frame;
    GdprPopup& popup = MakePopupRoot<GdprPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT}, false);
    // The backdrop dialog under it blurs and shades the screen once; this one adds neither.
    if (Node* still = popup.staticBluredScreen.Get()) still->SetActive(false);
    popup.staticBluredScreen = {};
    popup.settings.fadeColorTo = popup.settings.fadeColorFrom;
    Node& content = *frame.content;

    Node& title = UiBuild::Row(content, "welcomeText", 0, TITLE, 0);
    popup.welcomeText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title", TextAlign::Center, true});

    Node& welcome = UiBuild::Row(content, "welcome", TITLE + GROUP, PAGE, 0);
    popup.welcome = &welcome;
    popup.descriptionWelcomeText = &Message(welcome, "descriptionWelcomeText",
                                            [&popup](const std::string& id) { popup.OnClickLink(id, "Main"); });
    Node& accept = UiBuild::Row(welcome, "buttonAccept", PAGE - BUTTON_HEIGHT, BUTTON_HEIGHT, 0);
    UiBuild::Pill acceptPill = UiBuild::PillButton(accept, "");
    popup.buttonAccept = &acceptPill.button;
    popup.acceptText = &acceptPill.caption;

    Node& options = UiBuild::Row(content, "options", TITLE + GROUP, PAGE, 0);
    popup.options = &options;
    popup.descriptionOptionsText = &Message(options, "descriptionOptionsText",
                                            [&popup](const std::string& id) { popup.OnClickLink(id, "Options"); });
    Node& close = UiBuild::Row(options, "buttonClose", PAGE - BUTTON_HEIGHT, BUTTON_HEIGHT, 0);
    UiBuild::Pill closePill = UiBuild::PillButton(close, "", "secondary", "title");
    popup.buttonClose = &closePill.button;
    popup.closeText = &closePill.caption;
    options.SetActive(false);

    popup.buttonAccept->onClick.Subscribe([&popup] { popup.OnClickAccept(); });
    popup.buttonClose->onClick.Subscribe([&popup] { popup.OnClickClose(); });
    return &popup;
}

} // namespace korvel
