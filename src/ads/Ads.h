#pragma once
// The static front door to advertising: the app-wide switch and the driver behind it. With
// the switch off, or no driver (none is made while the switch is off), every call is
// harmless: a show answers false at once, the rest do nothing.

#include <functional>
#include <string>

namespace korvel {

class AdsBridge;

class Ads {
public:
    // Set at start-up from the app configuration's `advertiseIsOn`.
    static bool IS_ON;
    // The driver; null while advertising is off or before start-up has made it.
    static AdsBridge* bridge;

    static void ShowInterstitialAd(const std::string& adUnit, std::function<void(bool shown)> callback);
    static void LoadInterstitialAd(const std::string& adUnit);
    static void ShowBanner();
    static void HideBanner();
    // On, with a driver whose SDK is initialised.
    static bool IsReady();

    // The app root's: back to off with no driver, as a new run starts.
    static void Reset();
};

} // namespace korvel
