/*
 * Turns game notifications into calls on an analytics service. Init pairs hub events with member
 * handlers through Listen, which also stores a closure that undoes each pairing; the destructor
 * runs those closures. A handler picks the event names and builds a parameter list, then hands
 * both to Send, the one place that checks availability, calls the service and absorbs its
 * exceptions. Construction subscribes nothing, so events raised before Init are not seen here.
 */
#include "telemetry/AnalyticsController.h"

#include <exception>

#include "board/Level.h"
#include "core/GameNotifications.h"
#include "save/PlatformUtils.h"
#include "log/GameLog.h"
#include "telemetry/ServicesController.h"

namespace korvel {

namespace {
using Hub = GameNotifications;
// Null is what Send tests to skip the standard event, so a handler passing this logs one event
// instead of two.
const char* const NO_PREDEFINED = nullptr;

// `first` is the enum number of the first name in the table. With first = -1, value -1 gives index
// 0 and value 3 gives index 4; in a table of five, value 4 gives index 5, fails the range test and
// comes back as "4".
std::string NameOr(const char* const* names, int count, int first, int value) {
    int index = value - first;
    return index >= 0 && index < count ? names[index] : std::to_string(value);
}
} // namespace

// Only a reference is kept, so the service must outlive the controller.
AnalyticsController::AnalyticsController(IAnalyticsService& service) : service(service) {}

AnalyticsController::~AnalyticsController() {
    // Set before unsubscribing, so that a handler still reached during teardown stops in Send and
    // does not touch the service.
    shuttingDown = true;
    // The hub events are static and were given `this`; skipping this loop would leave them
    // pointing at a destroyed controller.
    for (auto& unsubscribe : unsubscribers)
        unsubscribe();
}

std::string AnalyticsController::ModeText(Mode mode) {
    // The order must follow the enum's numbers from -1 upward, and the count passed below must
    // change with the table: -1 is "none", 0 is "game", 3 is "event".
    static const char* const names[] = {"none", "game", "progress", "daily", "event"};
    return NameOr(names, 5, -1, static_cast<int>(mode));
}

std::string AnalyticsController::GameTypeText(GameType type) {
    // This table starts at 0 and has no "none" entry, so -1 gives "-1" here, unlike the other two
    // enumerations.
    static const char* const names[] = {"classic", "snake", "spiral"};
    return NameOr(names, 3, 0, static_cast<int>(type));
}

std::string AnalyticsController::DifficultyText(Difficulty difficulty) {
    // Numbered from -1 as well: 0 is "easy", 7 is "legend", and 8 comes back as "8".
    static const char* const names[] = {"none",   "easy", "basic",  "medium", "hard",
                                        "expert", "pro",  "master", "legend"};
    return NameOr(names, 9, -1, static_cast<int>(difficulty));
}

// A template because the hub events differ in their argument types; storing the undo step as a
// plain closure lets one vector hold them all.
template <class HubEventT, class Method> void AnalyticsController::Listen(HubEventT& hub, Method method) {
    hub.Subscribe(this, method);
    // The hub event is captured by reference, so it must still exist when the destructor runs
    // this. The same object and method pointer are passed as in Subscribe, to name the same
    // subscription.
    unsubscribers.push_back([this, &hub, method] { hub.Unsubscribe(this, method); });
}

void AnalyticsController::Init() {
    // A non-empty list doubles as the mark that Init has run; a second pass would subscribe each
    // handler twice and double the events. In the editor the list stays empty, so the destructor
    // has nothing to undo.
    if (PlatformUtils::IsEditor() || !unsubscribers.empty()) return;
    using A = AnalyticsController;
    Listen(Hub::onLevelStart, &A::OnLevelStart);
    Listen(Hub::onLevelEnd, &A::OnLevelEnd);
    Listen(Hub::onLevelRestart, &A::OnLevelRestart);
    Listen(Hub::onLevelQuit, &A::OnLevelQuit);
    Listen(Hub::onDailyLevelStart, &A::OnDailyLevelStart);
    Listen(Hub::onDailyLevelEnd, &A::OnDailyLevelEnd);
    Listen(Hub::onDailyLevelRestart, &A::OnDailyLevelRestart);
    Listen(Hub::onDailyLevelQuit, &A::OnDailyLevelQuit);
    Listen(Hub::onSocialActivated, &A::OnSocialActivated);
    Listen(Hub::onPostScore, &A::OnPostScore);
    Listen(Hub::onAchievementUnlocked, &A::OnAchievementUnlocked);
    Listen(Hub::onOurGameClick, &A::OnOurGameClick);
    Listen(Hub::onRateShow, &A::OnRateShow);
    Listen(Hub::onRateYes, &A::OnRateYes);
    Listen(Hub::onRateNo, &A::OnRateNo);
    Listen(Hub::onRateCancel, &A::OnRateCancel);
    Listen(Hub::onUseHint, &A::OnUseHint);
    Listen(Hub::onTutorialBegin, &A::OnTutorialBegin);
    Listen(Hub::onTutorialComplete, &A::OnTutorialComplete);
    Listen(Hub::onTutorialOpen, &A::OnTutorialOpen);
    Listen(Hub::onTutorialSkip, &A::OnTutorialSkip);
    Listen(Hub::onTutorialRepeat, &A::OnTutorialRepeat);
    Listen(Hub::onTutorialStep, &A::OnTutorialStep);
    Listen(Hub::onAdBannerClick, &A::OnAdBannerClick);
    Listen(Hub::onAdBannerShow, &A::OnAdBannerShow);
    Listen(Hub::onAdInterstitialRequest, &A::OnAdInterstitialRequest);
    Listen(Hub::onAdInterstitialReady, &A::OnAdInterstitialReady);
    Listen(Hub::onAdInterstitialStart, &A::OnAdInterstitialStart);
    Listen(Hub::onAdInterstitialFinish, &A::OnAdInterstitialFinish);
    Listen(Hub::onAdRewardedRequest, &A::OnAdRewardedRequest);
    Listen(Hub::onAdRewardedReady, &A::OnAdRewardedReady);
    Listen(Hub::onAdRewardedStart, &A::OnAdRewardedStart);
    Listen(Hub::onAdRewardedFinish, &A::OnAdRewardedFinish);
}

void AnalyticsController::Send(const char* predefined, const std::string& name,
                               const AnalyticsParameters& parameters) {
    // Availability is asked at each send and not in Init, so handlers may be subscribed before the
    // services are up.
    if (shuttingDown || !ServicesController::Available()) return;
    // Fire-and-forget: a failing service must not end the hub's raise for other listeners.
    try {
        // The standard event goes out bare; the parameters travel only with the named event after
        // it. Both share one try block, so if this call throws, the named event is not sent
        // either.
        if (predefined) service.LogEvent(predefined);
        service.LogEvent(name, parameters);
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::SERVICES(), "Analytics event", name, "failed:", e.what());
    }
}

AnalyticsParameters AnalyticsController::GameParameters(const Level& level) {
    // The level number is widened to int64_t, the same integer type that a posted score uses.
    return {{"param_mode", ModeText(level.mode)},
            {"param_game_type", GameTypeText(level.gameType)},
            {"param_diff", DifficultyText(level.difficulty)},
            {"param_level", static_cast<int64_t>(level.levelNumber)}};
}

// Daily events carry the level number alone; mode, game type and difficulty are left out.
AnalyticsParameters AnalyticsController::DailyParameters(const Level& level) {
    return {{"param_level", static_cast<int64_t>(level.levelNumber)}};
}

// Pointers tell an absent value from an empty one: null leaves the parameter out, while an empty
// string is still sent. A request yields one parameter, a start two, a finish three.
AnalyticsParameters AnalyticsController::AdParameters(const std::string* placementId,
                                                      const std::string* result) {
    AnalyticsParameters parameters{{"param_ad_platform", std::string(AD_PLATFORM)}};
    if (placementId) parameters.push_back({"param_placement", *placementId});
    if (result) parameters.push_back({"param_result", *result});
    return parameters;
}

using Predef = IAnalyticsService;

void AnalyticsController::OnLevelStart(const Level& level) {
    Send(Predef::EVENT_LEVEL_START, "event_level_game_start", GameParameters(level));
}
void AnalyticsController::OnLevelEnd(const Level& level) {
    Send(Predef::EVENT_LEVEL_END, "event_level_game_end", GameParameters(level));
}
void AnalyticsController::OnLevelRestart(const Level& level) {
    // Restarting and quitting have no standard event here, so they do not add to the standard
    // level starts and ends.
    Send(NO_PREDEFINED, "event_level_game_restart", GameParameters(level));
}
void AnalyticsController::OnLevelQuit(const Level& level) {
    Send(NO_PREDEFINED, "event_level_game_quit", GameParameters(level));
}
void AnalyticsController::OnDailyLevelStart(const Level& level) {
    // Daily levels share the standard start event with ordinary ones; only the name of the second
    // event tells them apart.
    Send(Predef::EVENT_LEVEL_START, "event_level_daily_start", DailyParameters(level));
}
void AnalyticsController::OnDailyLevelEnd(const Level& level) {
    Send(Predef::EVENT_LEVEL_END, "event_level_daily_end", DailyParameters(level));
}
void AnalyticsController::OnDailyLevelRestart(const Level& level) {
    Send(NO_PREDEFINED, "event_level_daily_restart", DailyParameters(level));
}
void AnalyticsController::OnDailyLevelQuit(const Level& level) {
    Send(NO_PREDEFINED, "event_level_daily_quit", DailyParameters(level));
}
void AnalyticsController::OnSocialActivated(bool success) {
    // The outcome travels as the text "True" or "False" in the second event.
    Send(Predef::EVENT_LOGIN, "event_gpgs_auth", {{"login", FlagText(success)}});
}
void AnalyticsController::OnPostScore(const std::string& leaderboardId, int64_t value) {
    // The standard event alone, its one parameter named after the leaderboard.
    Send(NO_PREDEFINED, Predef::EVENT_POST_SCORE, {{leaderboardId, value}});
}
void AnalyticsController::OnAchievementUnlocked(const std::string& achievementId) {
    // The standard name is passed as the named event, not as the predefined one, because Send logs
    // predefined events without parameters and the achievement id would be lost.
    Send(NO_PREDEFINED, Predef::EVENT_UNLOCK_ACHIEVEMENT, {{"param_achievement", achievementId}});
}
void AnalyticsController::OnOurGameClick(const std::string& title) {
    Send(NO_PREDEFINED, "event_ourgame_click", {{"param_title", title}});
}
void AnalyticsController::OnRateShow() {
    Send(NO_PREDEFINED, "event_rate_show");
}
void AnalyticsController::OnRateYes() {
    Send(NO_PREDEFINED, "event_rate_yes");
}
void AnalyticsController::OnRateNo() {
    Send(NO_PREDEFINED, "event_rate_no");
}
void AnalyticsController::OnRateCancel() {
    Send(NO_PREDEFINED, "event_rate_cancel");
}
void AnalyticsController::OnUseHint() {
    Send(NO_PREDEFINED, "event_use_hint");
}
void AnalyticsController::OnTutorialBegin() {
    // With the standard name in the second position, the event is logged once and has no
    // counterpart of the game's own.
    Send(NO_PREDEFINED, Predef::EVENT_TUTORIAL_BEGIN);
}
void AnalyticsController::OnTutorialComplete() {
    Send(NO_PREDEFINED, Predef::EVENT_TUTORIAL_COMPLETE);
}
void AnalyticsController::OnTutorialOpen() {
    Send(NO_PREDEFINED, "event_tutorial_open");
}
void AnalyticsController::OnTutorialSkip() {
    Send(NO_PREDEFINED, "event_tutorial_skip");
}
void AnalyticsController::OnTutorialRepeat() {
    Send(NO_PREDEFINED, "event_tutorial_repeat");
}
void AnalyticsController::OnTutorialStep(int step) {
    Send(NO_PREDEFINED, "event_tutorial_step", {{"param_step", static_cast<int64_t>(step)}});
}
void AnalyticsController::OnAdBannerClick() {
    Send(NO_PREDEFINED, "event_ads_banner_click", AdParameters());
}
void AnalyticsController::OnAdBannerShow() {
    Send(NO_PREDEFINED, "event_ads_banner_show", AdParameters());
}
void AnalyticsController::OnAdInterstitialRequest() {
    Send(NO_PREDEFINED, "event_ads_interstitial_request", AdParameters());
}
void AnalyticsController::OnAdInterstitialReady() {
    Send(NO_PREDEFINED, "event_ads_interstitial_ready", AdParameters());
}
void AnalyticsController::OnAdInterstitialStart(const std::string& placementId) {
    // The standard impression is tied to the start, not to the request or ready events, so an
    // interstitial that loads but never starts logs none.
    Send(Predef::EVENT_AD_IMPRESSION, "event_ads_interstitial_start", AdParameters(&placementId));
}
void AnalyticsController::OnAdInterstitialFinish(const std::string& placementId, const std::string& result) {
    Send(NO_PREDEFINED, "event_ads_interstitial_finish", AdParameters(&placementId, &result));
}
void AnalyticsController::OnAdRewardedRequest() {
    Send(NO_PREDEFINED, "event_ads_rewarded_request", AdParameters());
}
void AnalyticsController::OnAdRewardedReady() {
    Send(NO_PREDEFINED, "event_ads_rewarded_ready", AdParameters());
}
void AnalyticsController::OnAdRewardedStart(const std::string& placementId) {
    // Shares the standard impression event with interstitials; the second name separates the two
    // kinds.
    Send(Predef::EVENT_AD_IMPRESSION, "event_ads_rewarded_start", AdParameters(&placementId));
}
void AnalyticsController::OnAdRewardedFinish(const std::string& placementId, const std::string& result) {
    Send(NO_PREDEFINED, "event_ads_rewarded_finish", AdParameters(&placementId, &result));
}

} // namespace korvel
