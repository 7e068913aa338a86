// The update dialog's layout: an icon in a round badge, the title and the message, update
// over later.

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rating/UpdateAlertPopup.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = DIALOG_WIDTH;
constexpr float BADGE = 144, TITLE = 80, MESSAGE = 208;
// The tops add up downwards: the title at 144 + GROUP, the message at 224 + GROUP + RELATED, the
// buttons at 432 + 2 * GROUP + RELATED.
constexpr float TITLE_TOP = BADGE + GROUP;
constexpr float MESSAGE_TOP = TITLE_TOP + TITLE + RELATED;
constexpr float BUTTONS_TOP = MESSAGE_TOP + MESSAGE + GROUP;
// Adds the two buttons, the gap between them and both margins to the tops above; a block added to
// the column must be counted there too.
constexpr float HEIGHT = 2 * MARGIN + BUTTONS_TOP + 2 * BUTTON_HEIGHT + RELATED;
} // namespace

BasePopup* UpdateAlertPopup::Build(Node& holder) {
    PopupFrame frame;
    UpdateAlertPopup& popup = MakePopupRoot<UpdateAlertPopup>(holder, frame);
    // Nothing is subscribed to the backdrop afterwards, unlike in the rating dialog, so a tap
    // beside the card gives no answer.
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT}, false);
    Node& content = *frame.content;

    Node& badge = UiBuild::PlaceCentred(content, "badge", 0, BADGE, BADGE);
    // A corner radius of half the side, 72 of 144, turns the square into a circle.
    UiBuild::Panel(badge, "general", BADGE / 2);
    // Decoration only, so it takes no taps. It needs the Image that Panel puts on the node, so it
    // must stay after that call.
    badge.Get<Image>()->raycastTarget = false;
    Node& icon = badge.AddChild("icon");
    icon.sizeDelta = {ICON, ICON};
    UiBuild::Icon(icon, "art/update.svg", "buttonText");

    Node& title = UiBuild::Row(content, "titleText", TITLE_TOP, TITLE, 0);
    popup.titleText = &UiBuild::Label(title, "dialog_update_title",
                                      {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    Node& body = UiBuild::Row(content, "bodyText", MESSAGE_TOP, MESSAGE, 0);
    popup.bodyText = &UiBuild::Label(body, "dialog_update_body", {BODY, false, "descr"});

    Node& update = UiBuild::Row(content, "buttonUpdate", BUTTONS_TOP, BUTTON_HEIGHT, 0);
    UiBuild::Pill updatePill = UiBuild::PillButton(update, "button_update");
    popup.buttonUpdate = &updatePill.button;
    popup.updateText = &updatePill.caption;
    Node& later =
        UiBuild::Row(content, "buttonLater", BUTTONS_TOP + BUTTON_HEIGHT + RELATED, BUTTON_HEIGHT, 0);
    UiBuild::Pill laterPill = UiBuild::PillButton(later, "button_later", "secondary", "title");
    popup.buttonLater = &laterPill.button;
    popup.laterText = &laterPill.caption;

    // Subscribed without null tests, as both pointers were assigned just above; moving these lines
    // up would break that.
    popup.buttonUpdate->onClick.Subscribe([&popup] { popup.OnClickUpdate(); });
    popup.buttonLater->onClick.Subscribe([&popup] { popup.OnClickLater(); });
    return &popup;
}

} // namespace korvel
