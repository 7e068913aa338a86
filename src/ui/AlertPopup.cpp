/*
 * Builds a dialog with one message and one OK button. Build creates the elements and wires the
 * button, then Setup fills in the message and the action for that use; a click runs the action and
 * closes the dialog.
 */
#include "ui/AlertPopup.h"

#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

namespace {
constexpr float WIDTH = UiStyle::DIALOG_WIDTH, HEIGHT = 560;
}

BasePopup* AlertPopup::Build(Node& holder) {
    PopupFrame frame;
    AlertPopup& popup = MakePopupRoot<AlertPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    // The height leaves one GROUP of space between the message and the button row, which starts at
    // HEIGHT - 2 * MARGIN - BUTTON_HEIGHT.
    Node& description =
        UiBuild::Row(*frame.content, "descriptionText", 0,
                     HEIGHT - 2 * UiStyle::MARGIN - UiStyle::BUTTON_HEIGHT - UiStyle::GROUP, 0);
    popup.descriptionText = &UiBuild::Label(description, "", {UiStyle::BODY, false, "title"});

    Node& ok = UiBuild::Row(*frame.content, "buttonClick",
                            HEIGHT - 2 * UiStyle::MARGIN - UiStyle::BUTTON_HEIGHT, UiStyle::BUTTON_HEIGHT, 0);
    UiBuild::Pill okPill = UiBuild::PillButton(ok, "button_ok");
    popup.buttonClick = &okPill.button;
    popup.okText = &okPill.caption;
    popup.buttonClick->onClick.Subscribe([&popup] { popup.OnClickOk(); });
    return &popup;
}

void AlertPopup::Setup(const std::string& descriptionKey, std::function<void()> clickCallback) {
    if (descriptionText) Loc::GetLocStringAsync(descriptionText, descriptionKey);
    onClick = std::move(clickCallback);
}

void AlertPopup::OnClickOk() {
    GameLog::Print(GameLog::UI(), "Button", "OK");
    SoundPlayer::PlayUIClick();
    // Runs before CloseDialog, so the action starts while the popup is still open; an empty
    // callback just closes it.
    if (onClick) onClick();
    CloseDialog(false);
}

} // namespace korvel
