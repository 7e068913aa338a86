// The consent dialog's layout: the title over two pages in the same place, the welcome page
// (the message with its links, Accept) and the details page (the longer message, Back), on
// the shared dialog frame. The card fits its content: both pages take the height of the
// longer message, so the card keeps its size when the page changes and the button its
// place. The backdrop takes taps without acting on them.

#include <algorithm>

#include "consent/GdprPopup.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/TextLinks.h"
#include "save/PlatformUtils.h"
#include "ui/CardFit.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

// The card's height before its texts arrive; the first layout pass replaces it.
constexpr float FIRST_HEIGHT = 2 * MARGIN + DIALOG_TITLE + GROUP + BUTTON_HEIGHT;

// A page's message: top-aligned rich text whose links report their identifier.
Text& Message(Node& page, const std::string& name, std::function<void(const std::string&)> onLink) {
    Node& node = page.AddChild(name);
    Text& text = UiBuild::Label(node, "", {BODY, false, "title", TextAlign::Left, true});
    text.verticalAlignment = TextVerticalAlign::Top;
    text.richText = true;
    text.lineSpacing = 1.15f;
    node.Add<TextLinks>().onLinkClick.Subscribe(std::move(onLink));
    return text;
}

bool OnTablet() {
    Engine* engine = Engine::Current();
    return engine && PlatformUtils::IsTabletSimple(engine->GetDevice().ScreenWidth(), engine->GetDevice().ScreenHeight());
}

} // namespace

float GdprPopup::BlockWidth(float cardWidth, float contentWidth, bool tablet) {
    return tablet ? std::min(contentWidth, cardWidth * TABLET_SHARE) : contentWidth;
}

float GdprPopup::Arrange(float width, float room, bool tablet) {
    if (!welcomeText || !descriptionWelcomeText || !descriptionOptionsText || !welcome || !options) return 0;
    const float block = BlockWidth(width + 2 * MARGIN, width, tablet);
    // The title spans the card whatever the shape, so a heading stays one line where it can.
    const float titleHeight = CardFit::TextHeight(*welcomeText, width);
    const float fixed = titleHeight + 2 * GROUP + BUTTON_HEIGHT;
    float message = std::max(CardFit::TextHeight(*descriptionWelcomeText, block),
                             CardFit::TextHeight(*descriptionOptionsText, block));
    // Too tall for the screen (a long translation on a short one): the message shrinks.
    message *= CardFit::Share(message, std::max(0.0f, room - fixed));
    CardFit::Place(welcomeText->GetNode(), 0, width, titleHeight);
    const float pageHeight = message + GROUP + BUTTON_HEIGHT;
    for (Node* page : {welcome, options})
        CardFit::Place(*page, titleHeight + GROUP, width, pageHeight);
    CardFit::Place(descriptionWelcomeText->GetNode(), 0, block, message);
    CardFit::Place(descriptionOptionsText->GetNode(), 0, block, message);
    if (buttonAccept) CardFit::Place(buttonAccept->GetNode(), message + GROUP, block, BUTTON_HEIGHT);
    if (buttonClose) CardFit::Place(buttonClose->GetNode(), message + GROUP, block, BUTTON_HEIGHT);
    return titleHeight + GROUP + pageHeight;
}

BasePopup* GdprPopup::Build(Node& holder) {
    PopupFrame frame;
    GdprPopup& popup = MakePopupRoot<GdprPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {DIALOG_WIDTH, FIRST_HEIGHT}, false);
    // The backdrop dialog under it blurs and shades the screen once; this one adds neither.
    if (Node* still = popup.staticBluredScreen.Get()) still->SetActive(false);
    popup.staticBluredScreen = {};
    popup.settings.fadeColorTo = popup.settings.fadeColorFrom;
    Node& content = *frame.content;

    Node& title = content.AddChild("welcomeText");
    popup.welcomeText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title", TextAlign::Center, true});

    Node& welcome = content.AddChild("welcome");
    popup.welcome = &welcome;
    popup.descriptionWelcomeText = &Message(welcome, "descriptionWelcomeText",
                                            [&popup](const std::string& id) { popup.OnClickLink(id, "Main"); });
    Node& accept = welcome.AddChild("buttonAccept");
    UiBuild::Pill acceptPill = UiBuild::PillButton(accept, "");
    popup.buttonAccept = &acceptPill.button;
    popup.acceptText = &acceptPill.caption;

    Node& options = content.AddChild("options");
    popup.options = &options;
    popup.descriptionOptionsText = &Message(options, "descriptionOptionsText",
                                            [&popup](const std::string& id) { popup.OnClickLink(id, "Options"); });
    Node& close = options.AddChild("buttonClose");
    UiBuild::Pill closePill = UiBuild::PillButton(close, "", "secondary", "title");
    popup.buttonClose = &closePill.button;
    popup.closeText = &closePill.caption;
    options.SetActive(false);

    popup.elements = {&popup.descriptionWelcomeText->GetNode(), &accept,
                      &popup.descriptionOptionsText->GetNode(), &close};
    const bool tablet = OnTablet();
    frame.panel->Add<CardFit>([&popup, tablet](CardFit& fit) {
        fit.arrange = [&popup, tablet](float width, float room) { return popup.Arrange(width, room, tablet); };
    });

    popup.buttonAccept->onClick.Subscribe([&popup] { popup.OnClickAccept(); });
    popup.buttonClose->onClick.Subscribe([&popup] { popup.OnClickClose(); });
    return &popup;
}

} // namespace korvel
