// The rating dialog's layout: a row of stars over the title and the message, rate now
// over no, and a close control in the card's corner.

#include "platform/Button.h"
#include "platform/Text.h"
#include "rating/RateMePopup.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = DIALOG_WIDTH;
constexpr int STARS = 5;
constexpr float STAR = 72, STARS_HEIGHT = 96;
constexpr float TITLE = 80, MESSAGE = 208;
// Each top is the previous top plus that block's height and a gap, so the title starts at 96 +
// GROUP, the message at 176 + GROUP + RELATED and the buttons at 384 + 2 * GROUP + RELATED.
constexpr float TITLE_TOP = STARS_HEIGHT + GROUP;
constexpr float MESSAGE_TOP = TITLE_TOP + TITLE + RELATED;
constexpr float BUTTONS_TOP = MESSAGE_TOP + MESSAGE + GROUP;
// BUTTONS_TOP already holds everything above the buttons, so only the two buttons, the gap between
// them and the margins are added. A new row must enter this chain, or the card will not grow with
// it.
constexpr float HEIGHT = 2 * MARGIN + BUTTONS_TOP + 2 * BUTTON_HEIGHT + RELATED;
constexpr float CLOSE_INSET = 8;
} // namespace

BasePopup* RateMePopup::Build(Node& holder) {
    PopupFrame frame;
    RateMePopup& popup = MakePopupRoot<RateMePopup>(holder, frame);
    // The backdrop's tap is this dialog's cancel, counted like the other ways out.
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT}, false);
    Node& content = *frame.content;

    // Five stars with four gaps: 5 * 72 + 4 * RELATED, which is exactly where the last star ends
    // in the loop below.
    const float starsWidth = STARS * STAR + (STARS - 1) * RELATED;
    Node& stars = UiBuild::PlaceCentred(content, "stars", 0, starsWidth, STARS_HEIGHT);
    for (int i = 0; i < STARS; ++i) {
        // The node is taller than a star, so each sits (96 - 72) / 2 = 12 from its top.
        Node& star = UiBuild::Place(stars, "star" + std::to_string(i), i * (STAR + RELATED),
                                    (STARS_HEIGHT - STAR) / 2, STAR, STAR);
        UiBuild::Icon(star, "art/star.svg", "general");
    }

    Node& title = UiBuild::Row(content, "title", TITLE_TOP, TITLE, 0);
    popup.title =
        &UiBuild::Label(title, "dialog_rate_title", {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    Node& message = UiBuild::Row(content, "descr", MESSAGE_TOP, MESSAGE, 0);
    popup.descr = &UiBuild::Label(message, "dialog_rate_message", {BODY, false, "descr"});

    Node& yes = UiBuild::Row(content, "buttonYes", BUTTONS_TOP, BUTTON_HEIGHT, 0);
    UiBuild::Pill yesPill = UiBuild::PillButton(yes, "dialog_rate_button_rate");
    popup.buttonYes = &yesPill.button;
    popup.yesRateItText = &yesPill.caption;
    Node& no = UiBuild::Row(content, "buttonNo", BUTTONS_TOP + BUTTON_HEIGHT + RELATED, BUTTON_HEIGHT, 0);
    UiBuild::Pill noPill = UiBuild::PillButton(no, "button_no", "secondary", "title");
    popup.buttonNo = &noPill.button;
    popup.noText = &noPill.caption;

    // Placed on the panel, not in the content column, so it takes no part in the height sum.
    Node& close = UiBuild::PlaceRight(*frame.panel, "buttonClose", CLOSE_INSET, CLOSE_INSET, TOUCH_TARGET,
                                      TOUCH_TARGET);
    popup.buttonClose = &UiBuild::IconButton(close, "art/close.svg", ICON * 0.75f);

    // Must come after the button pointers are set: Bind skips a null one, and that button would do
    // nothing.
    popup.Bind();
    return &popup;
}

} // namespace korvel
