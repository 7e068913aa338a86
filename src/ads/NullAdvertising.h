#pragma once
// Advertising switched off: no advert is ever due, and showing one reports at once that
// none was shown.

#include "ads/IAdvertising.h"

namespace korvel {

class NullAdvertising final : public IAdvertising {
public:
    std::optional<std::string> GetInterstitialUnit() override { return std::nullopt; }
    void LoadInterstitialAd(const std::string&) override {}
    void ShowInterstitialAd(const std::string&, std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    void ShowBanner() override {}
    void HideBanner() override {}
};

} // namespace korvel
