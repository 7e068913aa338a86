#pragma once
// Turns hub events into analytics events: the only sender of analytics events in the game.
// Every handler first asks whether the services are available and sends nothing when they
// are not; nothing is queued for later.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "telemetry/IAnalyticsService.h"

namespace korvel {

class Level;
enum class Mode : int32_t;
enum class GameType : int32_t;
enum class Difficulty : int32_t;

class AnalyticsController {
public:
    // The advertising network named in "param_ad_platform": the desktop's own house ads.
    static constexpr const char* AD_PLATFORM = "house";

    explicit AnalyticsController(IAnalyticsService& service);
    // Teardown: marks the controller as shutting down, then unsubscribes every handler.
    ~AnalyticsController();
    AnalyticsController(const AnalyticsController&) = delete;
    AnalyticsController& operator=(const AnalyticsController&) = delete;

    // Subscribes every handler to its hub event (once).
    void Init();

    // Enumeration names in lower case; a number outside the enumeration gives its digits.
    static std::string ModeText(Mode mode);
    static std::string GameTypeText(GameType type);
    static std::string DifficultyText(Difficulty difficulty);
    static std::string FlagText(bool flag) { return flag ? "True" : "False"; }

    void OnLevelStart(const Level& level);
    void OnLevelEnd(const Level& level);
    void OnLevelRestart(const Level& level);
    void OnLevelQuit(const Level& level);
    void OnDailyLevelStart(const Level& level);
    void OnDailyLevelEnd(const Level& level);
    void OnDailyLevelRestart(const Level& level);
    void OnDailyLevelQuit(const Level& level);
    void OnSocialActivated(bool success);
    void OnPostScore(const std::string& leaderboardId, int64_t value);
    void OnAchievementUnlocked(const std::string& achievementId);
    void OnOurGameClick(const std::string& title);
    void OnRateShow();
    void OnRateYes();
    void OnRateNo();
    void OnRateCancel();
    void OnUseHint();
    void OnTutorialBegin();
    void OnTutorialComplete();
    void OnTutorialOpen();
    void OnTutorialSkip();
    void OnTutorialRepeat();
    void OnTutorialStep(int step);
    void OnAdBannerClick();
    void OnAdBannerShow();
    void OnAdInterstitialRequest();
    void OnAdInterstitialReady();
    void OnAdInterstitialStart(const std::string& placementId);
    void OnAdInterstitialFinish(const std::string& placementId, const std::string& result);
    void OnAdRewardedRequest();
    void OnAdRewardedReady();
    void OnAdRewardedStart(const std::string& placementId);
    void OnAdRewardedFinish(const std::string& placementId, const std::string& result);

private:
    template <class Hub, class Method> void Listen(Hub& hub, Method method);
    // Sends when the services are available; the standard event (if any) goes first.
    void Send(const char* predefined, const std::string& name, const AnalyticsParameters& parameters = {});
    static AnalyticsParameters GameParameters(const Level& level);
    static AnalyticsParameters DailyParameters(const Level& level);
    static AnalyticsParameters AdParameters(const std::string* placementId = nullptr,
                                            const std::string* result = nullptr);

    IAnalyticsService& service;
    std::vector<std::function<void()>> unsubscribers;
    bool shuttingDown = false;
};

} // namespace korvel
