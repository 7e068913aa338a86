/*
 * Builds the cup award and runs it from opening to the player's choice. Show opens the dialog and
 * calls Setup, which stores the opener's three actions, picks the month's cup, requests the
 * message text and schedules the fade-in of the message and buttons, while Update turns the rays.
 * Continue, home and the back key share one flag, so a single choice is acted on.
 */
#include "records/AwardPopup.h"

#include <cstdio>

#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "sound/SoundPlayer.h"
#include "ui/PopupController.h"
#include "ui/Popup.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float TITLE_HEIGHT = 88;
constexpr float CUP = 360;
constexpr float RAYS = 520;
constexpr float MESSAGE_HEIGHT = 128;
// The same sum as the tops in Build: the cup starts at 88 + GROUP and the faded group at 448 + 2 *
// GROUP, which is then MESSAGE_HEIGHT + GROUP + two buttons + RELATED tall. Change both together.
constexpr float HEIGHT = 2 * MARGIN + TITLE_HEIGHT + GROUP + CUP + GROUP + MESSAGE_HEIGHT + GROUP +
                         2 * BUTTON_HEIGHT + RELATED;
} // namespace

std::string AwardPopup::CupSprite(int month) {
    // An empty name tells Setup to leave the picture as it is. Month 7 gives "art/cup_07.svg".
    if (month < 1 || month > 12) return {};
    char name[32];
    std::snprintf(name, sizeof name, "art/cup_%02d.svg", month);
    return name;
}

BasePopup* AwardPopup::Build(Node& holder) {
    PopupFrame frame;
    AwardPopup& popup = MakePopupRoot<AwardPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {DIALOG_WIDTH, HEIGHT}, false);
    Node& content = *frame.content;
    Node& title = UiBuild::Row(content, "titleText", 0, TITLE_HEIGHT, 0);
    popup.titleText = &UiBuild::Label(title, "win_title", {DIALOG_TITLE, true, "title"});

    float cupTop = TITLE_HEIGHT + GROUP;
    // The rays turn about the cup's centre, behind it.
    Node& cupHolder = UiBuild::PlaceCentred(content, "cupHolder", cupTop, CUP, CUP);
    // Added before the cup so that it is drawn behind it. At 520 in a holder of 360 the rays stand
    // out by 80 on each side.
    Node& rays = cupHolder.AddChild("rays");
    rays.anchorMin = rays.anchorMax = rays.pivot = {0.5f, 0.5f};
    rays.sizeDelta = {RAYS, RAYS};
    UiBuild::Icon(rays, "art/rays.svg", "general");
    if (Image* image = rays.Get<Image>()) image->color.a = 0.25f;
    popup.rays = NodeRef(&rays);
    Node& cup = cupHolder.AddChild("cup");
    cup.Stretch();
    popup.cup = &cup.Add<Image>([](Image& i) {
        i.shape = ImageShape::Sprite;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });

    // The message and the buttons fade in once the cup stands.
    Node& shown = UiBuild::Row(content, "showGroup", cupTop + CUP + GROUP,
                               MESSAGE_HEIGHT + GROUP + 2 * BUTTON_HEIGHT + RELATED, 0);
    // Starts transparent; the task scheduled in Setup brings it to 1.
    shown.Add<Group>().alpha = 0;
    popup.showGroup = NodeRef(&shown);
    Node& message = UiBuild::Row(shown, "messageText", 0, MESSAGE_HEIGHT, 0);
    // No text key here, because the message depends on the month and year that Setup receives.
    popup.messageText = &UiBuild::Label(message, "", {BODY, false, "title"});
    Node& next = UiBuild::Row(shown, "buttonNext", MESSAGE_HEIGHT + GROUP, BUTTON_HEIGHT, 0);
    UiBuild::Pill nextPill = UiBuild::PillButton(next, "button_continue");
    popup.buttonNext = &nextPill.button;
    popup.continueText = &nextPill.caption;
    Node& menu = UiBuild::Row(shown, "buttonMenu", MESSAGE_HEIGHT + GROUP + BUTTON_HEIGHT + RELATED, BUTTON_HEIGHT, 0);
    UiBuild::Pill menuPill = UiBuild::PillButton(menu, "button_home", "secondary", "title");
    popup.buttonMenu = &menuPill.button;
    popup.homeText = &menuPill.caption;
    // The first choice wins: a second tap, the other button or the back key is dropped afterwards.
    // The handler does not close the dialog, so that is up to the opener's action.
    popup.buttonNext->onClick.Subscribe([&popup] {
        if (popup.chosen) return;
        popup.chosen = true;
        SoundPlayer::PlayUIClick();
        if (popup.continueAction) popup.continueAction();
    });
    popup.buttonMenu->onClick.Subscribe([&popup] {
        if (popup.chosen) return;
        popup.chosen = true;
        SoundPlayer::PlayUIClick();
        if (popup.menuAction) popup.menuAction();
    });
    return &popup;
}

// Gives the opener the cup's node, for instance to fly it to its place; null before the build has
// set the picture.
Node* AwardPopup::Trophy() const {
    return cup ? &cup->GetNode() : nullptr;
}

void AwardPopup::Setup(int month, int year, std::function<void()> onContinue, std::function<void()> onHome,
                       std::function<void()> onBack) {
    continueAction = std::move(onContinue);
    menuAction = std::move(onHome);
    hardwareCallback = std::move(onBack);
    std::string sprite = CupSprite(month);
    if (cup && !sprite.empty()) cup->sprite = sprite;
    std::optional<std::string> monthKey = Loc::GetMonthKey(month);
    if (messageText && monthKey) {
        // The texts may arrive after the dialog has gone, so the callback holds a node reference
        // and looks the label up again instead of keeping the pointer.
        NodeRef label(messageText->GetNode());
        // Two lookups in a row: the month's name first, then the message with that name and the
        // year as its one argument, such as "March 2024".
        Loc::GetLocStringAsync(*monthKey, [label, year](const std::string& monthName) {
            Node* node = label.Get();
            if (Text* text = node ? node->Get<Text>() : nullptr)
                Loc::GetLocStringAsync(text, "win_daily_reward", {}, {monthName + " " + std::to_string(year)});
        });
    } else if (!monthKey) {
        GameLog::Error(GameLog::LOC(), "No month", month);
    }
    // After 0.33 seconds the sound plays and the group fades in over 1 second, so it is fully
    // visible about 1.33 seconds after Setup. The callback uses this popup, hence the owner and
    // the task kept as a member.
    if (Engine* engine = Engine::Current())
        showTask = engine->GetScheduler().Delay(
            SHOW_DELAY, true,
            [this] {
                SoundPlayer::Play("trophy");
                if (Node* shown = showGroup.Get()) Tween::Fade(*shown, 1, SHOW_FADE).SetUnscaledTime();
            },
            Owner(*this));
}

void AwardPopup::Show(int month, int year, std::function<void()> onContinue, std::function<void()> onHome,
                      std::function<void()> onBack, std::function<void(AwardPopup&)> opened) {
    // The arguments are captured by copy, so they need not outlive this call. `opened` comes after
    // Setup and finds the actions and the cup in place.
    Popup::OpenByType<AwardPopup>([=](AwardPopup& popup) {
        popup.Setup(month, year, onContinue, onHome, onBack);
        if (opened) opened(popup);
    });
}

void AwardPopup::Update() {
    Engine* engine = Engine::Current();
    Node* node = rays.Get();
    if (!engine || !node) return;
    // Scaled by the frame time, so the pace does not depend on the frame rate: 12 degrees a second
    // is a full turn in 30 seconds.
    node->localRotation += speed * float(engine->DeltaTime());
}

// Shares the buttons' flag. With no action from the opener the dialog closes itself, so the back
// key still leads out.
void AwardPopup::OnEscape(bool&) {
    if (chosen) return;
    chosen = true;
    if (hardwareCallback)
        hardwareCallback();
    else
        CloseDialog(false);
}

} // namespace korvel
