/*
 * Builds a calendar cell and drives its look through selection, progress and medal states. SetDay
 * starts from Reset, so SetInteract, SetProgress or ShowMedal must come after it. Select and
 * Deselect fade one of two marks and start or stop a pulse, which repeats through StartPulse as a
 * scheduler delay followed by a tween. OnDisable stops the pulse and OnEnable resumes it from the
 * pulsing flag. Text colours go through SetTextColor, which keeps the key so that a theme change
 * can apply it again.
 */
#include "daily/CalendarDateItem.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ThemeController.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

namespace {
// The marks stand inside the narrowest cell a phone canvas gives (about 113 wide).
constexpr float MARK = 104;
constexpr float SMALL_MARK = 68;
constexpr float RING_THICKNESS = 8;
constexpr float MEDAL = 96;
constexpr float DAY_SIZE = 44; // bold: large text, clear of the marks' edges

Color ThemeBase(const std::string& key) {
    ThemeController* themes = ThemeController::Instance();
    return themes ? themes->GetBaseColor(key) : Color::Black();
}

Node& Centred(Node& parent, const std::string& name, float size) {
    Node& node = parent.AddChild(name);
    node.anchorMin = node.anchorMax = {0.5f, 0.5f};
    node.pivot = {0.5f, 0.5f};
    node.sizeDelta = {size, size};
    return node;
}

Image& Shape(Node& node, ImageShape shape) {
    Image& image = node.Add<Image>();
    image.shape = shape;
    // Only the cell's own image may take taps, so the shapes placed over it let them through.
    image.raycastTarget = false;
    return image;
}
} // namespace

CalendarDateItem& CalendarDateItem::Build(Node& node) {
    // The button is the whole cell (a touch target as big as the grid allows).
    Image& hit = node.Add<Image>();
    hit.color = Color::Clear();
    Button& button = node.Add<Button>();
    Node& holder = Centred(node, "holder", MARK);

    Node& active = Centred(holder, "activeGraphic", MARK);
    Shape(active, ImageShape::Circle);
    UiBuild::ThemeColor(active, "general");
    Node& ring = Centred(holder, "fillObject", MARK);
    Image& fill = Shape(ring, ImageShape::Ring);
    fill.ringThickness = RING_THICKNESS;
    fill.fillAmount = 0;
    UiBuild::ThemeColor(ring, "dateMark");
    Node& small = Centred(holder, "activeSmallGraphic", SMALL_MARK);
    Shape(small, ImageShape::Circle);
    UiBuild::ThemeColor(small, "general");
    Node& medal = Centred(holder, "medalGraphic", MEDAL);
    Image& medalImage = Shape(medal, ImageShape::Sprite);
    medalImage.sprite = "art/medal.svg";
    medalImage.preserveAspect = true;
    Node& day = holder.AddChild("dayText");
    day.Stretch();
    Text& text = UiBuild::Label(day, "", {DAY_SIZE, true, "dateActive", TextAlign::Center, false});

    CalendarDateItem& item = node.Add<CalendarDateItem>();
    item.button = &button;
    item.holder = &holder;
    item.activeGraphic = &active;
    item.activeSmallGraphic = &small;
    item.fillObject = &ring;
    item.fill = &fill;
    item.medalGraphic = &medal;
    item.dayText = &text;
    // Starts the cell blank, with its marks hidden and its hit image off, until SetDay turns it
    // into a day.
    item.Reset();
    return item;
}

void CalendarDateItem::OnAttach() {
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int) { ApplyTheme(); });
}

void CalendarDateItem::OnDestroy() {
    tween.Kill();
    pulse.Kill();
    for (Tween& t : markFade) t.Kill();
}

bool CalendarDateItem::IsSelectShown() const {
    // A mark that is fading out still counts, since Deselect makes its node inactive only when the
    // fade ends.
    return (activeGraphic && activeGraphic->active) || (activeSmallGraphic && activeSmallGraphic->active);
}

void CalendarDateItem::SetTextColor(const std::string& key) {
    textKey = key;
    if (dayText) dayText->color = ThemeBase(key);
}

void CalendarDateItem::ApplyTheme() {
    SetTextColor(textKey);
    // A shown mark keeps its colour through a theme change (its fade may be under way).
    for (Node* mark : {activeGraphic, activeSmallGraphic})
        if (mark && mark->active)
            if (Image* image = mark->Get<Image>()) image->color = ThemeBase("general").WithAlpha(image->color.a);
}

void CalendarDateItem::ShowDayNumber() {
    if (dayText) dayText->text = Day > 0 ? std::to_string(Day) : "";
}

void CalendarDateItem::Reset() {
    // The animations stop first: a ring tween or a fade left running would write over the values
    // set below.
    tween.Kill();
    pulse.Kill();
    pulseWait.Cancel();
    pulsing = false;
    for (Tween& t : markFade) t.Kill();
    interact = false;
    HasMedal = false;
    Day = -1;
    // A blank cell must not catch taps; SetDay turns this back on.
    if (Image* hit = GetNode().Get<Image>()) hit->raycastTarget = false;
    if (dayText) dayText->text.clear();
    for (Node* part : {activeGraphic, activeSmallGraphic, medalGraphic, fillObject})
        if (part) part->SetActive(false);
    if (fill) fill->fillAmount = 0;
    if (holder) holder->localScale = {1, 1};
}

void CalendarDateItem::SetDay(const DateTime& date, int day) {
    Reset();
    Date = date;
    Day = day;
    ShowDayNumber();
    if (Image* hit = GetNode().Get<Image>()) hit->raycastTarget = true;
}

void CalendarDateItem::SetInteract(bool value) {
    interact = value;
    SetTextColor(value ? "dateActive" : "dateInActive");
}

void CalendarDateItem::SetProgress(float value, bool forceActive) {
    // At 0 the ring is hidden, unless forceActive asks for it to show empty.
    if (fillObject) fillObject->SetActive(forceActive || value > 0);
    if (fill) fill->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void CalendarDateItem::DoProgress(int wins, int target, float fillValue) {
    tween.Kill();
    if (!fill) return;
    // The ring starts from the win before this one: 3 wins of 4 start at 2/4 = 0.5 and run to
    // fillValue. With 0 wins the start is -0.25, which the clamp in the setter draws as 0.
    float from = target > 0 ? float(wins - 1) / float(target) : 0;
    Image* ring = fill;
    if (fillObject) fillObject->SetActive(true);
    tween = Tween::Value(from, fillValue, PROGRESS_TIME,
                         [ring](float value) { ring->fillAmount = std::clamp(value, 0.0f, 1.0f); })
                .SetEase(Ease::InSine)
                .BindTo(Owner(*this));
}

void CalendarDateItem::HideProgress() {
    if (fillObject) fillObject->SetActive(false);
}

// The pulse plays only while the calendar shows: a hidden daily screen (the player is on
// another tab) must not keep the frames coming.
void CalendarDateItem::OnEnable() {
    // A pulse or a pause already under way is left alone, otherwise two cycles would run side by
    // side.
    if (pulsing && holder && !pulse.IsActive() && !pulseWait.IsPending()) StartPulse();
}

void CalendarDateItem::OnDisable() {
    pulse.Kill();
    pulseWait.Cancel();
    // A punch cut short may leave the holder scaled, so its size is put back.
    if (holder) holder->localScale = {1, 1};
}

void CalendarDateItem::StartPulse() {
    if (!holder) return;
    // Two punches after a pause, again and again while the cell stays selected. The pause
    // is a scheduler delay, not a tween's: the screen sleeps through it.
    Engine* engine = Engine::Current();
    if (!engine) return;
    pulseWait = engine->GetScheduler().Delay(
        PULSE_DELAY,
        [this] {
            // The end of the two punches starts the next pause, so the cycle goes on until the
            // pulse is killed or the pause cancelled.
            pulse = Tween::PunchScale(*holder, {0.1f, 0.1f}, 0.75f, 2, 1)
                        .SetLoops(2)
                        .OnComplete([this] { StartPulse(); })
                        .BindTo(Owner(*this));
        },
        false, Owner(*this));
}

void CalendarDateItem::Select() {
    if (holder) {
        pulse.Kill();
        pulseWait.Cancel();
        holder->localScale = {1, 1};
        pulsing = true;
        StartPulse();
    }
    // The ring's fill picks the mark: 0.5 on a visible ring gives the small one, which fits inside
    // the ring, while 0, 1 or a hidden ring gives the large one.
    float amount = fill && fillObject && fillObject->active ? fill->fillAmount : 0;
    bool partial = amount > 0 && amount < 1;
    Node* shown = partial ? activeSmallGraphic : activeGraphic;
    Node* hidden = partial ? activeGraphic : activeSmallGraphic;
    if (hidden) hidden->SetActive(false);
    if (shown) {
        shown->SetActive(true);
        int slot = partial ? 1 : 0;
        // A fade-out from Deselect may still be running on this mark, and its completion would
        // hide the mark just shown. Slot 0 is the large mark and slot 1 the small one, the same
        // order as in Deselect.
        markFade[slot].Kill();
        if (Image* image = shown->Get<Image>()) image->color = ThemeBase("general").WithAlpha(0);
        markFade[slot] = Tween::Fade(*shown, 1, MARK_FADE).SetEase(Ease::OutCubic).BindTo(Owner(*this));
    }
    // A day with a medal shows no number, so there is no text to recolour.
    if (HasMedal) {
        if (dayText) dayText->text.clear();
    } else {
        SetTextColor("dateSelect");
    }
}

void CalendarDateItem::Deselect() {
    pulse.Kill();
    pulseWait.Cancel();
    pulsing = false;
    if (holder) holder->localScale = {1, 1};
    Node* marks[2] = {activeGraphic, activeSmallGraphic};
    for (int i = 0; i < 2; ++i) {
        Node* mark = marks[i];
        if (!mark || !mark->active) continue;
        markFade[i].Kill();
        markFade[i] = Tween::Fade(*mark, 0, MARK_FADE)
                          .SetEase(Ease::OutCubic)
                          .OnComplete([mark] { mark->SetActive(false); })
                          .BindTo(Owner(*this));
    }
    // A blank cell takes the active colour although its interact is false; a real day returns to
    // the colour SetInteract chose.
    if (!HasMedal) SetTextColor(interact || Day < 0 ? "dateActive" : "dateInActive");
}

void CalendarDateItem::ShowMedal() {
    if (medalGraphic) medalGraphic->SetActive(true);
    HideProgress();
    if (dayText) dayText->text.clear();
    // The flag keeps a later Select or Deselect from treating the cell as a numbered one.
    HasMedal = true;
}

void CalendarDateItem::ShowDefault() {
    // A number over a shown mark needs the selected colour, as in Select.
    SetTextColor(IsSelectShown() ? "dateSelect" : "dateActive");
    ShowDayNumber();
    if (medalGraphic) medalGraphic->SetActive(false);
}

} // namespace korvel
