/*
 * Forwards the interface's calls to static functions and keeps no state of its own. Asking for the
 * interstitial unit can use up the skip flag, so it is not a pure query.
 */
#include "ads/AdsAdvertising.h"

#include "ads/Ads.h"
#include "ads/AdsAvailable.h"

namespace korvel {

std::optional<std::string> AdsAdvertising::GetInterstitialUnit() {
    return AdsAvailable::GetInterstitialUnit();
}

void AdsAdvertising::LoadInterstitialAd(const std::string& unit) {
    Ads::LoadInterstitialAd(unit);
}

void AdsAdvertising::ShowInterstitialAd(const std::string& unit, std::function<void(bool)> callback) {
    Ads::ShowInterstitialAd(unit, std::move(callback));
}

void AdsAdvertising::ShowBanner() {
    Ads::ShowBanner();
}

void AdsAdvertising::HideBanner() {
    Ads::HideBanner();
}

} // namespace korvel
