// The advertising rules as plain functions: the placement a game count gets, the muted
// placements, and the banner rule.

#include <gtest/gtest.h>

#include <map>

#include "ads/AdsAvailable.h"

namespace korvel {
namespace {

// The placements of games 1 to 49, as the pacing is meant: the display placement at 4 and
// at multiples of 12, the every-16th slot at 17, 33 and 49, the regular one at the rest of
// 7, 10, 13, … (every third), nothing anywhere else.
TEST(AdsAvailable, PlacementForEveryGameCountUpTo49) {
    const char* D = "Interstitial_Android_Display";
    const char* R = "Interstitial_Android";
    const char* S = "Interstitial_30_Android";
    const std::map<int, const char*> expected = {
        {4, D},  {7, R},  {10, R}, {12, D}, {13, R}, {16, R}, {17, S}, {19, R}, {22, R}, {24, D}, {25, R},
        {28, R}, {31, R}, {33, S}, {34, R}, {36, D}, {37, R}, {40, R}, {43, R}, {46, R}, {48, D}, {49, S},
    };
    for (int n = 1; n <= 49; ++n) {
        auto unit = AdsAvailable::ChooseInterstitialUnit(n, false);
        auto due = expected.find(n);
        if (due == expected.end()) {
            EXPECT_FALSE(unit) << "n = " << n << " gets " << unit.value_or("");
        } else {
            ASSERT_TRUE(unit) << "n = " << n;
            EXPECT_EQ(*unit, due->second) << "n = " << n;
        }
    }
}

TEST(AdsAvailable, MutedPlacementsAndTheDisplayOneThatHasNone) {
    EXPECT_EQ(AdsAvailable::ChooseInterstitialUnit(7, true), "Interstitial_Android_MUTE");
    EXPECT_EQ(AdsAvailable::ChooseInterstitialUnit(17, true), "Interstitial_30_Android_MUTE");
    EXPECT_EQ(AdsAvailable::ChooseInterstitialUnit(4, true), "Interstitial_Android_Display");
    EXPECT_EQ(AdsAvailable::ChooseInterstitialUnit(12, true), "Interstitial_Android_Display");
    EXPECT_FALSE(AdsAvailable::ChooseInterstitialUnit(8, true));
}

TEST(AdsAvailable, MutedByTheSoundSwitchOrASilentDevice) {
    struct Case {
        bool soundOn;
        std::optional<MediaVolume> volume;
        bool muted;
    } cases[] = {
        {true, std::nullopt, false},  // the volume unknown: the sound switch alone
        {false, std::nullopt, true},  //
        {true, MediaVolume{0, 15}, true},   // the device turned all the way down
        {true, MediaVolume{5, 15}, false},  //
        {true, MediaVolume{0, 0}, false},   // no maximum: the report says nothing
        {false, MediaVolume{5, 15}, true},  // the game's own switch still counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdsAvailable::IsMuted(c.soundOn, c.volume), c.muted)
            << "sound " << c.soundOn << " volume " << (c.volume ? c.volume->current : -1);
}

TEST(AdsAvailable, BannerRule) {
    using F = AdsAvailable::BannerFacts;
    struct Case {
        F facts;
        bool allowed;
        const char* why;
    } cases[] = {
        {{true, true, 1080, 2340, 5}, true, "an ordinary phone"},
        {{true, true, 1536, 2048, 2}, true, "a tablet"},
        {{true, true, 1080, 2400, 5}, false, "exactly 1080 x 2400"},
        {{true, true, 2400, 1080, 5}, false, "exactly 2400 x 1080"},
        {{true, true, 1080, 2340, 1}, false, "the first game"},
        {{true, true, 1080, 2340, 0}, false, "no game yet"},
        {{false, true, 1080, 2340, 5}, false, "advertising off"},
        {{true, false, 1080, 2340, 5}, false, "the SDK not initialised"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdsAvailable::IsBannerAllowed(c.facts), c.allowed) << c.why;
}

} // namespace
} // namespace korvel
