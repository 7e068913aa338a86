#pragma once
// One format's state and the SDK's answers for it: the interstitial. It keeps whether an
// advert is loaded, when the last one finished (on the scaled game clock) and the caller
// waiting for a show. At least 180 seconds lie between the end of one interstitial and the
// next; as the clock starts at 0, none comes in the first 180 seconds after launch, and a
// failed show puts the mark back to 0.
//
// Every show ends in exactly one answer to its caller: false when nothing is loaded, when
// it is too soon, when the show fails, when the SDK does not start the show within
// SHOW_START_LIMIT real seconds, or when a newer show takes the caller's place.
//
// On the event hub: a load asked is a request, a loaded advert is ready, a started show a
// start and every show handed to the SDK ends in one finish with its result (the completion
// state's name, or FAILED); answers that come after the show was given up raise nothing.

#include <functional>
#include <string>

#include "ads/IAdsSdk.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace korvel {

class InterstitialAdHandler : public IAdsLoadListener, public IAdsShowListener {
public:
    static constexpr double MIN_INTERVAL = 180;
    static constexpr double SHOW_START_LIMIT = 10;

    // The pacing rule: a show may start `now` when the last interstitial finished at least
    // MIN_INTERVAL seconds before.
    static bool EnoughTimePassed(double now, double lastFinished) { return now - lastFinished >= MIN_INTERVAL; }

    bool loaded = false;
    double seconds = 0;
    std::function<void(bool shown)> callbackInterstitial;

    void LoadInterstitialAd(IAdsSdk& sdk, const std::string& unit);
    void ShowInterstitialAd(IAdsSdk& sdk, const std::string& unit, std::function<void(bool shown)> callback);

    void OnAdsAdLoaded(const std::string& unit) override;
    void OnAdsFailedToLoad(const std::string& unit, const std::string& error, const std::string& message) override;
    void OnAdsShowFailure(const std::string& unit, const std::string& error, const std::string& message) override;
    void OnAdsShowStart(const std::string& unit) override;
    void OnAdsShowClick(const std::string& unit) override {}
    void OnAdsShowComplete(const std::string& unit, AdsSdkCompletionState state) override;

    // The scaled game clock in seconds since the app started.
    static double GameClock();
    const Lifetime& GetLifetime() const { return lifetime; }

private:
    // Answers the waiting caller once and forgets it.
    void Answer(bool shown);
    // Reports the end of the show in flight once and forgets it.
    void Finish(const std::string& result);

    // The placement of the show handed to the SDK and not yet ended; empty: none.
    std::string showing;

    ScopedTask startLimit;
    Lifetime lifetime;
};

} // namespace korvel
