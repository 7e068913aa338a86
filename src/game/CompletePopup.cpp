#include "game/CompletePopup.h"

#include <cmath>

#include "ads/Ads.h"
#include "board/Difficulty.h"
#include "board/GameType.h"
#include "board/Level.h"
#include "save/PlatformUtils.h"
#include "game/FlagsAnimate.h"
#include "game/RaysPicture.h"
#include "core/TimeUtils.h"
#include "game/WinPopupLook.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/CircleReveal.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Material.h"
#include "platform/ParticleEmitter.h"
#include "platform/PicturesAhead.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "records/RecordController.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "themes/ThemeController.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

namespace {

// The card under the header, in reference pixels.
constexpr float CARD_WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float FIGURE = UiStyle::FIGURE;
constexpr float STATS_TOP = 216;
const float FIGURE_HEIGHT = UiBuild::CaptionedFigureHeight(FIGURE);
const float STATS_ROW = FIGURE_HEIGHT + UiStyle::GROUP;
// Room under the figures for two small notes (a win with hints, the undos used), a group's
// space from both the figures and the buttons.
const float NOTE_TOP = STATS_TOP + 2 * STATS_ROW;
constexpr float NOTE_HEIGHT = 48;
const float BUTTONS_TOP = NOTE_TOP + 2 * NOTE_HEIGHT + UiStyle::GROUP;
const float CARD_HEIGHT = BUTTONS_TOP + 2 * UiStyle::BUTTON_HEIGHT + UiStyle::GROUP + 2 * UiStyle::MARGIN;
// The card sits low so the title, its rays and the flags fit above it.
constexpr float CARD_DROP = 224;
constexpr float TITLE_Y = 400, TITLE_HEIGHT = WinPopupLook::WIN_TITLE_HEIGHT, RAYS_SIZE = 1280;
constexpr float FLAG_ROW_HEIGHT = 240;

// A caption over a big figure, in one column of a row of two.
Text& Figure(Node& row, const std::string& name, const std::string& captionKey, Text*& caption) {
    UiBuild::Figure figure = UiBuild::CaptionedFigure(UiBuild::Column(row, name), captionKey, FIGURE);
    caption = &figure.caption;
    figure.value.text = "--";
    return figure.value;
}

// A string of pennants across the top: `count` flags of `size`, spread evenly over the
// parent's width and sagging in the middle.
FlagsAnimate& BuildFlags(Node& parent, const std::string& name, int count, float size) {
    Node& garland = parent.AddChild(name);
    garland.Stretch();
    Node& line = UiBuild::Row(garland, "string", 40, 6, 0);
    UiBuild::Panel(line, "winText", 3);
    auto& flags = garland.Add<FlagsAnimate>();
    const char* colours[] = {"tileHint", "winFlag"};
    for (int i = 0; i < count; ++i) {
        // Where along the string the flag hangs, 0 at the left end and 1 at the right.
        float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        float sag = 24 * std::sin(3.14159265f * along);
        Node& flag = UiBuild::PlaceCentred(garland, "flag" + std::to_string(i), 40 + sag, size, size * 1.25f);
        flag.anchorMin.x = flag.anchorMax.x = along;
        Image& image = flag.Add<Image>();
        image.shape = ImageShape::Sprite;
        image.sprite = "art/flag.svg";
        image.raycastTarget = false;
        image.fixedTurn = true; // each flag keeps its tilt while it falls
        UiBuild::ThemeColor(flag, colours[i % 2], i % 2 ? "base" : "game");
        flag.localRotation = 6.0f * (along < 0.5f ? 1.0f : -1.0f) * (1 - std::abs(along - 0.5f) * 2);
        flags.flags.emplace_back(flag);
    }
    garland.SetActive(false);
    return flags;
}

} // namespace

std::string CompletePopup::FormatTime(double seconds, bool longForm) {
    return TimeUtils::TimeFormatter(seconds, longForm); // the one time format of every screen
}

BasePopup* CompletePopup::Build(Node& holder) {
    PopupFrame frame;
    CompletePopup& popup = MakePopupRoot<CompletePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {CARD_WIDTH, CARD_HEIGHT}, false);
    Node& root = *frame.root;
    // The result stays until a button is pressed: the backdrop's tap does nothing.
    int behind = root.FindChild("fader")->SiblingIndex() + 1;

    WinPopupLook::BuildBackdrop(popup, root, behind);

    Node& safe = *popup.safeArea.Get();
    // The header: turning rays behind the title.
    Node& header = safe.AddChild("header", 0);
    header.Stretch();
    header.Add<Group>().blocksRaycasts = false;
    // They turn about the title's centre.
    WinPopupLook::WinTitle win =
        WinPopupLook::BuildWinTitle(popup, header, TITLE_Y, RAYS_SIZE, TITLE_Y + TITLE_HEIGHT / 2);
    popup.rays = win.rays;
    // Nothing is drawn under the card once it shows opaque.
    win.rays.Get<RaysPicture>()->coveredBy = *frame.panel;
    popup.titleText = &win.title;

    Node& flagsNode = safe.AddChild("flagGroup", 1);
    flagsNode.Stretch();
    Node& flagRow = UiBuild::Row(flagsNode, "flags", 0, FLAG_ROW_HEIGHT, 0);
    popup.phoneFlags = &BuildFlags(flagRow, "phoneFlags", 9, 88);
    popup.tabletFlags = &BuildFlags(flagRow, "tabletFlags", 15, 64);
    popup.flagGroup = flagsNode;

    frame.panel->anchoredPosition = {0, -CARD_DROP};
    Node& content = *frame.content;
    Node& result = content.AddChild("result");
    result.Stretch();
    result.Add<Group>();

    Node& diff = UiBuild::Row(result, "diffText", 0, 72, 0);
    popup.diffText =
        &UiBuild::Label(diff, "", {UiStyle::DIALOG_TITLE, true, "title", TextAlign::Center, false});
    // The game type's icon and name, centred together under the difficulty.
    Node& type = UiBuild::Row(result, "type", 88, 64, 0);
    auto& typeRow = type.Add<HorizontalLayout>();
    typeRow.childAlignment = ChildAlignment::MiddleCenter;
    typeRow.controlChildWidth = typeRow.controlChildHeight = true;
    typeRow.spacing = UiStyle::RELATED;
    Node& icon = type.AddChild("typeIcon");
    UiBuild::Prefer(icon, 56, 56);
    UiBuild::Icon(icon, popup.typeSprites[0], "general");
    popup.typeIcon = icon.Get<Image>();
    Node& typeName = type.AddChild("typeText");
    popup.typeText = &UiBuild::Label(typeName, "", {UiStyle::BODY, false, "descr", TextAlign::Left, false});
    Node& line = UiBuild::Row(result, "separator", 184, 2, 0);
    UiBuild::Panel(line, "separator", 0);

    Node& times = UiBuild::Columns(result, "times", STATS_TOP, FIGURE_HEIGHT, UiStyle::GROUP);
    popup.timerText = &Figure(times, "time", "label_time", popup.timeText);
    popup.bestTimerText = &Figure(times, "bestTime", "label_best_time", popup.bestTimeText);
    Node& moves =
        UiBuild::Columns(result, "moveCounts", STATS_TOP + STATS_ROW, FIGURE_HEIGHT, UiStyle::GROUP);
    popup.moveCounterText = &Figure(moves, "moves", "label_score", popup.moveText);
    popup.fewestMovesCounterText = &Figure(moves, "fewestMoves", "label_best_score", popup.fewestMovesText);

    // Under the figures: a game won with hints sets no best, and the dialog says so.
    Node& note = UiBuild::Row(result, "hintNoteText", NOTE_TOP, NOTE_HEIGHT, 0);
    popup.hintNoteText = &UiBuild::Label(note, "result_hint_note", {UiStyle::CAPTION, false, "descr"});
    popup.hintNoteText->wrap = false;
    popup.hintNoteText->bestFit = true;
    popup.hintNoteText->bestFitMax = UiStyle::CAPTION;
    popup.hintNoteText->bestFitMin = UiStyle::SMALLEST * UiStyle::BEST_FIT_FLOOR;
    note.SetActive(false);
    Node& undoNote = UiBuild::Row(result, "undoNoteText", NOTE_TOP + NOTE_HEIGHT, NOTE_HEIGHT, 0);
    popup.undoNoteText = &UiBuild::Label(undoNote, "", {UiStyle::CAPTION, false, "descr"});
    popup.undoNoteText->wrap = false;
    popup.undoNoteText->bestFit = true;
    popup.undoNoteText->bestFitMax = UiStyle::CAPTION;
    popup.undoNoteText->bestFitMin = UiStyle::SMALLEST * UiStyle::BEST_FIT_FLOOR;
    undoNote.SetActive(false);

    Node& next = UiBuild::Row(result, "buttonNext", BUTTONS_TOP, UiStyle::BUTTON_HEIGHT, 0);
    UiBuild::Pill nextPill = UiBuild::PillButton(next, "");
    popup.buttonNext = &nextPill.button;
    popup.newGameText = &nextPill.caption;
    Node& lower =
        UiBuild::Columns(result, "lowerButtons", BUTTONS_TOP + UiStyle::BUTTON_HEIGHT + UiStyle::GROUP,
                         UiStyle::BUTTON_HEIGHT, UiStyle::GROUP);
    Node& menu = UiBuild::Column(lower, "buttonMenu");
    UiBuild::Pill menuPill = UiBuild::PillButton(menu, "", "secondary", "title");
    popup.buttonMenu = &menuPill.button;
    popup.homeText = &menuPill.caption;
    Node& stats = UiBuild::Column(lower, "buttonStats");
    UiBuild::Pill statsPill = UiBuild::PillButton(stats, "", "secondary", "title");
    popup.buttonStats = &statsPill.button;
    popup.allStatsText = &statsPill.caption;

    // Each button clicks, then runs what the opener set up.
    for (auto [button, action] : {std::pair{popup.buttonNext, &CompletePopup::newGameAction},
                                  std::pair{popup.buttonMenu, &CompletePopup::menuAction},
                                  std::pair{popup.buttonStats, &CompletePopup::statsAction}})
        button->onClick.Subscribe([&popup, action = action] {
            SoundPlayer::PlayUIClick();
            if (popup.*action) (popup.*action)();
        });

    // The card fades in with its content in it: it never shows empty while the figures'
    // pictures are made (ahead, while the circle grows).
    popup.showGroup = {NodeRef(header), NodeRef(*frame.panel)};

    // Confetti behind the card (it never covers a figure or a caption), thrown up around
    // the title and falling past the card's sides.
    Node& fx = root.AddChild("fx", popup.backgroundGroup.Get()->SiblingIndex() + 1);
    fx.anchorMin = {0, 1};
    fx.anchorMax = {1, 1};
    fx.pivot = {0.5f, 1};
    fx.anchoredPosition = {0, -(TITLE_Y + TITLE_HEIGHT)};
    fx.sizeDelta = {-2 * UiStyle::MARGIN, 160};
    popup.fxGroup = {&WinPopupLook::BuildConfetti(fx)};
    popup.OnCreated();
    auto& ahead = popup.GetNode().GetOrAdd<PicturesAhead>();
    for (size_t i = 0; i < result.ChildCount(); ++i)
        ahead.nodes.emplace_back(result.Child(i));
    return &popup;
}

void CompletePopup::OnCreated() {
    BaseWinPopup::OnCreated();
    Ads::HideBanner();
    if (phoneFlags) phoneFlags->GetNode().SetActive(false);
    if (tabletFlags) tabletFlags->GetNode().SetActive(false);
    if (Node* group = flagGroup.Get()) group->SetActive(false);
}

// The base Start comes first because it measures the backdrop, and TweenCircle passes that size to
// the material.
void CompletePopup::Start() {
    BaseWinPopup::Start();
    bool tablet = false;
    if (Engine* engine = Engine::Current())
        tablet = PlatformUtils::IsTabletSimple(engine->GetDevice().ScreenWidth(),
                                               engine->GetDevice().ScreenHeight());
    // Without an engine the phone garland is taken.
    targetFlags = tablet ? tabletFlags : phoneFlags;
    // The flags fall in with the result: their pictures are made ahead with the content's.
    if (auto* ahead = GetNode().Get<PicturesAhead>(); ahead && targetFlags)
        ahead->nodes.insert(ahead->nodes.end(), targetFlags->flags.begin(), targetFlags->flags.end());
    // Revealing the backdrop starts here, while the content stays transparent until ShowResult.
    TweenCircle(1);
}

void CompletePopup::Update() {
    Engine* engine = Engine::Current();
    Node* picture = rays.Get();
    auto* sunburst = picture && picture->active ? picture->Get<RaysPicture>() : nullptr;
    // Nothing turns while the rays' node is gone or inactive.
    if (!engine || !sunburst) return;
    WinPopupLook::TurnRays(*this, *sunburst, speed);
}

// The back key is left to the opener's callback. removeLast keeps the value it came with, and
// without a callback nothing happens.
void CompletePopup::OnEscape(bool& removeLast) {
    if (hardwareCallback) hardwareCallback();
}

void CompletePopup::Setup(const std::shared_ptr<Level>& level, std::function<void()> onClickNewGame,
                          std::function<void()> onClickMenu, std::function<void()> onClickStats,
                          std::function<void()> onHardwareBack) {
    hardwareCallback = std::move(onHardwareBack);
    newGameAction = std::move(onClickNewGame);
    menuAction = std::move(onClickMenu);
    statsAction = std::move(onClickStats);
    if (Node* picture = rays.Get()) picture->SetActive(true);

    const std::pair<Text*, const char*> captions[] = {
        {titleText, "win_title"},         {timeText, "label_time"},
        {moveText, "label_score"},        {allStatsText, "label_all_statistics"},
        {newGameText, "button_new_game"}, {homeText, "button_home"}};
    for (auto [label, key] : captions)
        if (label) Loc::GetLocStringAsync(label, key);

    if (level) {
        RecordController* records = RecordController::Instance();
        Record* record = records ? records->FindRecord(level->mode, level->difficulty) : nullptr;
        if (record) {
            if (timerText) timerText->text = FormatTime(level->time);
            // No best yet (a first win with hints sets none): a dash, not a zero.
            if (bestTimerText)
                bestTimerText->text = record->BestTime > 0 ? FormatTime(record->BestTime) : "--";
            if (moveCounterText) moveCounterText->text = std::to_string(level->moves);
            if (fewestMovesCounterText)
                fewestMovesCounterText->text =
                    record->BestMoves > 0 ? std::to_string(record->BestMoves) : "--";
            // A best this game has just set (not the first win's, which beats nothing) is
            // marked over its figure.
            bool beatable = !level->usedHint && record->GamesWon > 1;
            MarkBest(bestTimeText, "label_best_time",
                     beatable && record->BestTime == static_cast<int>(level->time));
            MarkBest(fewestMovesText, "label_best_score", beatable && record->BestMoves == level->moves);
        } else {
            GameLog::Error(GameLog::GAME(), "Show Complete Popup", "No record for",
                           DifficultyLocKey(level->difficulty));
        }
        if (hintNoteText) hintNoteText->GetNode().SetActive(level->usedHint);
        if (undoNoteText) {
            // The notes fill from the top: without a hint note the undo line takes its place.
            Node& row = undoNoteText->GetNode();
            row.SetActive(level->undo.undosUsed > 0);
            row.anchoredPosition.y = -(NOTE_TOP + (level->usedHint ? NOTE_HEIGHT : 0));
            if (level->undo.undosUsed > 0)
                Loc::GetLocStringAsync(undoNoteText, "result_undos_used", {},
                                       {std::to_string(level->undo.undosUsed)});
        }
        if (diffText) Loc::GetLocStringAsync(diffText, DifficultyLocKey(level->difficulty));
        if (typeText) Loc::GetLocStringAsync(typeText, level->GetGameTypeLoc());
        auto index = static_cast<size_t>(level->gameType);
        if (typeIcon && index < typeSprites.size()) typeIcon->sprite = typeSprites[index];
    }

    if (Engine* engine = Engine::Current())
        showTask = engine->GetScheduler().Delay(
            SHOW_DELAY, true, [this] { ShowResult(); }, Owner(*this));
}

void CompletePopup::MarkBest(Text* caption, const char* plainKey, bool newBest) {
    if (!caption) return;
    Loc::GetLocStringAsync(caption, newBest ? "result_new_best" : plainKey);
    UiBuild::ThemeColor(caption->GetNode(), newBest ? "general" : "descr");
}

void CompletePopup::ShowResult() {
    SoundPlayer::Play("win");
    if (targetFlags) targetFlags->AnimateFlags();
    if (Node* group = flagGroup.Get()) group->SetActive(true);
    Celebrate();
    for (NodeRef& ref : showGroup)
        if (Node* node = ref.Get()) tweens.push_back(Tween::Fade(*node, 1, SHOW_FADE).SetUnscaledTime());
}

} // namespace korvel
