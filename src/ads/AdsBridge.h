#pragma once
// The advertising driver as the static front door (`Ads`) reaches it.

#include <functional>
#include <string>

namespace korvel {

class AdsBridge {
public:
    virtual ~AdsBridge() = default;

    // Whether the SDK reports itself initialised; every eligibility rule needs it.
    virtual bool IsInitialized() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitialAd(const std::string& adUnit) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnit, std::function<void(bool shown)> callback) = 0;
};

} // namespace korvel
