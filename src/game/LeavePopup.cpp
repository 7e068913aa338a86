/*
 * Builds the leave dialog and routes its two buttons to actions given by the opener. Build lays
 * out the card and wires the buttons but leaves the title blank, so one of the setups must follow
 * to choose the title and store the actions. Show does this itself for quitting the app.
 */
#include "game/LeavePopup.h"

#include "ads/Ads.h"
#include "save/DataController.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/Popup.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE_HEIGHT = 160;
// Sums what Build stacks: the quit row ends at 160 + GROUP + 2 * BUTTON_HEIGHT + RELATED, and the
// two margins make up the rest. A row added there must be added here.
constexpr float HEIGHT = 2 * MARGIN + TITLE_HEIGHT + GROUP + 2 * BUTTON_HEIGHT + RELATED;
} // namespace

BasePopup* LeavePopup::Build(Node& holder) {
    PopupFrame frame;
    LeavePopup& popup = MakePopupRoot<LeavePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});

    Node& title = UiBuild::Row(*frame.content, "titleText", 0, TITLE_HEIGHT, 0);
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title"});

    // Continue is the safe choice and the prominent one; quit sits under it.
    float y = TITLE_HEIGHT + GROUP;
    Node& resume = UiBuild::Row(*frame.content, "buttonContinue", y, BUTTON_HEIGHT, 0);
    UiBuild::Pill resumePill = UiBuild::PillButton(resume, "button_continue");
    popup.buttonContinue = &resumePill.button;
    popup.continueText = &resumePill.caption;
    Node& quit = UiBuild::Row(*frame.content, "buttonQuit", y + BUTTON_HEIGHT + RELATED, BUTTON_HEIGHT, 0);
    UiBuild::Pill quitPill = UiBuild::PillButton(quit, "button_quit_game", "secondary", "title");
    popup.buttonQuit = &quitPill.button;
    popup.quitText = &quitPill.caption;

    // The stored actions are looked up at the press, not here, so the setup may follow Build.
    popup.buttonContinue->onClick.Subscribe([&popup] { popup.OnClickContinue(); });
    popup.buttonQuit->onClick.Subscribe([&popup] { popup.OnClickQuit(); });
    return &popup;
}

void LeavePopup::Start() {
    BasePopup::Start();
    // The banner advert is hidden under a dialog.
    Ads::HideBanner();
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
    // May be empty, as it is for the play screen, whose game resumes from the dialog's close event
    // instead.
    if (onContinueCallback) onContinueCallback();
    CloseDialog(false);
}

void LeavePopup::OnClickQuit() {
    if (IsClosing()) return;
    SoundPlayer::PlayUIClick();
    // The dialog stays open, so IsClosing does not stop a second press and this action can run
    // again; the play screen's action checks its own quitting flag for that.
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
