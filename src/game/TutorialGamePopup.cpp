/*
 * Builds and fills a dialog that teaches one game type with an icon, a name, two sentences and a
 * demonstration board. Build creates the nodes with blank texts, and Setup must follow it to fill
 * them for one key. A fixed table ties each key to its seen counter, description and index. Setup
 * writes that counter and IsTutorialComplete reads it, which is how opening the dialog marks its
 * kind as done. Replay picks a key from the game statistics and opens the dialog again.
 */
#include "game/TutorialGamePopup.h"

#include "board/Level.h"
#include "core/Wallet.h"
#include "game/TutorialGameBoard.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "records/GameStats.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/Popup.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

#include <string_view>

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float ICON_SIZE = 96;
constexpr float TITLE_TOP = ICON_SIZE + RELATED;
constexpr float TITLE_HEIGHT = 80;
constexpr float BOARD = 432;
// Seven lines of body text at the floor of best fit, six at the largest text size.
constexpr float INFO_HEIGHT = 352;
// Each top is the previous block's top plus its height and a gap, so changing one height moves all
// that follows and resizes the dialog through HEIGHT.
constexpr float BOARD_TOP = TITLE_TOP + TITLE_HEIGHT + GROUP;
constexpr float INFO_TOP = BOARD_TOP + BOARD + GROUP;
constexpr float BUTTON_TOP = INFO_TOP + INFO_HEIGHT + GROUP;
constexpr float HEIGHT = 2 * MARGIN + BUTTON_TOP + BUTTON_HEIGHT;
} // namespace

const std::array<TutorialGamePopup::Kind, 4>& TutorialGamePopup::Kinds() {
    // Built once and kept for the life of the program, so the pointers FindKind returns stay
    // valid. Daily shares the classic description but has its own counter, so seeing one does not
    // complete the other.
    static const std::array<Kind, 4> kinds{{
        {"game_type_classic", "tutorial.game.classic", "game_tutorial_desc_classic", 0},
        {"game_type_snake", "tutorial.game.snake", "game_tutorial_desc_snake", 1},
        {"game_type_spiral", "tutorial.game.spiral", "game_tutorial_desc_spiral", 2},
        // A daily challenge is played in the classic order, on a shaped board.
        {"game_type_daily", "tutorial.game.daily", "game_tutorial_desc_classic", 3},
    }};
    return kinds;
}

const TutorialGamePopup::Kind* TutorialGamePopup::FindKind(const std::string& key) {
    for (const Kind& kind : Kinds())
        if (key == kind.key) return &kind;
    return nullptr;
}

bool TutorialGamePopup::IsTutorialComplete(const Level& level) {
    const Kind* kind = FindKind(level.GetGameTypeLoc());
    // The null test comes first because an unknown key has no counter to read.
    return !kind || Wallet::GetCount(kind->seenFlag, 0) > 0;
}

BasePopup* TutorialGamePopup::Build(Node& holder) {
    PopupFrame frame;
    TutorialGamePopup& popup = MakePopupRoot<TutorialGamePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    Node& content = *frame.content;
    // The order must match Kind::index, since Setup picks the sprite by it: 2 gives the spiral.
    // The first sprite stands in until then.
    popup.typeSprites = {"art/type_classic.svg", "art/type_snake.svg", "art/type_spiral.svg",
                         "art/daily.svg"};

    // The type's icon over its name.
    Node& icon = UiBuild::PlaceCentred(content, "typeIcon", 0, ICON_SIZE, ICON_SIZE);
    UiBuild::Icon(icon, popup.typeSprites[0], "general");
    popup.typeIcon = icon.Get<Image>();
    Node& title = UiBuild::Row(content, "titleText", TITLE_TOP, TITLE_HEIGHT, 0);
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title", TextAlign::Center, false});

    popup.boardHolder = &UiBuild::PlaceCentred(content, "boardHolder", BOARD_TOP, BOARD, BOARD);

    Node& info = UiBuild::Row(content, "infoText", INFO_TOP, INFO_HEIGHT, 0);
    popup.infoText = &UiBuild::Label(info, "", {BODY, false, "descr"});

    Node& ok = UiBuild::Row(content, "buttonOk", BUTTON_TOP, BUTTON_HEIGHT, 0);
    UiBuild::Pill okPill = UiBuild::PillButton(ok, "button_ok");
    popup.buttonOk = &okPill.button;
    popup.okText = &okPill.caption;
    popup.buttonOk->onClick.Subscribe([&popup] { popup.OnClickOk(); });
    return &popup;
}

void TutorialGamePopup::Replay() {
    // The game being played, else the type home shows.
    GameStats* stats = GameStats::Instance();
    std::string key = "game_type_classic";
    if (stats && stats->currentLevel)
        key = stats->currentLevel->GetGameTypeLoc();
    else if (stats)
        key = "game_type_" + GameTypeLowerName(stats->lastType);
    // Setup would show no description for an unknown key, so the fallback to classic has to happen
    // before the dialog opens.
    if (!FindKind(key)) key = "game_type_classic";
    // The key is captured by value, so the callback does not depend on this function's local
    // string.
    Popup::OpenByType<TutorialGamePopup>([key](TutorialGamePopup& popup) { popup.Setup(key); });
}

std::string TutorialGamePopup::JoinSentences(const std::string& first, const std::string& second) {
    // With one part empty the other is returned alone, without a stray space or line break.
    if (first.empty() || second.empty()) return first + second;
    // "。", "！" and "？" in UTF-8.
    for (std::string_view stop : {"\u3002", "\uFF01", "\uFF1F"})
        if (first.ends_with(stop)) return first + "\n" + second;
    // "One." and "Two." become "One. Two.", while a first sentence ending in "。" has already
    // returned above with a line break.
    return first + " " + second;
}

void TutorialGamePopup::Setup(const std::string& typeOfGame) {
    const Kind* kind = FindKind(typeOfGame);
    // An unknown key still gets the board and icon of index 0, but no counter is set and the
    // description stays blank.
    int index = kind ? kind->index : 0;
    if (kind)
        Wallet::Set(kind->seenFlag, 1);
    else
        GameLog::Error(GameLog::GAME(), "Tutorial for an unknown game type:", typeOfGame);

    if (boardHolder) board = &TutorialGameBoard::Build(*boardHolder, index);

    if (kind && infoText) {
        std::string description = kind->descriptionKey;
        // The texts arrive through a callback, by which time the dialog may be gone. The raw Text
        // pointer is touched only after this reference shows that its node still exists.
        NodeRef label(infoText->GetNode());
        Text* text = infoText;
        Loc::GetFromTableAsync(Loc::MAIN_TABLE,
                               [label, text](const std::vector<std::string>& values) {
                                   // Both sentences are needed; a result of another size leaves
                                   // the label as it was.
                                   if (!label.Get() || values.size() != 2) return;
                                   text->text = JoinSentences(values[0], values[1]);
                               },
                               {description + "1", description + "2"});
    }
    if (titleText) Loc::GetLocStringAsync(titleText, typeOfGame);
    if (typeIcon) typeIcon->sprite = typeSprites[size_t(index)];

    if (board) {
        board->DoKill();
        board->StartPulse();
    }
}

void TutorialGamePopup::OnClickOk() {
    // A second tap while the dialog is closing neither clicks nor closes it again.
    if (IsClosing()) return;
    SoundPlayer::PlayUIClick();
    CloseDialog(false);
}

} // namespace korvel
