#pragma once
// The rewarded format's state and the SDK's answers for it: loaded or not, the caller of
// a load and the caller of a show. No pacing. Every load ends in one answer (true or
// false), every show in one answer (COMPLETED, SKIPPED or UNKNOWN; UNKNOWN for every
// failure, a silent SDK and a show that a newer one replaced).
//
// On the event hub, as the interstitial: request, ready, start, and one finish per show
// handed to the SDK with the completion state's name or FAILED.

#include <functional>
#include <string>

#include "ads/AdsShowCompletionState.h"
#include "ads/IAdsSdk.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace korvel {

class RewardedAdHandler : public IAdsLoadListener, public IAdsShowListener {
public:
    static constexpr double SHOW_START_LIMIT = 10;

    // The SDK's end of a show as the caller is told it.
    static AdsShowCompletionState Map(AdsSdkCompletionState state);

    bool loaded = false;
    std::function<void(bool loaded)> loadCallback;
    std::function<void(AdsShowCompletionState)> callbackReward;

    void LoadRewardedAd(IAdsSdk& sdk, const std::string& unit, std::function<void(bool)> callback);
    void ShowRewardedAd(IAdsSdk& sdk, const std::string& unit, std::function<void(AdsShowCompletionState)> callback);

    void OnAdsAdLoaded(const std::string& unit) override;
    void OnAdsFailedToLoad(const std::string& unit, const std::string& error, const std::string& message) override;
    void OnAdsShowFailure(const std::string& unit, const std::string& error, const std::string& message) override;
    void OnAdsShowStart(const std::string& unit) override;
    void OnAdsShowClick(const std::string& unit) override {}
    void OnAdsShowComplete(const std::string& unit, AdsSdkCompletionState state) override;

private:
    void AnswerLoad(bool result);
    void AnswerShow(AdsShowCompletionState state);
    // Reports the end of the show in flight once and forgets it.
    void Finish(const std::string& result);

    // The placement of the show handed to the SDK and not yet ended; empty: none.
    std::string showing;

    ScopedTask startLimit;
    Lifetime lifetime;
};

} // namespace korvel
