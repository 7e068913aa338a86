#pragma once
// The process-wide event hub: the game reports what happens in play and in the app's life
// to listeners the raiser does not know (mainly the analytics mapper). Handler lists are
// replaced by compare-and-swap, so a change made concurrently is never lost.

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/Event.h"

namespace korvel {

class Level;
class GameNotifications;

// A hub event whose list only the hub can raise: others subscribe and unsubscribe.
template <class... Args> class HubEvent {
public:
    using Token = EventToken;

    // Any callable; a plain function is remembered as itself, so Unsubscribe(fn) finds it.
    template <class F>
    requires std::is_invocable_v<F&, Args...> Token Subscribe(F&& handler) {
        if constexpr (std::is_convertible_v<F, void (*)(Args...)> && !std::is_class_v<std::remove_cvref_t<F>>)
            return event.Subscribe(static_cast<void (*)(Args...)>(handler));
        else
            return event.Subscribe(std::function<void(Args...)>(std::forward<F>(handler)));
    }
    void Unsubscribe(Token token) { event.Unsubscribe(token); }
    template <class T> Token Subscribe(T* owner, void (T::*method)(Args...)) {
        return event.Subscribe(owner, method);
    }
    template <class T> void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        event.Unsubscribe(owner, method);
    }
    void Unsubscribe(void (*fn)(Args...)) { event.Unsubscribe(fn); }
    size_t Count() const { return event.Count(); }

private:
    friend class GameNotifications;
    void Raise(Args... args) const { event.Raise(args...); }
    AtomicEvent<Args...> event;
};

class GameNotifications {
public:
    GameNotifications() = delete;

    // Raised events.
    static HubEvent<> onSave;
    static HubEvent<const Level&> onLevelStart;
    static HubEvent<const Level&> onLevelEnd;
    static HubEvent<const Level&> onLevelQuit;
    static HubEvent<const Level&> onDailyLevelStart;
    static HubEvent<const Level&> onDailyLevelEnd;
    static HubEvent<const Level&> onDailyLevelQuit;
    static HubEvent<const std::string&, int64_t> onPostScore;
    static HubEvent<> onRateShow;
    static HubEvent<> onRateYes;
    static HubEvent<> onRateNo;
    static HubEvent<> onRateCancel;
    static HubEvent<const std::string&> onOurGameClick;

    // Open lists: public, raised, and listened to by nobody today.
    static AtomicEvent<> onMove;
    static AtomicEvent<const Level&> onGameStarting;
    static AtomicEvent<const Level&> onGameStarted;
    static AtomicEvent<> onAppStarted;

    // The advertising driver's: a load asked, an advert loaded, a show started, a show
    // ended (placement and result), the banner shown and tapped.
    static HubEvent<> onAdRewardedRequest;
    static HubEvent<> onAdRewardedReady;
    static HubEvent<const std::string&> onAdRewardedStart;
    static HubEvent<const std::string&, const std::string&> onAdRewardedFinish;
    static HubEvent<> onAdInterstitialRequest;
    static HubEvent<> onAdInterstitialReady;
    static HubEvent<const std::string&> onAdInterstitialStart;
    static HubEvent<const std::string&, const std::string&> onAdInterstitialFinish;
    static HubEvent<> onAdBannerClick;
    static HubEvent<> onAdBannerShow;

    // Declared for the analytics mapper; nothing raises them.
    static HubEvent<> onTutorialBegin;
    static HubEvent<> onTutorialOpen;
    static HubEvent<> onTutorialComplete;
    static HubEvent<> onTutorialSkip;
    static HubEvent<> onTutorialRepeat;
    static HubEvent<int> onTutorialStep;
    static HubEvent<> onUseHint;
    static HubEvent<const Level&> onLevelRestart;
    static HubEvent<const Level&> onDailyLevelRestart;
    static HubEvent<const std::string&> onAchievementUnlocked;
    static HubEvent<bool> onSocialActivated;

    static void RaiseSave() { onSave.Raise(); }
    static void RaiseMove() { onMove.Raise(); }
    static void RaiseUseHint() { onUseHint.Raise(); }
    static void RaiseGameStarting(const Level& level) { onGameStarting.Raise(level); }
    static void RaiseGameStarted(const Level& level) { onGameStarted.Raise(level); }
    static void RaiseAppStarted() { onAppStarted.Raise(); }
    static void RaiseLevelStart(const Level& level) { onLevelStart.Raise(level); }
    static void RaiseLevelEnd(const Level& level) { onLevelEnd.Raise(level); }
    static void RaiseLevelQuit(const Level& level) { onLevelQuit.Raise(level); }
    static void RaiseDailyLevelStart(const Level& level) { onDailyLevelStart.Raise(level); }
    static void RaiseDailyLevelEnd(const Level& level) { onDailyLevelEnd.Raise(level); }
    static void RaiseDailyLevelQuit(const Level& level) { onDailyLevelQuit.Raise(level); }
    static void RaisePostScore(const std::string& leaderboardId, int64_t value) {
        onPostScore.Raise(leaderboardId, value);
    }
    static void RaiseRateShow() { onRateShow.Raise(); }
    static void RaiseRateYes() { onRateYes.Raise(); }
    static void RaiseRateNo() { onRateNo.Raise(); }
    static void RaiseRateCancel() { onRateCancel.Raise(); }
    static void RaiseOurGameClick(const std::string& title) { onOurGameClick.Raise(title); }
    static void RaiseAdRewardedRequest() { onAdRewardedRequest.Raise(); }
    static void RaiseAdRewardedReady() { onAdRewardedReady.Raise(); }
    static void RaiseAdRewardedStart(const std::string& placementId) { onAdRewardedStart.Raise(placementId); }
    static void RaiseAdRewardedFinish(const std::string& placementId, const std::string& result) {
        onAdRewardedFinish.Raise(placementId, result);
    }
    static void RaiseAdInterstitialRequest() { onAdInterstitialRequest.Raise(); }
    static void RaiseAdInterstitialReady() { onAdInterstitialReady.Raise(); }
    static void RaiseAdInterstitialStart(const std::string& placementId) { onAdInterstitialStart.Raise(placementId); }
    static void RaiseAdInterstitialFinish(const std::string& placementId, const std::string& result) {
        onAdInterstitialFinish.Raise(placementId, result);
    }
    static void RaiseAdBannerClick() { onAdBannerClick.Raise(); }
    static void RaiseAdBannerShow() { onAdBannerShow.Raise(); }
};

} // namespace korvel
