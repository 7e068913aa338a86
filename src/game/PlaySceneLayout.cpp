// The play screen's page: the sub-page header (back button, the game type as title), the
// time and the move count, the board in the middle and the controls at the bottom.

#include "board/PuzzleController.h"
#include "board/PuzzleControllerLayout.h"
#include "game/HintButton.h"
#include "game/PlaySceneHandler.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "ui/ScreenLayout.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace korvel {

using namespace UiStyle;

namespace {

// Six round controls of the touch target's size. They share the row's width evenly: the same
// space between them as at both ends, up to a wide gap on a tablet (then centred). A tall
// phone's canvas is narrower than 1080, so the spacing is taken from the row as built.
constexpr float CONTROL = UiStyle::TOUCH_TARGET;
constexpr float CONTROL_ICON = 64;
constexpr float CONTROL_GAP_MAX = 72;
constexpr int CONTROLS = 6;
constexpr float HINT_BADGE = 64;
const float FIGURES_HEIGHT = UiBuild::CaptionedFigureHeight(FIGURE);
const float BOARD_TOP = RELATED + FIGURES_HEIGHT + GROUP;
constexpr float BOARD_BOTTOM = MARGIN + CONTROL + GROUP;
// A phone banner's height (50 dp).
constexpr float BANNER_HEIGHT = 150;

// A caption with a big figure under it, in one of the row's columns.
Text& Figure(Node& row, const std::string& name, const std::string& captionKey) {
    UiBuild::Figure figure =
        UiBuild::CaptionedFigure(UiBuild::Column(row, name + "Group"), captionKey, FIGURE);
    figure.value.GetNode().name = name;
    figure.caption.GetNode().name = name + "Caption";
    return figure.value;
}

// A round control with an icon.
Button& Control(Node& row, const std::string& name, const std::string& sprite, Node** iconOut = nullptr) {
    Node& node = row.AddChild(name);
    UiBuild::Prefer(node, CONTROL, CONTROL);
    Button& button = UiBuild::PillButton(node, "", "secondary", "title").button;
    // PillButton rounds by the pill height; a control is a full circle.
    if (Image* image = node.Get<Image>()) image->cornerRadius = CONTROL / 2;
    Node& icon = node.AddChild("icon");
    icon.sizeDelta = {CONTROL_ICON, CONTROL_ICON};
    UiBuild::Icon(icon, sprite, "icon");
    if (iconOut) *iconOut = &icon;
    return button;
}

} // namespace

void PlaySceneHandler::BuildLayout(Node& content) {
    // The header's title is the game type; its back button asks before a started game is left.
    ScreenFrame frame = ScreenLayout::Build(content, "game_type_classic", true, false);
    Node& body = *frame.body;
    buttonBack = frame.buttonBack;
    buttonBack->onClick.Subscribe(Owner(*this), [this] { OnClickBack(); });
    levelText = frame.title;
    buttonPeek = &ScreenLayout::AddHeaderButton(frame, "buttonPeek", "art/eye.svg");
    buttonPeek->onPress.Subscribe(Owner(*this), [this] { Peek(true); });
    buttonPeek->onClick.Subscribe(Owner(*this), [this] { Peek(false); });
    buttonPeek->onExit.Subscribe(Owner(*this), [this] { Peek(false); });

    Node& figures = UiBuild::Columns(body, "figures", RELATED, FIGURES_HEIGHT, GROUP);
    figures.sizeDelta.x = -2 * MARGIN;
    timerText = &Figure(figures, "timerText", "label_time");
    movesText = &Figure(figures, "movesText", "label_stats_moves");
    timerGroup = figures.FindRelative("timerTextGroup");
    timerText->text = "00:00";
    movesText->text = "0";

    // The board takes the largest square between the figures and the controls.
    Node& area = body.AddChild("boardArea");
    area.Stretch();
    area.sizeDelta = {-2 * MARGIN, -(BOARD_TOP + BOARD_BOTTOM)};
    area.anchoredPosition = {0, (BOARD_BOTTOM - BOARD_TOP) / 2};
    boardArea = &area;
    puzzleController = &BuildPuzzleBoard(area, "Board");
    FitBoard();

    Node& controls = UiBuild::Row(body, "controls", 0, CONTROL, 0);
    controls.anchorMin = {0, 0};
    controls.anchorMax = {1, 0};
    controls.pivot = {0.5f, 0};
    controls.anchoredPosition = {0, MARGIN};
    controlsRow = &controls;
    // The banner advert's strip along the bottom, below the controls; off until a banner may show.
    Node& strip = body.AddChild("bannerStrip");
    strip.anchorMin = {0, 0};
    strip.anchorMax = {1, 0};
    strip.pivot = {0.5f, 0};
    strip.sizeDelta = {0, BANNER_HEIGHT};
    strip.SetActive(false);
    bannerStrip = &strip;
    auto& row = controls.Add<HorizontalLayout>();
    row.childAlignment = ChildAlignment::MiddleCenter;
    row.controlChildWidth = row.controlChildHeight = true;
    row.spacing = CONTROL_GAP_MAX;
    // Undo and redo frame the row, each on the side its arrow points to.
    buttonUndo = &Control(controls, "buttonUndo", "art/undo.svg");
    buttonTheme = &Control(controls, "buttonTheme", "art/theme.svg");
    buttonPause = &Control(controls, "buttonPause", "art/pause.svg", &play);
    buttonHint = &Control(controls, "buttonHint", "art/hint.svg");
    buttonSettings = &Control(controls, "buttonSettings", "art/settings.svg");
    buttonRedo = &Control(controls, "buttonRedo", "art/redo.svg");
    BuildHint(*buttonHint);
    // The picture of a paused game; the button shows `play` (the running game's) throughout.
    Node& paused = buttonPause->GetNode().AddChild("pause");
    paused.sizeDelta = {CONTROL_ICON, CONTROL_ICON};
    UiBuild::Icon(paused, "art/play.svg", "icon");
    paused.SetActive(false);
    pause = &paused;
    play->name = "play";

    buttonTheme->onClick.Subscribe(Owner(*this), [this] { OnClickTheme(); });
    buttonPause->onClick.Subscribe(Owner(*this), [this] { OnClickPause(); });
    buttonSettings->onClick.Subscribe(Owner(*this), [this] { OnClickSettings(); });
    buttonUndo->onClick.Subscribe(Owner(*this), [this] { OnClickUndo(); });
    buttonRedo->onClick.Subscribe(Owner(*this), [this] { OnClickRedo(); });
    RefreshUndoButtons();
    ShowTimerFigure();
    FitBoard(); // the controls' spacing, now that the row is there
}

// The hint control: a small badge with the moves left at its top right, and a ring round it
// that turns while the search runs.
void PlaySceneHandler::BuildHint(Button& button) {
    Node& node = button.GetNode();
    Node& ring = node.AddChild("hintProgress");
    ring.Stretch();
    auto& arc = ring.Add<Image>();
    arc.shape = ImageShape::Ring;
    arc.ringThickness = 8;
    arc.fillAmount = 0.3f;
    arc.raycastTarget = false;
    UiBuild::ThemeColor(ring, "general");

    Node& badge = node.AddChild("hintBadge");
    badge.anchorMin = badge.anchorMax = {1, 1};
    badge.sizeDelta = {HINT_BADGE, HINT_BADGE};
    badge.anchoredPosition = {-HINT_BADGE / 4, -HINT_BADGE / 4};
    UiBuild::Panel(badge, "general", HINT_BADGE / 2);
    Node& label = badge.AddChild("hintMovesText");
    label.Stretch();
    Text& moves = UiBuild::Label(label, "", {UiStyle::SMALLEST, true, "background"});
    moves.bestFit = true;
    moves.bestFitMin = UiStyle::SMALLEST * UiStyle::BEST_FIT_FLOOR;
    moves.bestFitMax = UiStyle::SMALLEST;

    hint = &node.Add<HintButton>([&](HintButton& h) {
        h.puzzle = puzzleController;
        h.button = &button;
        h.movesLeftText = &moves;
        h.progress = &ring;
        h.badge = &badge;
    });
}

void PlaySceneHandler::MakeRoomForBanner(bool room) {
    if (!boardArea || !controlsRow || !bannerStrip) return;
    float banner = room ? BANNER_HEIGHT : 0;
    bannerStrip->SetActive(room);
    controlsRow->anchoredPosition.y = MARGIN + banner;
    boardArea->sizeDelta.y = -(BOARD_TOP + BOARD_BOTTOM + banner);
    boardArea->anchoredPosition.y = (BOARD_BOTTOM + banner - BOARD_TOP) / 2;
}

void PlaySceneHandler::FitBoard() {
    if (controlsRow)
        if (auto* row = controlsRow->Get<HorizontalLayout>()) {
            float room = controlsRow->Size().x - CONTROLS * CONTROL;
            row->spacing = std::clamp(room / (CONTROLS + 1), 0.0f, CONTROL_GAP_MAX);
        }
    if (!boardArea || !puzzleController) return;
    // The board's outline, drawn round its square, keeps the area's spacing from the figures,
    // the controls and the page's edges.
    const Board& model = session.board;
    int lines = std::max(model.Rows(), model.Columns());
    float side = FittedBoardSide(boardArea->Size(), lines > 0 ? lines : 3);
    Node& board = puzzleController->GetNode();
    board.anchorMin = board.anchorMax = {0.5f, 0.5f};
    board.anchoredPosition = {0, 0};
    board.sizeDelta = {side, side};
}

} // namespace korvel
