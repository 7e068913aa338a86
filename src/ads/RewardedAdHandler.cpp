/*
 * Runs one rewarded advert at a time between a caller and the ad SDK. A load stores its callback
 * and passes this object to the SDK as listener; the SDK's later call sets the loaded flag and
 * answers that callback. A show needs the flag, arms a time limit and is then ended by the SDK's
 * completion, its failure or the limit. Those three ends all clear the flag, so the next show
 * needs a new load, and they go through Finish and then AnswerShow, which do nothing when there is
 * nothing left to report.
 */
#include "ads/RewardedAdHandler.h"

#include "ads/AdsPlacements.h"
#include "core/GameNotifications.h"
#include "log/GameLog.h"
#include "platform/Engine.h"

namespace korvel {

AdsShowCompletionState RewardedAdHandler::Map(AdsSdkCompletionState state) {
    switch (state) {
    case AdsSdkCompletionState::COMPLETED: return AdsShowCompletionState::COMPLETED;
    case AdsSdkCompletionState::SKIPPED: return AdsShowCompletionState::SKIPPED;
    // UNKNOWN leaves the switch and shares the last return with any value outside the enum. With
    // no default label, a compiler can warn when a new state is added and not handled here.
    case AdsSdkCompletionState::UNKNOWN: break;
    }
    return AdsShowCompletionState::UNKNOWN;
}

void RewardedAdHandler::LoadRewardedAd(IAdsSdk& sdk, const std::string& unit, std::function<void(bool)> callback) {
    // A caller still waiting for an earlier load is not left waiting for good.
    AnswerLoad(false);
    loadCallback = std::move(callback);
    // Cleared before the SDK is called, since an answer given inside Load would otherwise be
    // overwritten. Until that answer comes, a show is refused as not loaded.
    loaded = false;
    GameLog::Print(GameLog::ADS(), "Load Rewarded: " + unit);
    GameNotifications::RaiseAdRewardedRequest();
    sdk.Load(unit, this);
}

void RewardedAdHandler::OnAdsAdLoaded(const std::string& unit) {
    loaded = true;
    GameLog::Print(GameLog::ADS(), "Load Rewarded Success: " + unit);
    GameNotifications::RaiseAdRewardedReady();
    AnswerLoad(true);
}

void RewardedAdHandler::OnAdsFailedToLoad(const std::string& unit, const std::string& error,
                                          const std::string& message) {
    loaded = false;
    GameLog::Print(GameLog::ADS(), "Load Rewarded Failed: [" + error + ":" + unit + "] " + message);
    AnswerLoad(false);
}

void RewardedAdHandler::ShowRewardedAd(IAdsSdk& sdk, const std::string& unit,
                                       std::function<void(AdsShowCompletionState)> callback) {
    GameLog::Print(GameLog::ADS(), "Rewarded", "->", "Try Show Ad...", unit);
    if (unit.empty() || !loaded) {
        if (unit.empty()) GameLog::Print(GameLog::ADS(), "Rewarded", "->", "Ad Unit is null");
        else GameLog::Print(GameLog::ADS(), "Rewarded", "->", "Not loaded:", unit);
        // A refused show answers only its own caller. A show already in flight keeps its callback,
        // its placement and its time limit.
        if (callback) callback(AdsShowCompletionState::UNKNOWN);
        return;
    }
    // Ends the show being replaced while its placement and callback are still stored; the lines
    // below overwrite both. With no show in flight, both calls do nothing.
    Finish(ADS_SHOW_FAILED);
    AnswerShow(AdsShowCompletionState::UNKNOWN);
    callbackReward = std::move(callback);
    showing = unit;
    // Armed before the SDK is called, so that a start reported from inside Show finds the limit
    // and cancels it. Without a current engine the show goes ahead with no limit.
    if (Engine* engine = Engine::Current())
        startLimit = engine->GetScheduler().Delay(
            SHOW_START_LIMIT, true,
            [this, unit] {
                GameLog::Error(GameLog::ADS(), "Rewarded", "->", "No answer from the SDK:", unit);
                loaded = false;
                Finish(ADS_SHOW_FAILED);
                AnswerShow(AdsShowCompletionState::UNKNOWN);
            },
            Owner(lifetime));
    sdk.Show(unit, this);
}

void RewardedAdHandler::OnAdsShowStart(const std::string& unit) {
    startLimit.Cancel();
    if (AdsPlacements::IsRewarded(unit))
        GameLog::Print(GameLog::ADS(), "Rewarded", "Showing Ad: " + unit);
    else
        GameLog::Error(GameLog::ADS(), "Unknown Ad Unit: " + unit);
    // Uses the stored placement, not the SDK's unit: once the show has been finished, a late start
    // raises no event.
    if (!showing.empty()) GameNotifications::RaiseAdRewardedStart(showing);
}

void RewardedAdHandler::OnAdsShowComplete(const std::string& unit, AdsSdkCompletionState state) {
    startLimit.Cancel();
    loaded = false;
    // A unit that is not a rewarded placement keeps UNKNOWN for the caller, while the finish event
    // still carries the name of the SDK's state.
    AdsShowCompletionState result = AdsShowCompletionState::UNKNOWN;
    if (AdsPlacements::IsRewarded(unit)) {
        GameLog::Print(GameLog::ADS(), "Rewarded", "Complete Ad: " + unit, "->", AdsSdkCompletionStateName(state));
        result = Map(state);
    } else {
        GameLog::Error(GameLog::ADS(), "Unknown Ad Unit: " + unit);
    }
    // Finish comes before the answer because the caller's callback may start another show at once,
    // and Finish would then report that new show as ended.
    Finish(AdsSdkCompletionStateName(state));
    AnswerShow(result);
}

void RewardedAdHandler::OnAdsShowFailure(const std::string& unit, const std::string& error,
                                         const std::string& message) {
    startLimit.Cancel();
    loaded = false;
    GameLog::Print(GameLog::ADS(), "Rewarded", "Show Failed:", error, message, unit);
    Finish(ADS_SHOW_FAILED);
    AnswerShow(AdsShowCompletionState::UNKNOWN);
}

void RewardedAdHandler::Finish(const std::string& result) {
    if (showing.empty()) return;
    // The placement is taken out before the event is raised, so a listener that leads back here
    // finds nothing to report twice. A moved-from string has no guaranteed content, hence the
    // explicit clear.
    std::string placement = std::move(showing);
    showing.clear();
    GameNotifications::RaiseAdRewardedFinish(placement, result);
}

void RewardedAdHandler::AnswerLoad(bool result) {
    // The member is emptied before the call, so a callback that starts a new load can store its
    // own callback without losing it afterwards.
    auto callback = std::move(loadCallback);
    loadCallback = nullptr;
    if (callback) callback(result);
}

void RewardedAdHandler::AnswerShow(AdsShowCompletionState state) {
    auto callback = std::move(callbackReward);
    callbackReward = nullptr;
    if (callback) callback(state);
}

} // namespace korvel
