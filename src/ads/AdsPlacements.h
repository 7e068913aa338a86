#pragma once
// The advertising placements (ad units), passed to the advertising SDK as they stand.

#include <string>

namespace korvel::AdsPlacements {

inline constexpr const char* INTERSTITIAL = "Interstitial_Android";
inline constexpr const char* INTERSTITIAL_MUTE = "Interstitial_Android_MUTE";
inline constexpr const char* INTERSTITIAL_30 = "Interstitial_30_Android";
inline constexpr const char* INTERSTITIAL_30_MUTE = "Interstitial_30_Android_MUTE";
// The display placement has no muted form.
inline constexpr const char* INTERSTITIAL_DISPLAY = "Interstitial_Android_Display";
inline constexpr const char* BANNER = "Banner_Android";
inline constexpr const char* REWARDED = "Rewarded_Android";
inline constexpr const char* REWARDED_MUTE = "Rewarded_Android_MUTE";

// One of the five interstitial placements.
inline bool IsInterstitial(const std::string& unit) {
    return unit == INTERSTITIAL || unit == INTERSTITIAL_MUTE || unit == INTERSTITIAL_30 ||
           unit == INTERSTITIAL_30_MUTE || unit == INTERSTITIAL_DISPLAY;
}
inline bool IsRewarded(const std::string& unit) {
    return unit == REWARDED || unit == REWARDED_MUTE;
}

} // namespace korvel::AdsPlacements
