#pragma once
// The advertising driver: starts the SDK with the privacy metadata, shows the play
// screen's banner after a short wait and hides it (the banner's display and taps go to the
// event hub), and forwards the interstitial and rewarded requests to their handlers. One instance, made at start-up when advertising is
// on, and reached as the `bridge` of `Ads`.
//
// The metadata sent before the SDK starts: privacy mode "none", non-behavioural "False",
// and GDPR consent as the player answered the consent dialog ("true" or "false").

#include <functional>
#include <memory>
#include <string>

#include "ads/AdsBridge.h"
#include "ads/AdsListener.h"
#include "ads/IAdsSdk.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace korvel {

struct AdsControllerSetup {
    std::unique_ptr<IAdsSdk> sdk;
    // The ad network's identifier of this game (the app configuration's).
    std::string gameId;
    bool testMode = false;
    // Whether the player accepted the privacy terms; none: not asked, counts as no.
    std::function<bool()> consentGiven;
};

class AdsController final : public AdsBridge, public IAdsInitializationListener {
public:
    explicit AdsController(AdsControllerSetup setup);
    ~AdsController() override;
    AdsController(const AdsController&) = delete;
    AdsController& operator=(const AdsController&) = delete;

    bool testMode = false;
    // Seconds (scaled game time) between a banner request and its display.
    float bannerDelay = 4;
    AdsBannerOptions bannerOptions;
    std::unique_ptr<AdsListener> adsListener;

    void Setup();
    void SetMetaDataPrivacyMixed();

    bool IsInitialized() const override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitialAd(const std::string& adUnit) override;
    void ShowInterstitialAd(const std::string& adUnit, std::function<void(bool shown)> callback) override;

    void LoadRewardedAd(const std::string& adUnit, std::function<void(bool loaded)> callback);
    void ShowRewardedAd(const std::string& adUnit, std::function<void(AdsShowCompletionState)> callback);
    bool IsRewardedReady() const;

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;

    // A banner display is waiting out its delay.
    bool BannerPending() const { return bannerRoutine.IsPending(); }
    IAdsSdk& Sdk() { return *sdk; }

private:
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value);
    void LoadBanner();

    std::string gameId;
    std::function<bool()> consentGiven;
    ScopedTask bannerRoutine;
    Lifetime lifetime;
    // Declared last: the SDK goes first, before the listeners it holds.
    std::unique_ptr<IAdsSdk> sdk;
};

} // namespace korvel
