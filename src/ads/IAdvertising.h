#pragma once
// The advertising driver as the rest of the app sees it: which interstitial placement a
// finished game gets, loading and showing it, and the play screen's banner. Every failure
// ends in `shown` false, so a caller always goes on with its flow.

#include <functional>
#include <optional>
#include <string>

namespace korvel {

class IAdvertising {
public:
    virtual ~IAdvertising() = default;

    // The interstitial placement due for this game count; none when no advert is due.
    virtual std::optional<std::string> GetInterstitialUnit() = 0;
    virtual void LoadInterstitialAd(const std::string& unit) = 0;
    // Shows a loaded interstitial; `callback` says whether one was shown.
    virtual void ShowInterstitialAd(const std::string& unit, std::function<void(bool shown)> callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace korvel
