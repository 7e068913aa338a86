/*
 * Stands in for an advertising network with timed and randomly failing answers. Initialize must
 * succeed before Load, Show or LoadBanner can; Load puts a unit into loadedUnits after its delay
 * and Show takes it out again, so one load pays for one show. Fails draws each outcome when the
 * call is made, and Later brings the listener its answer on a later frame, bound to the lifetime
 * that the destructor ends. The banner runs apart from this: its callbacks fire inside the call,
 * and one view is kept, hidden and shown again.
 */
#include "ads/HouseAdsSdk.h"

#include "ads/AdsPlacements.h"
#include "ads/HouseAdCard.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Scheduler.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float BANNER_TEXT = 36;
constexpr float BANNER_ICON = 96;
constexpr float BANNER_BADGE = 168;

// A prefix test: rfind starting at 0 can match only at index 0, so "Rewarded_X" passes and
// "X_Rewarded" does not. The result only tells the card which kind it is.
bool IsRewardedUnit(const std::string& unit) {
    return unit.rfind("Rewarded", 0) == 0;
}

// The banner: the game's picture and a line about today's daily challenge across the strip,
// with the advert mark at its right end.
Node& BuildBanner(Node& slot) {
    Node& root = slot.AddChild(HouseAdsSdk::BANNER_NODE);
    root.Stretch();
    UiBuild::Panel(root, "panel", 0);
    Node& rule = root.AddChild("rule");
    // Anchored along the whole y = 1 edge with its pivot on that edge, so the line is as wide as
    // the strip and its 2 units of height lie inside it.
    rule.anchorMin = {0, 1};
    rule.anchorMax = {1, 1};
    rule.pivot = {0.5f, 1};
    rule.sizeDelta = {0, 2};
    UiBuild::Panel(rule, "separator", 0);
    // Left out of hit testing, like the picture and the badge below, so that decorations do not
    // take the tap meant for the Button which ShowBanner puts on the root.
    rule.Get<Image>()->raycastTarget = false;

    Node& icon = root.AddChild("icon");
    icon.anchorMin = icon.anchorMax = {0, 0.5f};
    icon.pivot = {0, 0.5f};
    icon.anchoredPosition = {MARGIN, 0};
    icon.sizeDelta = {BANNER_ICON, BANNER_ICON};
    auto& logo = icon.Add<Image>();
    logo.shape = ImageShape::Sprite;
    logo.sprite = "art/app_icon.svg";
    logo.preserveAspect = true;
    logo.raycastTarget = false;

    Node& badge = root.AddChild("adBadge");
    badge.anchorMin = badge.anchorMax = {1, 0.5f};
    badge.pivot = {1, 0.5f};
    badge.anchoredPosition = {-MARGIN, 0};
    badge.sizeDelta = {BANNER_BADGE, 56};
    UiBuild::Panel(badge, "separator", 28);
    badge.Get<Image>()->raycastTarget = false;
    Node& badgeText = badge.AddChild("text");
    badgeText.Stretch();
    // On a stretched node sizeDelta is added to the parent's size, so this leaves RELATED free on
    // both the left and the right.
    badgeText.sizeDelta = {-2 * RELATED, 0};
    Text& mark = UiBuild::Label(badgeText, "house_ad_badge", {SMALLEST, true, "descr"});
    mark.bestFit = true;
    mark.bestFitMax = SMALLEST;
    mark.bestFitMin = SMALLEST * BEST_FIT_FLOOR;

    Node& line = root.AddChild("text");
    line.Stretch();
    // Between the picture and the mark.
    const float left = MARGIN + BANNER_ICON + GROUP, right = MARGIN + BANNER_BADGE + GROUP;
    // The width shrinks by both reserved parts, and the centre moves by half their difference.
    // MARGIN and GROUP cancel out there: (96 - 168) / 2 = -36, so the text sits 36 units left of
    // centre because the badge is wider than the picture.
    line.sizeDelta = {-left - right, -2 * RELATED};
    line.anchoredPosition = {(left - right) / 2, 0};
    Text& text = UiBuild::Label(line, "house_banner_text", {BANNER_TEXT, true, "title", TextAlign::Left});
    text.bestFit = true;
    text.bestFitMax = BANNER_TEXT;
    text.bestFitMin = SMALLEST;
    return root;
}

} // namespace

HouseAdsSdk::HouseAdsSdk(HouseAdsSettings settings, HouseAdsHost host, uint32_t seed)
    : settings(settings), host(std::move(host)), random(seed) {}

HouseAdsSdk::~HouseAdsSdk() {
    // Ended before the nodes go, so that answers still queued are dropped and a card callback run
    // during its destruction finds the lifetime expired and does not reach the listener.
    lifetime.End();
    if (Node* node = card.Get()) node->Destroy();
    if (Node* node = banner.Get()) node->Destroy();
}

// A delay of zero or less means the next frame, never this call, so callers are not re-entered by
// their own answer. Without a current engine the action is dropped.
void HouseAdsSdk::Later(double seconds, std::function<void()> action) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (seconds <= 0)
        engine->GetScheduler().NextFrame(std::move(action), Owner(lifetime));
    else
        engine->GetScheduler().Delay(seconds, true, std::move(action), Owner(lifetime));
}

// The ends are handled without a draw, which makes 0 and 1 exact and leaves the generator where it
// was. In between, a rate of 0.25 fails on a draw of 0.1 and passes on 0.6. The same seed,
// settings and order of calls repeat the same outcomes.
bool HouseAdsSdk::Fails(float rate) {
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    return std::uniform_real_distribution<float>(0, 1)(random) < rate;
}

void HouseAdsSdk::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
    GameLog::Print(GameLog::ADS(), "House ads:", "metadata", category + "." + key, "=", value);
}

void HouseAdsSdk::Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) {
    // Does nothing while a start is running or after one succeeded. A failed start leaves both
    // flags false, so it can be tried again.
    if (initialized || initializing) return;
    initializing = true;
    GameLog::Print(GameLog::ADS(), "House ads:", "initialising", gameId, "test mode", testMode);
    // Drawn now rather than in the delayed action, so the random sequence follows the order of
    // calls and not the order in which delays run out.
    bool fails = Fails(settings.initFailRate);
    Later(settings.initDelay, [this, listener, fails] {
        initializing = false;
        if (fails) {
            GameLog::Print(GameLog::ADS(), "House ads:", "initialisation failed");
            if (listener) listener->OnInitializationFailed("INTERNAL_ERROR", "house ads: initialisation failed");
            return;
        }
        // Set before the listener is told, because a listener may call Load straight from
        // OnInitializationComplete.
        initialized = true;
        GameLog::Print(GameLog::ADS(), "House ads:", "initialised");
        if (listener) listener->OnInitializationComplete();
    });
}

void HouseAdsSdk::Load(const std::string& unit, IAdsLoadListener* listener) {
    GameLog::Print(GameLog::ADS(), "House ads:", "load", unit);
    if (!initialized) {
        // The unit is captured by value, as the caller's string may be gone by the next frame.
        Later(0, [listener, unit] {
            GameLog::Print(GameLog::ADS(), "House ads:", "load failed", unit, "not initialised");
            if (listener) listener->OnAdsFailedToLoad(unit, "NOT_INITIALIZED", "house ads are not initialised");
        });
        return;
    }
    bool fails = Fails(settings.loadFailRate);
    Later(settings.loadDelay, [this, listener, unit, fails] {
        // A failed load also removes an advert loaded earlier for the same unit, so its state
        // matches the last answer.
        if (fails) {
            loadedUnits.erase(unit);
            GameLog::Print(GameLog::ADS(), "House ads:", "load failed", unit);
            if (listener) listener->OnAdsFailedToLoad(unit, "NO_FILL", "house ads: no fill");
            return;
        }
        // A set holds a unit once: two loads without a show between them still allow a single
        // show.
        loadedUnits.insert(unit);
        GameLog::Print(GameLog::ADS(), "House ads:", "loaded", unit);
        if (listener) listener->OnAdsAdLoaded(unit);
    });
}

void HouseAdsSdk::Show(const std::string& unit, IAdsShowListener* listener) {
    GameLog::Print(GameLog::ADS(), "House ads:", "show", unit);
    // The two texts are kept as bare pointers until the next frame. That holds because the callers
    // below pass string literals, which live as long as the program; a temporary string's c_str()
    // would dangle.
    auto fail = [this, listener, unit](const char* error, const char* message) {
        Later(0, [listener, unit, error, message] {
            GameLog::Print(GameLog::ADS(), "House ads:", "show failed", unit, error);
            if (listener) listener->OnAdsShowFailure(unit, error, message);
        });
    };
    if (!initialized) return fail("NOT_INITIALIZED", "house ads are not initialised");
    if (!loadedUnits.count(unit)) return fail("NOT_READY", "house ads: nothing loaded for this unit");
    if (card.Get()) return fail("ALREADY_SHOWING", "house ads: another advert is up");
    Node* layer = host.cardLayer ? host.cardLayer() : nullptr;
    if (!layer) return fail("INTERNAL_ERROR", "house ads: no layer to show on");
    // The order of checks decides what a failure costs: the refusals above leave the advert loaded
    // for another try, while the random failure below has already used it up.
    loadedUnits.erase(unit);
    if (Fails(settings.showFailRate)) return fail("VIDEO_PLAYER_ERROR", "house ads: the show failed");

    HouseAdCard::Content content;
    content.unit = unit;
    content.rewarded = IsRewardedUnit(unit);
    content.countdown = settings.countdown;
    DateTime today = Clock::Now();
    content.year = today.Year();
    content.month = today.Month();
    content.day = today.Day();
    // The card sits on the host's layer, so its callback holds a weak token and no `this`; it can
    // then run after the SDK has ended without touching it.
    std::weak_ptr<void> alive = lifetime.Weak();
    HouseAdCard& shown = HouseAdCard::Build(*layer, content, [alive, listener, unit] {
        if (alive.expired()) return;
        GameLog::Print(GameLog::ADS(), "House ads:", "closed", unit, "complete");
        if (listener) listener->OnAdsShowComplete(unit, AdsSdkCompletionState::COMPLETED);
    });
    card = NodeRef(&shown.GetNode());
    // Start is reported a frame later, once Show has returned; completion comes separately, from
    // the card's closing callback above.
    Later(0, [listener, unit] {
        GameLog::Print(GameLog::ADS(), "House ads:", "showing", unit);
        if (listener) listener->OnAdsShowStart(unit);
    });
}

void HouseAdsSdk::LoadBanner(const std::string& unit, AdsBannerLoadOptions options) {
    GameLog::Print(GameLog::ADS(), "House ads:", "load banner", unit);
    if (!initialized) {
        GameLog::Print(GameLog::ADS(), "House ads:", "banner load failed", "not initialised");
        if (options.errorCallback) options.errorCallback("house ads are not initialised");
        return;
    }
    // One flag serves all units and is not reset by hiding, so a banner can be shown again without
    // another load.
    bannerLoaded = true;
    if (options.loadCallback) options.loadCallback();
}

void HouseAdsSdk::ShowBanner(const std::string& unit, AdsBannerOptions options) {
    if (!bannerLoaded) {
        GameLog::Print(GameLog::ADS(), "House ads:", "banner not loaded", unit);
        return;
    }
    Node* slot = host.bannerSlot ? host.bannerSlot() : nullptr;
    if (!slot) {
        GameLog::Print(GameLog::ADS(), "House ads:", "no room for the banner", unit);
        return;
    }
    Node* view = banner.Get();
    // The host may offer a different strip than last time, for example after its screen was
    // rebuilt. A view under the old parent cannot be reused, so it is destroyed and built anew
    // below.
    if (view && view->Parent() != slot) {
        view->Destroy();
        view = nullptr;
    }
    if (!view) {
        view = &BuildBanner(*slot);
        banner = NodeRef(view);
        // The whole strip is the banner's tap, answered to whoever showed it last.
        view->Add<Button>().onClick.Subscribe(Owner(lifetime), [this] {
            SoundPlayer::PlayUIClick();
            GameLog::Print(GameLog::ADS(), "House ads:", "banner tapped");
            if (bannerClick) bannerClick();
        });
    }
    // The subscription is made once per view and reads this member at the tap. Replacing it here
    // means that two shows still give one call per tap.
    bannerClick = options.clickCallback;
    view->SetActive(true);
    GameLog::Print(GameLog::ADS(), "House ads:", "banner shown", unit);
    if (options.showCallback) options.showCallback();
}

void HouseAdsSdk::HideBanner(bool destroy) {
    Node* view = banner.Get();
    if (!view) return;
    // A hidden view keeps its node and tap subscription for the next ShowBanner; a destroyed one
    // has to be built again. bannerLoaded stays as it is in both cases.
    if (destroy)
        view->Destroy();
    else
        view->SetActive(false);
    GameLog::Print(GameLog::ADS(), "House ads:", "banner hidden");
}

bool HouseAdsSdk::CardShown() const {
    Node* node = card.Get();
    return node && !node->IsDestroyed();
}

bool HouseAdsSdk::BannerShown() const {
    Node* node = banner.Get();
    // False as well when the view itself is active but a parent is not, as when its screen is
    // hidden.
    return node && !node->IsDestroyed() && node->ActiveInHierarchy();
}

std::string HouseAdsSdk::CardUnit() const {
    Node* node = card.Get();
    auto* shown = node && !node->IsDestroyed() ? node->Get<HouseAdCard>() : nullptr;
    return shown ? shown->unit : std::string();
}

float HouseAdsSdk::CardRemaining() const {
    Node* node = card.Get();
    auto* shown = node && !node->IsDestroyed() ? node->Get<HouseAdCard>() : nullptr;
    // 0 also stands for no card, so only CardShown tells that apart from a countdown that has run
    // out.
    return shown ? shown->remaining : 0;
}

} // namespace korvel
