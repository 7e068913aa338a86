#include "game/PausePopup.h"

#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "services/SoundPlayer.h"
#include "telemetry/GameLog.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE_HEIGHT = 88;
constexpr float GAME_HEIGHT = 64;
constexpr float FIGURE_CAPTION = 48;
constexpr float FIGURE = 112;
constexpr float FIGURES_TOP = TITLE_HEIGHT + GAME_HEIGHT + GROUP;
constexpr float BUTTONS_TOP = FIGURES_TOP + FIGURE_CAPTION + FIGURE + GROUP + RELATED;
constexpr float HEIGHT = 2 * MARGIN + BUTTONS_TOP + 2 * BUTTON_HEIGHT + RELATED;

// A caption over a big figure, in one half of the card.
Text& Figure(Node& content, const std::string& name, const std::string& captionKey, float x, float width) {
    Node& caption = UiBuild::Place(content, name + "Caption", x, FIGURES_TOP, width, FIGURE_CAPTION);
    UiBuild::Label(caption, captionKey, {CAPTION, false, "descr"});
    Node& value = UiBuild::Place(content, name, x, FIGURES_TOP + FIGURE_CAPTION, width, FIGURE);
    return UiBuild::Label(value, "", {80, true, "title", TextAlign::Center, false});
}
} // namespace

BasePopup* PausePopup::Build(Node& holder) {
    PopupFrame frame;
    PausePopup& popup = MakePopupRoot<PausePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    float inner = WIDTH - 2 * MARGIN;
    Node& content = *frame.content;

    Node& title = UiBuild::Place(content, "titleText", 0, 0, inner, TITLE_HEIGHT);
    popup.titleText = &UiBuild::Label(title, "pausepopup.pause", {DIALOG_TITLE, true, "title"});
    Node& game = UiBuild::Place(content, "gameText", 0, TITLE_HEIGHT, inner, GAME_HEIGHT);
    popup.gameText = &UiBuild::Label(game, "", {BODY, false, "descr"});

    float half = (inner - RELATED) / 2;
    popup.timerText = &Figure(content, "timerText", "pausepopup.time", 0, half);
    popup.movesText = &Figure(content, "movesText", "pausepopup.moves", half + RELATED, half);

    Node& resume = UiBuild::Place(content, "buttonResume", 0, BUTTONS_TOP, inner, BUTTON_HEIGHT);
    popup.buttonResume = &UiBuild::PillButton(resume, "pausepopup.resume");
    Node& restart = UiBuild::Place(content, "buttonRestart", 0, BUTTONS_TOP + BUTTON_HEIGHT + RELATED, inner,
                                   BUTTON_HEIGHT);
    popup.buttonRestart = &UiBuild::PillButton(restart, "pausepopup.restart", "secondary", "title");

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
    GameLog::Print(GameLog::GAME(), "Button", "Restart");
    SoundPlayer::PlayUIClick();
    if (onRestart) onRestart();
    CloseDialog(false);
}

void PausePopup::OnEscape(bool& removeLast) {
    if (IsClosing()) return;
    if (onContinue) onContinue();
    CloseDialog(false);
}

} // namespace korvel
