// The other-games dialog's layout: the title, the grid of game cells in a viewport that
// scrolls when the games are more than the screen holds, and the close button, on the
// shared dialog frame. The grid's cells are sized when the dialog starts.

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "promotion/OurGameCell.h"
#include "promotion/OurGamesPopup.h"
#include "sound/SoundPlayer.h"
#include "ui/GameScene.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float TITLE = 88;
} // namespace

float OurGamesPopup::Chrome() {
    return 2 * MARGIN + TITLE + GROUP + GROUP + BUTTON_HEIGHT;
}

BasePopup* OurGamesPopup::Build(Node& holder) {
    PopupFrame frame;
    OurGamesPopup& popup = MakePopupRoot<OurGamesPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {DIALOG_WIDTH, Chrome()});
    popup.panel = *frame.panel;
    // The page behind zooms in while the dialog is up.
    popup.onOpening.Subscribe([] { GameScene::AnimatePageRouteIn(PAGE_ZOOM); });
    popup.onClosing.Subscribe([] { GameScene::AnimatePageRouteOut(); });
    Node& content = *frame.content;

    Node& title = UiBuild::Row(content, "ourGamesText", 0, TITLE, 0);
    popup.ourGamesText = &UiBuild::Label(title, "label_our_games", {DIALOG_TITLE, true, "title"});
    popup.ourGamesText->bestFit = true;
    popup.ourGamesText->bestFitMax = DIALOG_TITLE;
    popup.ourGamesText->bestFitMin = DIALOG_TITLE * BEST_FIT_FLOOR;

    // The grid runs 32 from the card's edges: a little wider than the content.
    const float outset = MARGIN - SPACING;
    Node& view = UiBuild::Inset(content, "scroll", -outset, -outset, TITLE + GROUP, 0);
    view.Add<Image>().color = Color::Clear(); // takes the drags
    Node& grid = UiBuild::Row(view, "holder", 0, 0, 0);
    view.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = grid;
        s.horizontal = false;
        s.vertical = true;
        s.movementType = ScrollRect::MovementType::Clamped;
    });
    popup.scroll = view;
    popup.holder = grid;
    popup.cellTemplate = [](Node& parent) -> OurGameCell& { return OurGameCell::Build(parent); };

    Node& close = content.AddChild("buttonClose");
    close.anchorMin = {0, 0};
    close.anchorMax = {1, 0};
    close.pivot = {0.5f, 0};
    close.sizeDelta = {0, BUTTON_HEIGHT};
    popup.buttonClose = &UiBuild::PillButton(close, "button_ok").button;
    popup.buttonClose->onClick.Subscribe([&popup] {
        if (popup.IsClosing()) return;
        SoundPlayer::PlayUIClick();
        popup.CloseDialog(false);
    });
    return &popup;
}

} // namespace korvel
