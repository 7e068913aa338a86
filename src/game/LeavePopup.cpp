#include "game/LeavePopup.h"

#include "core/DataController.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "services/SoundPlayer.h"
#include "telemetry/GameLog.h"
#include "ui/Popup.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE_HEIGHT = 160;
constexpr float HEIGHT = 2 * MARGIN + TITLE_HEIGHT + GROUP + 2 * BUTTON_HEIGHT + RELATED;
} // namespace

BasePopup* LeavePopup::Build(Node& holder) {
    PopupFrame frame;
    LeavePopup& popup = MakePopupRoot<LeavePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    float inner = WIDTH - 2 * MARGIN;

    Node& title = UiBuild::Place(*frame.content, "titleText", 0, 0, inner, TITLE_HEIGHT);
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title"});

    // Continue is the safe choice and the prominent one; quit sits under it.
    float y = TITLE_HEIGHT + GROUP;
    Node& resume = UiBuild::Place(*frame.content, "buttonContinue", 0, y, inner, BUTTON_HEIGHT);
    popup.buttonContinue = &UiBuild::PillButton(resume, "button_continue");
    popup.continueText = resume.FindChild("caption")->Get<Text>();
    Node& quit =
        UiBuild::Place(*frame.content, "buttonQuit", 0, y + BUTTON_HEIGHT + RELATED, inner, BUTTON_HEIGHT);
    popup.buttonQuit = &UiBuild::PillButton(quit, "button_quit_game", "secondary", "title");
    popup.quitText = quit.FindChild("caption")->Get<Text>();

    popup.buttonContinue->onClick.Subscribe([&popup] { popup.OnClickContinue(); });
    popup.buttonQuit->onClick.Subscribe([&popup] { popup.OnClickQuit(); });
    return &popup;
}

void LeavePopup::Start() {
    BasePopup::Start();
    // The banner advert is hidden under a dialog; the advertising driver is not part of
    // the app yet, so there is no banner to hide.
}

void LeavePopup::SetTitle(const char* key) {
    if (titleText) Loc::GetLocStringAsync(titleText, key);
}

void LeavePopup::SetupAsQuitLevel(std::function<void()> onQuit, std::function<void()> onContinue) {
    SetTitle("dialog_leave_title_0");
    onQuitCallback = std::move(onQuit);
    onContinueCallback = std::move(onContinue);
}

void LeavePopup::SetupAsQuitGame(std::function<void()> onQuit, std::function<void()> onContinue) {
    SetTitle("dialog_leave_title_1");
    onQuitCallback = std::move(onQuit);
    onContinueCallback = std::move(onContinue);
}

void LeavePopup::OnClickContinue() {
    if (IsClosing()) return;
    SoundPlayer::PlayUIClick();
    if (onContinueCallback) onContinueCallback();
    CloseDialog(false);
}

void LeavePopup::OnClickQuit() {
    if (IsClosing()) return;
    SoundPlayer::PlayUIClick();
    if (onQuitCallback) onQuitCallback();
}

void LeavePopup::Show() {
    Popup::OpenByType<LeavePopup>([](LeavePopup& popup) {
        // Whatever the player does next, what they have is on disk first.
        popup.onOpen.Subscribe(Owner(popup), [] {
            if (DataController* data = DataController::Instance()) data->SaveData();
        });
        popup.SetupAsQuitGame(
            [] {
                GameLog::Print(GameLog::GAME(), "Button", "Quit");
                if (Engine* engine = Engine::Current()) engine->Quit();
            },
            [] { GameLog::Print(GameLog::GAME(), "Button", "Continue"); });
    });
}

} // namespace korvel
