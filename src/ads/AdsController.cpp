/*
 * Drives the advertising SDK. `Setup` sends the metadata, makes the listeners and starts the SDK,
 * whose success callback loads the banner ahead of its first display. `ShowBanner` and
 * `HideBanner` then act on that banner, both subject to the rules in `AdsAvailable`. Interstitial
 * and rewarded requests go to the handlers in `adsListener`; while that is null, a callback is
 * answered at once and nothing reaches the SDK.
 */
#include "ads/AdsController.h"

#include "ads/AdsAvailable.h"
#include "ads/AdsPlacements.h"
#include "core/GameNotifications.h"
#include "log/GameLog.h"
#include "platform/Engine.h"

namespace korvel {

AdsController::AdsController(AdsControllerSetup setup)
    : testMode(setup.testMode), gameId(std::move(setup.gameId)), consentGiven(std::move(setup.consentGiven)),
      sdk(std::move(setup.sdk)) {}

AdsController::~AdsController() {
    // The waiting banner task uses `sdk` through `this`, so it is cancelled before the SDK goes.
    bannerRoutine.Cancel();
    sdk.reset();
}

// Uses `sdk` unchecked; both callers test it first.
void AdsController::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
    GameLog::Print(GameLog::ADS(), "MetaData", category, key, value);
    sdk->SetMetaData(category, key, value);
}

void AdsController::Setup() {
    if (!sdk || !sdk->IsSupported()) {
        GameLog::Print(GameLog::ADS(), "Ads not supported on this device");
        return;
    }
    GameLog::Print(GameLog::ADS(), "Ads Init...");
    SetMetaData("privacy", "mode", "none");
    SetMetaData("user", "nonbehavioral", "False");
    SetMetaData("gdpr", "consent", consentGiven && consentGiven() ? "true" : "false");
    // Doubles as the sign that the SDK was started: the interstitial and rewarded methods test
    // this pointer. An unsupported device returns above and leaves it null.
    adsListener = std::make_unique<AdsListener>();
    sdk->Initialize(gameId, testMode, this);
}

void AdsController::SetMetaDataPrivacyMixed() {
    if (sdk) SetMetaData("privacy", "mode", "mixed");
}

bool AdsController::IsInitialized() const {
    return sdk && sdk->IsInitialized();
}

void AdsController::OnInitializationComplete() {
    GameLog::Print(GameLog::ADS(), "Init Success");
    LoadBanner();
}

// Nothing is retried here, and the banner stays unloaded, as only the success callback loads it.
void AdsController::OnInitializationFailed(const std::string& error, const std::string& message) {
    GameLog::Print(GameLog::ADS(), "Init Failed: [" + error + "]: " + message);
}

void AdsController::LoadBanner() {
    // Kept in a member because the SDK gets these callbacks later, when `ShowBanner` displays the
    // banner.
    bannerOptions = {[] { GameNotifications::RaiseAdBannerShow(); }, [] {},
                     [] { GameNotifications::RaiseAdBannerClick(); }};
    AdsBannerLoadOptions load{[] {}, [](const std::string&) {}};
    sdk->SetBannerPosition(AdsBannerPosition::BOTTOM_CENTER);
    sdk->LoadBanner(AdsPlacements::BANNER, std::move(load));
}

void AdsController::ShowBanner() {
    // With this controller as the driver of `Ads`, the rule passes only when `sdk` exists and is
    // initialised, which the unchecked use below relies on.
    if (!AdsAvailable::IsBannerAvailableForDisplay()) return;
    // A repeated request starts the wait again, so no more than one display is pending.
    bannerRoutine.Cancel();
    Engine* engine = Engine::Current();
    if (!engine) return;
    GameLog::Print(GameLog::ADS(), "Banner", "->", "Try Show Banner Ad...");
    bannerRoutine = engine->GetScheduler().Delay(
        bannerDelay, false,
        [this] {
            sdk->ShowBanner(AdsPlacements::BANNER, bannerOptions);
            GameLog::Print(GameLog::ADS(), "Banner", "->", "Success");
        },
        Owner(lifetime));
}

void AdsController::HideBanner() {
    if (!AdsAvailable::IsBannerAvailableForDisplay()) return;
    GameLog::Print(GameLog::ADS(), "Hide Banner");
    // Stops a display that is still waiting. Otherwise, with the default delay of 4, a banner
    // requested one second ago would appear three seconds after it was hidden.
    bannerRoutine.Cancel();
    sdk->HideBanner(false);
}

void AdsController::LoadInterstitialAd(const std::string& adUnit) {
    if (!adsListener) return; // the SDK was never started
    adsListener->interstitial.LoadInterstitialAd(*sdk, adUnit);
}

void AdsController::ShowInterstitialAd(const std::string& adUnit, std::function<void(bool)> callback) {
    if (!adsListener) {
        if (callback) callback(false);
        return;
    }
    adsListener->interstitial.ShowInterstitialAd(*sdk, adUnit, std::move(callback));
}

void AdsController::LoadRewardedAd(const std::string& adUnit, std::function<void(bool)> callback) {
    if (!adsListener) {
        if (callback) callback(false);
        return;
    }
    adsListener->rewarded.LoadRewardedAd(*sdk, adUnit, std::move(callback));
}

void AdsController::ShowRewardedAd(const std::string& adUnit, std::function<void(AdsShowCompletionState)> callback) {
    if (!adsListener) {
        // No advert ran, so the caller is told neither SKIPPED nor COMPLETED.
        if (callback) callback(AdsShowCompletionState::UNKNOWN);
        return;
    }
    adsListener->rewarded.ShowRewardedAd(*sdk, adUnit, std::move(callback));
}

bool AdsController::IsRewardedReady() const {
    return adsListener && adsListener->rewarded.loaded;
}

} // namespace korvel
