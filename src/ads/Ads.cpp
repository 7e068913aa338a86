/*
 * Guards each advertising call with the switch and the driver pointer, then passes it on
 * unchanged. The pointer is a plain one that nothing here deletes, so `Reset` only forgets the
 * driver.
 */
#include "ads/Ads.h"

#include "ads/AdsBridge.h"

namespace korvel {

bool Ads::IS_ON = false;
AdsBridge* Ads::bridge = nullptr;

void Ads::ShowInterstitialAd(const std::string& adUnit, std::function<void(bool)> callback) {
    if (IS_ON && bridge) {
        bridge->ShowInterstitialAd(adUnit, std::move(callback));
        return;
    }
    if (callback) callback(false);
}

void Ads::LoadInterstitialAd(const std::string& adUnit) {
    if (IS_ON && bridge) bridge->LoadInterstitialAd(adUnit);
}

void Ads::ShowBanner() {
    if (IS_ON && bridge) bridge->ShowBanner();
}

void Ads::HideBanner() {
    if (IS_ON && bridge) bridge->HideBanner();
}

// The tests run left to right, so the driver is asked only when there is one.
bool Ads::IsReady() {
    return IS_ON && bridge && bridge->IsInitialized();
}

void Ads::Reset() {
    IS_ON = false;
    bridge = nullptr;
}

} // namespace korvel
