#pragma once
// The advertising rules: whether an interstitial may be asked for, which placement a game
// count gets, the muted placements and the banner rule. The rules themselves are plain
// functions over plain facts; the static calls below gather the facts from the running app
// (the switch and driver, "stats.game.total" and "skip_ads" of the counters store, the sound
// switch, the device's media volume and screen) and apply them.

#include <optional>
#include <string>

#include "platform/Device.h"

namespace korvel {

class AdsAvailable {
public:
    static constexpr const char* GAMES_TOTAL = "stats.game.total";
    // 1: the next interstitial is skipped (set by a yes in the rating prompt).
    static constexpr const char* SKIP_ADS = "skip_ads";
    // The one device screen (its pixels, not the canvas) the banner is never shown on, in
    // either orientation.
    static constexpr int NO_BANNER_WIDTH = 1080;
    static constexpr int NO_BANNER_HEIGHT = 2400;

    // --- the rules ---
    // The placement a game count n gets: none up to 2; the every-16th slot (n = 17, 33, 49…);
    // the display placement at multiples of 12 and at 4; the regular one at n = 7, 10, 13…;
    // none otherwise. Tried in that order.
    static std::optional<std::string> ChooseInterstitialUnit(int gamesTotal, bool mute);
    // Muted when the game's sound is off, or the device reports a non-zero maximum and a
    // current media volume of 0; a volume the device does not report leaves the sound switch.
    static bool IsMuted(bool soundOn, std::optional<MediaVolume> volume);
    static std::string IntUnit(bool mute);
    static std::string Int30Unit(bool mute);
    struct BannerFacts {
        bool isOn = false;
        bool initialized = false;
        int screenWidth = 0;
        int screenHeight = 0;
        int gamesTotal = 0;
    };
    static bool IsBannerAllowed(const BannerFacts& facts);

    // --- the rules on the running app ---
    // On, initialised, and not skipped: a "skip_ads" of 1 is consumed here (set to 0) and
    // answers false.
    static bool CheckInterstitial();
    // The placement due now; eligibility (and with it the skip flag) is checked first.
    static std::optional<std::string> GetInterstitialUnit();
    static bool IsMute();
    static std::string GetInt();
    static std::string GetInt30();
    static std::string GetDisplay();
    static bool IsBannerAvailableForDisplay();
};

} // namespace korvel
