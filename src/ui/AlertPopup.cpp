#include "ui/AlertPopup.h"

#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "services/SoundPlayer.h"
#include "telemetry/GameLog.h"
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
    float inner = WIDTH - 2 * UiStyle::MARGIN;

    Node& description =
        UiBuild::Place(*frame.content, "descriptionText", 0, 0, inner,
                       HEIGHT - 2 * UiStyle::MARGIN - UiStyle::BUTTON_HEIGHT - UiStyle::GROUP);
    popup.descriptionText = &UiBuild::Label(description, "", {UiStyle::BODY, false, "title"});

    Node& ok =
        UiBuild::Place(*frame.content, "buttonClick", 0,
                       HEIGHT - 2 * UiStyle::MARGIN - UiStyle::BUTTON_HEIGHT, inner, UiStyle::BUTTON_HEIGHT);
    popup.buttonClick = &UiBuild::PillButton(ok, "button_ok");
    popup.okText = ok.FindChild("caption")->Get<Text>();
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
    if (onClick) onClick();
    CloseDialog(false);
}

} // namespace korvel
