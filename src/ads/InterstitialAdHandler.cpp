/*
 * Carries one interstitial at a time from load to show and turns the SDK's answers into hub events
 * and a single reply to the caller. A show passes the checks for unit, loaded state and pacing,
 * then parks its callback and placement and starts a time limit. Whichever comes first, an SDK
 * answer, the limit or a newer show, ends it through Finish and then Answer, which both empty
 * their state before calling out.
 */
#include "ads/InterstitialAdHandler.h"

#include "ads/AdsPlacements.h"
#include "core/GameNotifications.h"
#include "log/GameLog.h"
#include "platform/Engine.h"

namespace korvel {

double InterstitialAdHandler::GameClock() {
    Engine* engine = Engine::Current();
    return engine ? engine->Time() : 0;
}

void InterstitialAdHandler::LoadInterstitialAd(IAdsSdk& sdk, const std::string& unit) {
    // Cleared before the request, so an earlier advert does not count as loaded while the new
    // answer is pending.
    loaded = false;
    GameLog::Print(GameLog::ADS(), "Load Interstitial: " + unit);
    GameNotifications::RaiseAdInterstitialRequest();
    sdk.Load(unit, this);
}

void InterstitialAdHandler::OnAdsAdLoaded(const std::string& unit) {
    loaded = true;
    GameLog::Print(GameLog::ADS(), "Load Interstitial Success: " + unit);
    GameNotifications::RaiseAdInterstitialReady();
}

void InterstitialAdHandler::OnAdsFailedToLoad(const std::string& unit, const std::string& error,
                                              const std::string& message) {
    loaded = false;
    GameLog::Print(GameLog::ADS(), "Load Interstitial Failed: [" + error + ":" + unit + "] " + message);
}

void InterstitialAdHandler::ShowInterstitialAd(IAdsSdk& sdk, const std::string& unit,
                                               std::function<void(bool)> callback) {
    GameLog::Print(GameLog::ADS(), "Interstitial", "->", "Try Show Ad...", unit);
    // Captures the callback by reference, so it is valid only until the callback is moved into the
    // member below.
    auto refuse = [&callback] {
        if (callback) callback(false);
    };
    if (unit.empty()) {
        GameLog::Print(GameLog::ADS(), "Interstitial", "->", "Ad Unit is null");
        refuse();
        return;
    }
    if (!loaded) {
        GameLog::Print(GameLog::ADS(), "Interstitial", "->", "Not loaded:", unit);
        refuse();
        return;
    }
    double elapsed = GameClock() - seconds;
    // With the last finish at 200, a try at 300 has 100 seconds elapsed and is refused; from 380
    // on it passes.
    if (!EnoughTimePassed(GameClock(), seconds)) {
        GameLog::Print(GameLog::ADS(), "Ads Interstitial Cancel: " + unit, "->", "Need more time:", elapsed, "/",
                       MIN_INTERVAL);
        refuse(); // the advert stays loaded for a later show
        return;
    }
    // A caller still waiting for an earlier show is not left waiting for good.
    Finish(ADS_SHOW_FAILED);
    Answer(false);
    // Both members are set and the limit is started before sdk.Show, so that even an answer given
    // inside that call finds its caller and can cancel the limit.
    callbackInterstitial = std::move(callback);
    showing = unit;
    if (Engine* engine = Engine::Current())
        startLimit = engine->GetScheduler().Delay(
            SHOW_START_LIMIT, true,
            [this, unit] {
                GameLog::Error(GameLog::ADS(), "Interstitial", "->", "No answer from the SDK:", unit);
                // The SDK has had the advert and not answered, so a new load is needed before the
                // next try.
                loaded = false;
                Finish(ADS_SHOW_FAILED);
                Answer(false);
            },
            Owner(lifetime));
    sdk.Show(unit, this);
}

void InterstitialAdHandler::OnAdsShowStart(const std::string& unit) {
    startLimit.Cancel();
    if (AdsPlacements::IsInterstitial(unit))
        GameLog::Print(GameLog::ADS(), "Showing Ad: " + unit);
    else
        GameLog::Error(GameLog::ADS(), "Unknown Ad Unit: " + unit);
    // Empty once the limit has given the show up, so a late start raises no event.
    if (!showing.empty()) GameNotifications::RaiseAdInterstitialStart(showing);
}

void InterstitialAdHandler::OnAdsShowComplete(const std::string& unit, AdsSdkCompletionState state) {
    startLimit.Cancel();
    seconds = GameClock();
    loaded = false;
    bool result = false;
    if (AdsPlacements::IsInterstitial(unit)) {
        GameLog::Print(GameLog::ADS(), "Complete Ad: " + unit, AdsSdkCompletionStateName(state));
        // A skipped advert counts as shown too; UNKNOWN and units that are not interstitials give
        // false.
        result = state == AdsSdkCompletionState::SKIPPED || state == AdsSdkCompletionState::COMPLETED;
    } else {
        GameLog::Error(GameLog::ADS(), "Unknown Ad Unit: " + unit);
    }
    Finish(AdsSdkCompletionStateName(state));
    Answer(result);
}

void InterstitialAdHandler::OnAdsShowFailure(const std::string& unit, const std::string& error,
                                             const std::string& message) {
    startLimit.Cancel();
    // With the mark at 0 the next try is measured from launch: at 500 seconds it passes at once,
    // at 100 it is still refused.
    seconds = 0;
    loaded = false;
    GameLog::Print(GameLog::ADS(), "Interstitial", "Show Failed:", error, message, unit);
    Finish(ADS_SHOW_FAILED);
    Answer(false);
}

void InterstitialAdHandler::Finish(const std::string& result) {
    if (showing.empty()) return;
    // Taken out before the event is raised, so a handler that leads back here finds nothing left
    // to finish.
    std::string placement = std::move(showing);
    showing.clear();
    GameNotifications::RaiseAdInterstitialFinish(placement, result);
}

void InterstitialAdHandler::Answer(bool shown) {
    // Moved out first because the callback may ask for another show and store a new one. A
    // moved-from std::function has no specified content, hence the explicit null.
    auto callback = std::move(callbackInterstitial);
    callbackInterstitial = nullptr;
    if (callback) callback(shown);
}

} // namespace korvel
