/*
 * Builds the home entry and runs its badge and its tap. Build makes the nodes and then calls
 * Created, which hides the badge and subscribes the buttons; Init later supplies the games and
 * arms the "new" marks. A tap hides the badge, records the badge ids in the wallet, works out
 * which games are new and hands copies of it all to the dialog. The badge's position depends on
 * the measured title, so it is set at the end of a frame.
 */
#include "promotion/OurGamesController.h"

#include "core/Wallet.h"
#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "platform/Tween.h"
#include "promotion/OurGamesPopup.h"
#include "sound/SoundPlayer.h"
#include "ui/Popup.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float ENTRY_ICON = 56;
constexpr float BADGE_BOX = 40; // the dot and the room before it
constexpr float BADGE_DOT = 24;
} // namespace

OurGamesController& OurGamesController::Build(Node& row) {
    OurGamesController& entry = row.Add<OurGamesController>();
    row.Add<Image>().color = Color::Clear(); // the whole row takes the tap
    Button& button = row.Add<Button>();
    entry.buttonOurGames.push_back(&button);

    // The title keeps its text's width, centred with the icon before it; the badge stands
    // just after the text.
    Node& title = row.AddChild("titleText");
    title.anchorMin = title.anchorMax = title.pivot = {0.5f, 0.5f};
    // The icon and its gap hang off the title's left edge, so moving the title right by half their
    // width centres the pair.
    title.anchoredPosition = {(ENTRY_ICON + RELATED) / 2, 0};
    title.sizeDelta = {0, BODY * 1.5f};
    entry.titleText = &UiBuild::Label(title, "label_our_games", {BODY, true, "general", TextAlign::Center, false});
    title.Add<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
    Node& icon = title.AddChild("icon");
    icon.anchorMin = icon.anchorMax = {0, 0.5f};
    icon.pivot = {1, 0.5f};
    icon.anchoredPosition = {-RELATED, 0};
    icon.sizeDelta = {ENTRY_ICON, ENTRY_ICON};
    UiBuild::Icon(icon, "art/more_games.svg", "general");
    Node& mark = title.AddChild("badge");
    // Anchored at the title's left edge with the pivot on its own right edge: the x that
    // PlaceBadge sets is the distance from the title's start to the badge's end.
    mark.anchorMin = mark.anchorMax = {0, 0.5f};
    mark.pivot = {1, 0.5f};
    mark.sizeDelta = {BADGE_BOX, BADGE_BOX};
    Node& dot = mark.AddChild("dot");
    dot.anchorMin = dot.anchorMax = {1, 0.5f};
    dot.pivot = {1, 0.5f};
    dot.sizeDelta = {BADGE_DOT, BADGE_DOT};
    UiBuild::Panel(dot, "warning", BADGE_DOT / 2);
    dot.Get<Image>()->raycastTarget = false;
    entry.badge = &mark;

    // A press shrinks the entry a little and lets it spring back.
    Node* pressed = &title;
    // The title is scaled, not the row, so the icon and badge shrink with it while the tap area
    // keeps its size. Running tweens are stopped first, or two would pull at the same scale.
    button.onPress.Subscribe([pressed] {
        Tween::KillTweensOf(*pressed);
        Tween::Scale(*pressed, PRESS_SCALE, PRESS_TIME).SetEase(Ease::OutBack);
    });
    auto release = [pressed] {
        Tween::KillTweensOf(*pressed);
        Tween::Scale(*pressed, 1.0f, PRESS_TIME).SetEase(Ease::OutBack);
    };
    button.onClick.Subscribe(release);
    // A finger that slides off gives no click, so leaving the button must restore the size too.
    button.onExit.Subscribe(release);
    // Comes last: Created uses the badge and the button list filled above.
    entry.Created();
    return entry;
}

void OurGamesController::Created() {
    SetBadge(false);
    // Larger or smaller words: the badge moves along with their end.
    TextScale::OnChanged().Subscribe(Owner(*this), [this](int) {
        // A hidden badge is skipped, as SetBadge places it again when it is shown.
        if (badge && badge->active) PlaceBadge();
    });
    for (Button* button : buttonOurGames)
        if (button) button->onClick.Subscribe(Owner(*this), [this] { OnClickOurGames(); });
}

// Leaves the badge ids alone; only the flag is set, which the next tap uses up.
void OurGamesController::Init(std::optional<OurGameInfo> current, std::vector<OurGameInfo> games,
                              bool badgesToShow) {
    currentGame = std::move(current);
    ourGames = std::move(games);
    showBadges = badgesToShow;
    if (titleText) Loc::GetLocStringAsync(titleText, "label_our_games");
}

void OurGamesController::SetBadge(bool value) {
    if (!badge) return;
    badge->SetActive(value);
    if (!value) {
        // A placement or punch still waiting must not act on a badge that has been hidden.
        placeTask.Cancel();
        punchTask.Cancel();
        return;
    }
    Engine* engine = Engine::Current();
    if (!engine) return;
    PlaceBadge();
    punchTask = engine->GetScheduler().Delay(
        BADGE_PUNCH_DELAY, true,
        [this] {
            if (!badge) return;
            Tween::KillTweensOf(*badge);
            // A punch stopped midway would leave an odd scale, and the next one would start from
            // it.
            badge->localScale = {1, 1};
            Tween::PunchScale(*badge, {BADGE_PUNCH, BADGE_PUNCH}, BADGE_PUNCH_TIME, 0, 1);
        },
        Owner(*this));
}

void OurGamesController::PlaceBadge() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    placeTask = engine->GetScheduler().EndOfFrame(
        [this] {
            if (!badge || !titleText) return;
            // With words 300 wide and a box of 40, x is 340: the box covers 300 to 340, and the 24
            // wide dot at its right end leaves a gap of 16 after the words.
            badge->anchoredPosition.x = TextMeasure::PreferredSize(*titleText).x + badge->sizeDelta.x;
        },
        Owner(*this));
}

void OurGamesController::AddBadges() {
    for (const std::string& id : badges)
        Wallet::Set(id, 1);
}

void OurGamesController::SetOurGamesActive(bool value) {
    // The icon and badge are the title's children and disappear with it.
    if (titleText) titleText->GetNode().SetActive(value);
    for (Button* button : buttonOurGames)
        if (button) button->SetInteractable(value);
}

void OurGamesController::OnClickOurGames() {
    GameLog::Print(GameLog::UI(), "Button", "Our Games");
    SoundPlayer::PlayUIClick();
    SetBadge(false);
    AddBadges();
    std::vector<std::string> targets;
    if (showBadges) {
        for (const std::string& id : badges) {
            // For an id "a" the counter is "a_show": at 0 it is set to 1 and the game is marked as
            // new, and later openings find 1 and pass over it.
            const std::string shown = id + SHOW_SUFFIX;
            if (Wallet::GetCount(shown, 0) != 0) continue;
            Wallet::Set(shown, 1);
            targets.push_back(id);
        }
        showBadges = false;
    }
    const InstalledApps* query = appCheck ? appCheck() : nullptr;
    Popup::OpenByType<OurGamesPopup>(
        [current = currentGame, games = ourGames, targets, query](OurGamesPopup& popup) {
            // Set before Init, which asks the query while it makes the cells. The pointer is not
            // owned here, so what it points to must live at least that long.
            popup.appCheck = query;
            popup.Init(current, games, targets);
        });
}

} // namespace korvel
