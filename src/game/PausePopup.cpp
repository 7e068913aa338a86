/*
 * Lays out the pause dialog and turns its buttons, the back key and a cancel into the opener's two
 * actions. Build creates and wires the controls; Setup then fills in the figures and stores the
 * actions, which are looked up only when needed. Restart takes two presses, remembered in
 * askingRestart, which is not turned off again, so the question stands for the rest of the
 * dialog's life.
 */
#include "game/PausePopup.h"

#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE_HEIGHT = 88;
constexpr float GAME_HEIGHT = 64;
constexpr float FIGURES_TOP = TITLE_HEIGHT + GAME_HEIGHT + GROUP;
// Worked out by a call, and the two values below build on it, so these three must stay in this
// order.
const float FIGURES_HEIGHT = UiBuild::CaptionedFigureHeight(FIGURE);
const float BUTTONS_TOP = FIGURES_TOP + FIGURES_HEIGHT + GROUP + RELATED;
// BUTTONS_TOP already holds the title, the game's name, the figures and their gaps, so only the
// buttons, the gap between them and the margins are added.
const float HEIGHT = 2 * MARGIN + BUTTONS_TOP + 2 * BUTTON_HEIGHT + RELATED;

// A caption over a big figure, in one column of the row.
Text& Figure(Node& row, const std::string& name, const std::string& captionKey) {
    UiBuild::Figure figure =
        UiBuild::CaptionedFigure(UiBuild::Column(row, name + "Group"), captionKey, FIGURE);
    // For timerText the column is timerTextGroup, the number timerText and the caption
    // timerTextCaption, so each node has its own name.
    figure.value.GetNode().name = name;
    figure.caption.GetNode().name = name + "Caption";
    return figure.value;
}
} // namespace

BasePopup* PausePopup::Build(Node& holder) {
    PopupFrame frame;
    PausePopup& popup = MakePopupRoot<PausePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    Node& content = *frame.content;

    Node& title = UiBuild::Row(content, "titleText", 0, TITLE_HEIGHT, 0);
    popup.titleText = &UiBuild::Label(title, "pausepopup.pause", {DIALOG_TITLE, true, "title"});
    Node& game = UiBuild::Row(content, "gameText", TITLE_HEIGHT, GAME_HEIGHT, 0);
    // Blank until SetGameType runs; Setup alone does not fill it.
    popup.gameText = &UiBuild::Label(game, "", {BODY, false, "descr"});

    Node& figures = UiBuild::Columns(content, "figures", FIGURES_TOP, FIGURES_HEIGHT, RELATED);
    popup.timerText = &Figure(figures, "timerText", "pausepopup.time");
    popup.movesText = &Figure(figures, "movesText", "pausepopup.moves");

    Node& resume = UiBuild::Row(content, "buttonResume", BUTTONS_TOP, BUTTON_HEIGHT, 0);
    popup.buttonResume = &UiBuild::PillButton(resume, "pausepopup.resume").button;
    Node& restart =
        UiBuild::Row(content, "buttonRestart", BUTTONS_TOP + BUTTON_HEIGHT + RELATED, BUTTON_HEIGHT, 0);
    popup.buttonRestart = &UiBuild::PillButton(restart, "pausepopup.restart", "secondary", "title").button;

    popup.buttonResume->onClick.Subscribe([&popup] { popup.OnClickResume(); });
    popup.buttonRestart->onClick.Subscribe([&popup] { popup.OnClickRestart(); });
    // A tap beside the card resumes too, like the back key.
    popup.onCancel.Subscribe([&popup] {
        if (popup.onContinue) popup.onContinue();
    });
    return &popup;
}

void PausePopup::Setup(const std::string& timer, const std::string& moves,
                       std::function<void()> continueAction, std::function<void()> restartAction) {
    if (timerText) timerText->text = timer;
    if (movesText) movesText->text = moves;
    onContinue = std::move(continueAction);
    onRestart = std::move(restartAction);
}

void PausePopup::SetupAsDaily(const std::string& timer, const std::string& moves,
                              std::function<void()> continueAction, std::function<void()> restartAction) {
    Setup(timer, moves, std::move(continueAction), std::move(restartAction));
    SetGameType("game_type_daily");
}

void PausePopup::SetGameType(const std::string& gameTypeKey) {
    if (gameText) Loc::GetLocStringAsync(gameText, gameTypeKey);
}

void PausePopup::OnClickResume() {
    if (IsClosing()) return;
    GameLog::Print(GameLog::GAME(), "Button", "Resume");
    SoundPlayer::PlayUIClick();
    if (onContinue) onContinue();
    CloseDialog(false);
}

void PausePopup::OnClickRestart() {
    if (IsClosing()) return;
    // The first press asks: the game's time and moves are thrown away only on the second.
    if (!askingRestart) {
        // Resume and the back key do not look at this flag, so the player can still return to the
        // game after the question.
        askingRestart = true;
        SoundPlayer::PlayUIClick();
        if (titleText) Loc::GetLocStringAsync(titleText, "pausepopup.restart_ask");
        if (gameText) Loc::GetLocStringAsync(gameText, "pausepopup.restart_lost");
        return;
    }
    GameLog::Print(GameLog::GAME(), "Button", "Restart");
    SoundPlayer::PlayUIClick();
    // Runs before the close: the play screen's action clears the flag its close handler reads,
    // which keeps that handler from starting the timer of the game being thrown away.
    if (onRestart) onRestart();
    CloseDialog(false);
}

// removeLast keeps the caller's value; the dialog goes through its own CloseDialog call.
void PausePopup::OnEscape(bool& removeLast) {
    if (IsClosing()) return;
    if (onContinue) onContinue();
    CloseDialog(false);
}

} // namespace korvel
