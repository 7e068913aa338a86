#pragma once
// The app's advertising as its callers (the completion flow, the new-game dialog, the play
// screen) see it, over the static front door and rules: the placement due is the rules'
// choice, and load, show and the banner go through `Ads`, so all of it is harmless while
// advertising is off.

#include "ads/IAdvertising.h"

namespace korvel {

class AdsAdvertising final : public IAdvertising {
public:
    std::optional<std::string> GetInterstitialUnit() override;
    void LoadInterstitialAd(const std::string& unit) override;
    void ShowInterstitialAd(const std::string& unit, std::function<void(bool shown)> callback) override;
    void ShowBanner() override;
    void HideBanner() override;
};

} // namespace korvel
