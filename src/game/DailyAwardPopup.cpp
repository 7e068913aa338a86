#include "game/DailyAwardPopup.h"

#include <algorithm>

#include "ads/Ads.h"
#include "board/GameValues.h"
#include "daily/DailyController.h"
#include "daily/DailyDay.h"
#include "game/RaysPicture.h"
#include "game/WinPopupLook.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/ParticleEmitter.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

namespace {

// In reference pixels. The title, the medal with its rays and the card stand one under
// the other, the card low enough to leave the medal room.
constexpr float TITLE_Y = 400, TITLE_HEIGHT = WinPopupLook::WIN_TITLE_HEIGHT;
constexpr float MEDAL_SIZE = 480, MEDAL_RING = 32, MEDAL_ICON = 320;
constexpr float MEDAL_CENTRE = TITLE_Y + TITLE_HEIGHT + UiStyle::GROUP + MEDAL_SIZE / 2;
// The empty part of the medal's ring: a faint trace of the full one.
constexpr float TRACK_ALPHA = 0.25f;
// The dialogs' card width: it fits the narrower canvas of a tall phone too.
constexpr float CARD_WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float MESSAGE_HEIGHT = 128; // two lines of body text
constexpr float NOTE_HEIGHT = 48;     // the undos used, a caption's line under the message
constexpr float BUTTONS_TOP = MESSAGE_HEIGHT + UiStyle::GROUP;
constexpr float CARD_HEIGHT = BUTTONS_TOP + UiStyle::BUTTON_HEIGHT + 2 * UiStyle::MARGIN;
// The card's top two groups' space under the medal.
constexpr float CARD_TOP = MEDAL_CENTRE + MEDAL_SIZE / 2 + 2 * UiStyle::GROUP;
// The title, the medal and the card stand as one column, centred on the screen: the column
// runs from TITLE_Y above the title to the card's bottom.
constexpr float COLUMN_HEIGHT = CARD_TOP + CARD_HEIGHT + TITLE_Y;
constexpr float CARD_DROP = CARD_TOP + CARD_HEIGHT / 2 - COLUMN_HEIGHT / 2;
// Long enough to run off every edge of a screen the column fits on, a tall phone's too.
constexpr float RAYS_SIZE = 2 * COLUMN_HEIGHT;

Image& Disc(Node& node, ImageShape shape, const std::string& colorKey, const std::string& group) {
    Image& disc = node.Add<Image>();
    disc.shape = shape;
    disc.ringThickness = MEDAL_RING;
    disc.raycastTarget = false;
    UiBuild::ThemeColor(node, colorKey, group);
    return disc;
}

void BuildMedal(DailyAwardPopup& popup, Node& header) {
    Node& fade = UiBuild::PlaceCentred(header, "medalFade", 0, MEDAL_SIZE, MEDAL_SIZE);
    fade.pivot = {0.5f, 0.5f};
    fade.anchoredPosition = {0, -MEDAL_CENTRE};
    fade.Add<Group>().blocksRaycasts = false;
    // A plate of the backdrop's colour: the rays and the confetti pass behind the medal.
    Node& plate = fade.AddChild("medalPlate");
    plate.Stretch();
    Disc(plate, ImageShape::Circle, "general", "base");
    Node& track = fade.AddChild("medalTrack");
    track.Stretch();
    Disc(track, ImageShape::Ring, "buttonText", "base");
    track.Add<Group>().alpha = TRACK_ALPHA;
    Node& medal = fade.AddChild("medal");
    medal.Stretch();
    Disc(medal, ImageShape::Ring, "tileHint", "game").fillAmount = 0;
    // The medal's own picture keeps its colours: it is the award itself, not an icon.
    Node& icon = UiBuild::PlaceCentred(medal, "icon", (MEDAL_SIZE - MEDAL_ICON) / 2, MEDAL_ICON, MEDAL_ICON);
    Image& picture = icon.Add<Image>();
    picture.shape = ImageShape::Sprite;
    picture.sprite = "art/medal.svg";
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    popup.medal = medal;
    popup.medalFade = fade;
}

} // namespace

BasePopup* DailyAwardPopup::Build(Node& holder) {
    PopupFrame frame;
    DailyAwardPopup& popup = MakePopupRoot<DailyAwardPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {CARD_WIDTH, CARD_HEIGHT}, false);
    Node& root = *frame.root;
    // The award stays until a button is pressed: the backdrop's tap does nothing.
    WinPopupLook::BuildBackdrop(popup, root, root.FindChild("fader")->SiblingIndex() + 1);

    // The title and the medal are placed on a column across the screen, centred like the
    // card, so the three stay together on taller and shorter screens.
    Node& header = popup.safeArea.Get()->AddChild("header", 0);
    header.anchorMin = {0, 0.5f};
    header.anchorMax = {1, 0.5f};
    header.sizeDelta = {0, COLUMN_HEIGHT};
    header.Add<Group>().blocksRaycasts = false;
    WinPopupLook::WinTitle win = WinPopupLook::BuildWinTitle(popup, header, TITLE_Y, RAYS_SIZE, MEDAL_CENTRE);
    popup.rays = win.rays;
    // Nothing is drawn under the card once it shows opaque.
    win.rays.Get<RaysPicture>()->coveredBy = *frame.panel;
    popup.titleText = &win.title;
    BuildMedal(popup, header);

    frame.panel->anchoredPosition = {0, -CARD_DROP};
    Node& award = frame.content->AddChild("award");
    award.Stretch();
    award.Add<Group>();
    Node& message = UiBuild::Row(award, "messageText", 0, MESSAGE_HEIGHT, 0);
    popup.messageText =
        &UiBuild::Label(message, "", {UiStyle::BODY, false, "title", TextAlign::Center, true});

    Node& note = UiBuild::Row(award, "undoNoteText", MESSAGE_HEIGHT, NOTE_HEIGHT, 0);
    popup.undoNoteText =
        &UiBuild::Label(note, "", {UiStyle::CAPTION, false, "descr", TextAlign::Center, false});
    note.SetActive(false);

    Node& buttons = UiBuild::Columns(award, "buttons", BUTTONS_TOP, UiStyle::BUTTON_HEIGHT, UiStyle::GROUP);
    popup.buttonsRow = buttons;
    Node& menu = UiBuild::Column(buttons, "buttonMenuDaily");
    UiBuild::Pill menuPill = UiBuild::PillButton(menu, "", "secondary", "title");
    popup.buttonMenuDaily = &menuPill.button;
    popup.homeText = &menuPill.caption;
    Node& next = UiBuild::Column(buttons, "buttonContinueDaily");
    UiBuild::Pill nextPill = UiBuild::PillButton(next, "");
    popup.buttonContinueDaily = &nextPill.button;
    popup.continueText = &nextPill.caption;
    // Each button clicks, then runs what the opener set up.
    popup.buttonContinueDaily->onClick.Subscribe([&popup] {
        SoundPlayer::PlayUIClick();
        if (popup.continueAction) popup.continueAction();
    });
    popup.buttonMenuDaily->onClick.Subscribe([&popup] {
        SoundPlayer::PlayUIClick();
        if (popup.menuAction) popup.menuAction();
    });

    popup.showGroup = {NodeRef(header), NodeRef(award)};

    // Confetti behind the card, thrown up from behind the medal.
    Node& fx = root.AddChild("fx", popup.backgroundGroup.Get()->SiblingIndex() + 1);
    fx.anchorMin = {0, 1};
    fx.anchorMax = {1, 1};
    fx.pivot = {0.5f, 1};
    fx.anchoredPosition = {0, -MEDAL_CENTRE};
    fx.sizeDelta = {-2 * UiStyle::MARGIN, 160};
    popup.fxGroup = {&WinPopupLook::BuildConfetti(fx)};
    popup.OnCreated();
    return &popup;
}

Image* DailyAwardPopup::MedalImage() const {
    Node* node = medal.Get();
    return node ? node->Get<Image>() : nullptr;
}

void DailyAwardPopup::OnCreated() {
    BaseWinPopup::OnCreated();
    Ads::HideBanner();
}

void DailyAwardPopup::Start() {
    BaseWinPopup::Start();
    TweenCircle(1);
}

void DailyAwardPopup::Update() {
    Node* picture = rays.Get();
    auto* sunburst = picture && picture->active ? picture->Get<RaysPicture>() : nullptr;
    if (!sunburst) return;
    // The rays stand behind the medal wherever it is.
    if (Node* fade = medalFade.Get()) picture->anchoredPosition = fade->anchoredPosition;
    WinPopupLook::TurnRays(*this, *sunburst, speed);
}

void DailyAwardPopup::OnEscape(bool& removeLast) {
    if (hardwareCallback) hardwareCallback();
}

void DailyAwardPopup::Setup(const DailyDay* day, std::function<void()> onClickContinue,
                            std::function<void()> onClickMenu, std::function<void()> onHardwareBack) {
    continueAction = std::move(onClickContinue);
    menuAction = std::move(onClickMenu);
    hardwareCallback = std::move(onHardwareBack);
    if (Node* picture = rays.Get()) picture->SetActive(true);
    const std::pair<Text*, const char*> captions[] = {
        {titleText, "win_title"}, {continueText, "button_continue"}, {homeText, "button_home"}};
    for (auto [label, key] : captions)
        if (label) Loc::GetLocStringAsync(label, key);

    // The medal fills from what the day held before this win to what it holds now: a
    // first win from empty to full, a replay stays full.
    float start = 1, target = 1;
    CalendarDate date = DailyController::CurrentDate();
    bool won = true;
    if (day) {
        start = std::clamp(float(day->Wins() - 1), 0.0f, 1.0f);
        target = std::clamp(day->Fill(), 0.0f, 1.0f);
        date = {day->Year(), day->Month(), day->Day()};
        won = day->Wins() > 0;
    }
    if (Image* image = MedalImage()) image->fillAmount = start;
    SetMessage(won ? "win_daily_noreward" : "win_daily_reward", date.month, date.day);

    if (Engine* engine = Engine::Current())
        showTask = engine->GetScheduler().Delay(
            SHOW_DELAY, true, [this, start, target] { ShowAward(start, target); }, Owner(*this));
}

void DailyAwardPopup::ShowUndosUsed(int undos) {
    Node* note = undoNoteText ? &undoNoteText->GetNode() : nullptr;
    Node* buttons = buttonsRow.Get();
    Node* card = tweenTarget.Get();
    if (!note || !buttons || !card) return;
    const bool shown = undos > 0;
    // The card keeps its place; only its height follows the note.
    card->sizeDelta.y = CARD_HEIGHT + (shown ? NOTE_HEIGHT : 0);
    buttons->anchoredPosition.y = -(BUTTONS_TOP + (shown ? NOTE_HEIGHT : 0));
    note->SetActive(shown);
    if (shown) Loc::GetLocStringAsync(undoNoteText, "result_undos_used", {}, {std::to_string(undos)});
}

void DailyAwardPopup::SetMessage(const std::string& messageKey, int month, int dayNumber) {
    std::optional<std::string> monthKey = Loc::GetMonthKey(month);
    if (!messageText) return;
    if (!monthKey) {
        GameLog::Error(GameLog::LOC(), "No month", month);
        return;
    }
    // The month's name first, then the message formatted with "<month> <day>".
    NodeRef label(messageText->GetNode());
    Loc::GetLocStringAsync(*monthKey, {}, [label, messageKey, dayNumber](const std::string& monthName) {
        Node* node = label.Get();
        if (Text* text = node ? node->Get<Text>() : nullptr)
            Loc::GetLocStringAsync(text, messageKey, {}, {monthName + " " + std::to_string(dayNumber)});
    });
}

void DailyAwardPopup::ShowAward(float from, float to) {
    SoundPlayer::Play("win");
    Celebrate();
    for (NodeRef& ref : showGroup)
        if (Node* node = ref.Get()) tweens.push_back(Tween::Fade(*node, 1, SHOW_FADE).SetUnscaledTime());
    CircleEffect effect = GameValues::Current().GetCircleEffect();
    NodeRef ref = medal;
    tweens.push_back(Tween::Value(from, to, 2 * effect.duration,
                                  [ref](float fill) {
                                      Node* node = ref.Get();
                                      if (Image* image = node ? node->Get<Image>() : nullptr)
                                          image->fillAmount = fill;
                                  })
                         .SetEase(effect.ease)
                         .SetUnscaledTime()
                         .BindTo(GetNode()));
}

void DailyAwardPopup::OnMedalFade() {
    Node* fade = medalFade.Get();
    if (!fade) return;
    CircleEffect effect = GameValues::Current().GetCircleEffect();
    tweens.push_back(Tween::Fade(*fade, 0, effect.duration / 2.5f).SetEase(effect.ease).SetUnscaledTime());
}

} // namespace korvel
