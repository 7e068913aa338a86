/*
 * Builds and runs a full-screen advert card that presents the game modes and the daily challenge.
 * `Build` lays out the whole node tree once, with the close button hidden and the countdown at its
 * full time. Each `Update` takes the elapsed time off `remaining`, and `ShowCountdown` brings the
 * ring and the number into line with it. When the time runs out, the countdown gives way to the
 * close button. A tap on it or the back key then leads to `Close`, which destroys the node and
 * calls `onClosed`.
 */
#include "ads/HouseAdCard.h"

#include <algorithm>
#include <cmath>

#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SafeAreaFitter.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "ui/BackButton.h"
#include "ui/UiBuild.h"
#include "ui/WidthLimit.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float TOP_BAR = TOUCH_TARGET;
constexpr float RING = 96;
constexpr float LOGO = 200;
constexpr float MODE_ROW = 152;
constexpr float MODE_ICON = 88;
constexpr float DAILY_CARD = 232;
constexpr float FOOTER = 104;

// "{0}" and "{1}" of a localized pattern filled in.
std::string Fill(std::string pattern, const std::string& first, const std::string& second) {
    // Each mark is replaced once, at its first place, and a mark the pattern lacks is passed over.
    // The pattern may put them in either order: "{1} {0}" with "May" and "7" gives "7 May".
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"{0}", &first}, {"{1}", &second}}) {
        size_t at = pattern.find(mark);
        if (at != std::string::npos) pattern.replace(at, 3, *value);
    }
    return pattern;
}

// A line of text across its parent, `left` and `right` in from its sides.
Text& Line(Node& parent, const std::string& name, float left, float right, float y, float height,
           const std::string& key, const UiBuild::LabelStyle& style) {
    Node& node = UiBuild::Inset(parent, name, left, right, y, height);
    Text& text = UiBuild::Label(node, key, style);
    text.bestFit = true;
    text.bestFitMax = style.size;
    // A long translation may shrink to the BEST_FIT_FLOOR share of its size, but SMALLEST is the
    // lower bound whatever the style.
    text.bestFitMin = std::max(SMALLEST, style.size * BEST_FIT_FLOOR);
    return text;
}

// One mode: its picture in a round tile, its name and what it asks of the player.
void ModeRow(Node& card, int index, const char* type) {
    // Rows follow at a step of MODE_ROW + RELATED under a top gap of GROUP. `modesHeight` in
    // `Build` is added up from the same sizes, so the two must change together.
    float y = GROUP + index * (MODE_ROW + RELATED);
    Node& row = UiBuild::Inset(card, std::string("mode_") + type, 0, 0, y, MODE_ROW);
    Node& tile = UiBuild::Place(row, "tile", GROUP, (MODE_ROW - TOUCH_TARGET) / 2, TOUCH_TARGET, TOUCH_TARGET);
    UiBuild::Panel(tile, "general", TOUCH_TARGET / 2);
    Node& icon = tile.AddChild("icon");
    icon.sizeDelta = {MODE_ICON, MODE_ICON};
    // `type` selects the picture here and both texts below: "snake" needs art/type_snake.svg,
    // game_type_snake and house_ad_snake.
    UiBuild::Icon(icon, std::string("art/type_") + type + ".svg", "buttonText");
    float textX = GROUP + TOUCH_TARGET + GROUP;
    Line(row, "name", textX, GROUP, RELATED, 60, std::string("game_type_") + type,
         {SECTION_TITLE, true, "title", TextAlign::Left, false});
    Line(row, "about", textX, GROUP, RELATED + 64, 56, std::string("house_ad_") + type,
         {CAPTION, false, "descr", TextAlign::Left, false});
}

} // namespace

// Creates the card under `layer` and returns the component, which lives on the new root node. The
// fields are filled before the layout, since the badge, the footer and the first countdown display
// depend on the content.
HouseAdCard& HouseAdCard::Build(Node& layer, const Content& content, std::function<void()> onClosed) {
    Node& root = layer.AddChild(NODE_NAME);
    root.Stretch();
    // The backdrop takes every tap: nothing under an advert can be pressed.
    UiBuild::Panel(root, "background", 0);
    HouseAdCard& card = root.Add<HouseAdCard>();
    card.unit = content.unit;
    card.rewarded = content.rewarded;
    // `total` keeps its value as the divisor for the ring, while `remaining` runs down.
    card.total = card.remaining = content.countdown;
    card.onClosed = std::move(onClosed);

    Node& safe = root.AddChild("safeArea");
    safe.Stretch();
    safe.Add<SafeAreaFitter>();
    if (Engine* engine = Engine::Current()) safe.Get<SafeAreaFitter>()->Fit(engine->GetDevice());
    // A column no wider than the page's buttons on a wide canvas.
    Node& column = safe.AddChild("column");
    column.anchorMin = {0.5f, 0};
    column.anchorMax = {0.5f, 1};
    column.pivot = {0.5f, 0.5f};
    column.sizeDelta.y = 0;
    // The column's contents are inset by MARGIN on both sides, so the limit adds both margins to
    // leave them COLUMN_MAX_WIDTH.
    column.Add<WidthLimit>([](WidthLimit& limit) { limit.maxWidth = COLUMN_MAX_WIDTH + 2 * MARGIN; }).Apply();

    // The top bar: what this is at the left, the countdown and then the close button at the right.
    Node& badge = UiBuild::Place(column, "adBadge", MARGIN, MARGIN + (TOP_BAR - 64) / 2, 200, 64);
    // 32 is half the badge's height of 64, which makes its ends round.
    UiBuild::Panel(badge, "separator", 32);
    badge.Get<Image>()->raycastTarget = false;
    Node& badgeText = badge.AddChild("text");
    badgeText.Stretch();
    badgeText.sizeDelta = {-RELATED * 2, 0};
    Text& badgeLabel = UiBuild::Label(badgeText, content.rewarded ? "house_ad_badge_reward" : "house_ad_badge",
                                      {SMALLEST, true, "descr"});
    badgeLabel.bestFit = true;
    badgeLabel.bestFitMax = SMALLEST;
    badgeLabel.bestFitMin = SMALLEST * BEST_FIT_FLOOR;

    Node& countdown = UiBuild::PlaceRight(column, "countdown", MARGIN, MARGIN, TOP_BAR, TOP_BAR);
    // Held so that `Update` can hide the ring, its track and the number in one step.
    card.countdownGroup = NodeRef(&countdown);
    Node& track = countdown.AddChild("track");
    track.sizeDelta = {RING, RING};
    auto& trackRing = track.Add<Image>();
    trackRing.shape = ImageShape::Ring;
    trackRing.ringThickness = 8;
    trackRing.raycastTarget = false;
    UiBuild::ThemeColor(track, "separator");
    Node& ring = countdown.AddChild("ring");
    ring.sizeDelta = {RING, RING};
    card.countdownRing = &ring.Add<Image>();
    card.countdownRing->shape = ImageShape::Ring;
    card.countdownRing->ringThickness = 8;
    card.countdownRing->fillAmount = 1;
    card.countdownRing->raycastTarget = false;
    UiBuild::ThemeColor(ring, "general");
    Node& number = countdown.AddChild("countdownText");
    number.Stretch();
    card.countdownText = &UiBuild::Label(number, "", {BODY, true, "title"});

    // Takes the same place as the countdown; the button is switched off below until the countdown
    // is hidden.
    Node& close = UiBuild::PlaceRight(column, "buttonClose", MARGIN, MARGIN, TOP_BAR, TOP_BAR);
    Node& closeDisc = close.AddChild("disc");
    closeDisc.sizeDelta = {RING, RING};
    UiBuild::Panel(closeDisc, "separator", RING / 2);
    closeDisc.Get<Image>()->raycastTarget = false;
    auto& hit = close.Add<Image>();
    // The clear image is the button's touch surface. The disc and the bars do not take taps, so
    // the whole TOP_BAR square responds, not just the visible shapes.
    hit.color = Color::Clear();
    card.buttonClose = &close.Add<Button>();
    // A cross of two bars, as the other dialogs draw it.
    for (float turn : {45.0f, -45.0f}) {
        Node& bar = close.AddChild("bar");
        bar.anchorMin = bar.anchorMax = {0.5f, 0.5f};
        bar.pivot = {0.5f, 0.5f};
        bar.sizeDelta = {RING * 0.5f, 6};
        bar.localRotation = turn;
        UiBuild::Panel(bar, "icon", 3);
        bar.Get<Image>()->raycastTarget = false;
    }
    close.SetActive(false);
    HouseAdCard* self = &card;
    // The subscription is owned by the card, so the captured pointer is tied to the card's own
    // lifetime.
    card.buttonClose->onClick.Subscribe(Owner(card), [self] {
        SoundPlayer::PlayUIClick();
        self->Close();
    });

    // The game: its picture, its name and what it offers, then its modes and today's daily
    // challenge, in one block in the middle of the room under the top bar.
    const float modesHeight = 2 * GROUP + 3 * MODE_ROW + 2 * RELATED;
    // Adds up the same steps that `y` takes below, with 88 for the title and 112 for the subtitle.
    // A height or gap changed in only one of the two places would leave the block off centre.
    const float blockHeight =
        LOGO + GROUP + 88 + RELATED + 112 + GROUP + modesHeight + GROUP + DAILY_CARD + GROUP + FOOTER;
    Node& block = column.AddChild("block");
    block.anchorMin = {0, 0.5f};
    block.anchorMax = {1, 0.5f};
    block.pivot = {0.5f, 0.5f};
    block.sizeDelta = {0, blockHeight};
    // The free room starts MARGIN + TOP_BAR below the column's top, so its middle lies half that
    // distance below the column's middle; negative y points down.
    block.anchoredPosition = {0, -(MARGIN + TOP_BAR) / 2};
    float y = 0;
    auto& logo = UiBuild::PlaceCentred(block, "logo", y, LOGO, LOGO).Add<Image>();
    logo.shape = ImageShape::Sprite;
    logo.sprite = "art/app_icon.svg";
    logo.preserveAspect = true;
    logo.raycastTarget = false;
    y += LOGO + GROUP;
    Line(block, "title", MARGIN, MARGIN, y, 88, "our_game_korvel", {SCREEN_TITLE, true, "title"});
    y += 88 + RELATED;
    Line(block, "subtitle", MARGIN, MARGIN, y, 112, "house_ad_title", {BODY, false, "descr"});
    y += 112 + GROUP;

    // The three modes on one card.
    Node& modes = UiBuild::Inset(block, "modes", MARGIN, MARGIN, y, modesHeight);
    UiBuild::Panel(modes, "panel", CARD_RADIUS);
    modes.Get<Image>()->raycastTarget = false;
    ModeRow(modes, 0, "classic");
    ModeRow(modes, 1, "snake");
    ModeRow(modes, 2, "spiral");
    y += modesHeight + GROUP;

    // Today's daily challenge, on the colour of a win.
    Node& daily = UiBuild::Inset(block, "daily", MARGIN, MARGIN, y, DAILY_CARD);
    UiBuild::Panel(daily, "winBackdrop", CARD_RADIUS);
    daily.Get<Image>()->raycastTarget = false;
    Node& calendar = UiBuild::Place(daily, "icon", GROUP, (DAILY_CARD - 112) / 2, 112, 112);
    UiBuild::Icon(calendar, "art/daily.svg", "winText");
    float textX = GROUP + 112 + GROUP;
    Line(daily, "name", textX, GROUP, GROUP, 60, "title_daily_challenge_1",
         {SECTION_TITLE, true, "winText", TextAlign::Left, false});
    // Starts empty, because its text depends on two lookups that may answer later.
    Text& date = Line(daily, "date", textX, GROUP, GROUP + 64, 52, "", {BODY, true, "winText", TextAlign::Left, false});
    Line(daily, "about", textX, GROUP, GROUP + 120, 52, "house_ad_daily",
         {CAPTION, false, "winText", TextAlign::Left, false});
    // A month without a key leaves the date line empty.
    if (auto monthKey = Loc::GetMonthKey(content.month)) {
        std::string dayText = std::to_string(content.day);
        // The first lookup gets the month's name, the second the pattern that joins it to the day.
        // The card may be closed before either answers, and `date` is captured by reference, so
        // both callbacks check the root's lifetime before going on.
        Loc::GetLocStringAsync(*monthKey, [&date, dayText, life = root.GetLifetime().Weak()](const std::string& month) {
            if (life.expired()) return;
            Loc::GetLocStringAsync("house_ad_daily_date", [&date, dayText, month, life](const std::string& pattern) {
                if (!life.expired()) date.text = Fill(pattern, month, dayText);
            });
        });
    }
    y += DAILY_CARD + GROUP;

    Line(block, "footer", MARGIN, MARGIN, y, FOOTER, content.rewarded ? "house_ad_reward" : "house_ad_footer",
         {CAPTION, false, "descr"});
    // Shows the starting number at once, without waiting for the first `Update`. It needs the ring
    // and the text made above.
    card.ShowCountdown();
    return card;
}

void HouseAdCard::Start() {
    BackButton::AddBack(this);
}

// Pairs with `Start`: the back handler holds a pointer to this card, so it must be taken off
// before the card is gone.
void HouseAdCard::OnDestroy() {
    BackButton::RemoveBack(this);
}

void HouseAdCard::ShowCountdown() {
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when the time is really over.
    int second = static_cast<int>(std::ceil(std::max(0.0f, remaining)));
    if (countdownRing) countdownRing->fillAmount = total > 0 ? std::clamp(remaining / total, 0.0f, 1.0f) : 0;
    // The ring moves on every call, but the text is set only when the whole second changes.
    if (second == shownSecond) return;
    shownSecond = second;
    if (countdownText) countdownText->text = std::to_string(second);
}

void HouseAdCard::Update() {
    // Also makes the switch to the close button below happen once, as `remaining` is 0 from then
    // on.
    if (closed || remaining <= 0) return;
    Engine* engine = Engine::Current();
    // Unscaled time keeps the countdown running when game time is slowed or stopped. Without an
    // engine no time passes.
    remaining -= engine ? static_cast<float>(engine->UnscaledDeltaTime()) : 0;
    ShowCountdown();
    if (remaining > 0) return;
    // The last step usually overshoots below zero, so the value is set back to exactly 0.
    remaining = 0;
    if (Node* group = countdownGroup.Get()) group->SetActive(false);
    if (buttonClose) buttonClose->GetNode().SetActive(true);
    GameLog::Print(GameLog::ADS(), "House ads:", "close button shown", unit);
}

void HouseAdCard::Close() {
    // Both the button and the back key come through here, so this one test covers a second call
    // and a call that comes too early.
    if (closed || !Closable()) return;
    closed = true;
    // Moved to a local first, because destroying the node takes this component with it. After
    // `Destroy` only the local is used, and the callback runs with the card already dismissed.
    auto done = std::move(onClosed);
    onClosed = nullptr;
    GetNode().Destroy();
    if (done) done();
}

void HouseAdCard::OnEscape(bool& removeLast) {
    // An advert cannot be left before its countdown has run out.
    removeLast = false;
    // Does nothing while the card is not closable. When it does close, `OnDestroy` takes the card
    // off the back handler, which is why `removeLast` stays false in both cases.
    Close();
}

} // namespace korvel
