// The advertising driver on the running app, over a scriptable SDK: its start with the
// privacy metadata, eligibility and the one-shot skip, the mute rule, the pacing of
// interstitials, the banner's delay and rule, every failure path, and advertising off.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ads/AdsAvailable.h"
#include "ads/AdsDriverFixture.h"
#include "ads/HouseAdsSdk.h"
#include "sound/SoundPlayer.h"

namespace korvel {
namespace {

// Each consent answer gets an app of its own, because the metadata goes to the SDK during
// start-up. Between the two runs just the gdpr.consent value may differ.
TEST(AdsDriver, StartsTheSdkWithPrivacyMetadataFromTheConsent) {
    for (bool accepted : {true, false}) {
        AdsDriverFixture ads;
        ads.Start(true, 1080, 1920, accepted);
        using Pair = std::pair<std::string, std::string>;
        // Comparing whole vectors fixes the order of the three pairs as well as their text, and an
        // extra pair would fail too. The values are strings, so the capital in "False" and the
        // lower case of "true" and "false" both count.
        std::vector<Pair> expected = {
            {"privacy.mode", "none"}, {"user.nonbehavioral", "False"}, {"gdpr.consent", accepted ? "true" : "false"}};
        EXPECT_EQ(ads.record->metadata, expected) << "accepted " << accepted;
        EXPECT_EQ(ads.record->gameId, "korvel_android");
        EXPECT_TRUE(ads.app->LogContains("[ADS] Ads Init..."));
        EXPECT_TRUE(ads.app->LogContains("[ADS] Init Success"));
        EXPECT_TRUE(ads.app->LogContains("[LOADING] Monetize Ads Done"));
        EXPECT_EQ(ads.record->bannerLoads, 1) << "the banner loads once the SDK has started";
        EXPECT_TRUE(Ads::IsReady());
    }
}

TEST(AdsDriver, AFailedStartIsLoggedAndMakesNothingEligible) {
    AdsDriverFixture ads;
    // Set before Start, because the SDK is initialised while the app starts; afterwards the
    // failure would come too late.
    ads.script->initFails = true;
    ads.Start();
    EXPECT_TRUE(ads.app->LogContains("[ADS] Init Failed: [INTERNAL_ERROR]: told to fail"));
    EXPECT_FALSE(Ads::IsReady());
    EXPECT_EQ(ads.record->bannerLoads, 0);
    // Game 7 is due a placement and the skip flag is up, so an empty answer alone would prove
    // little: the skip gives one too. The flag still reading 1 afterwards is what shows that
    // readiness is checked first.
    Wallet::Set("stats.game.total", 7);
    Wallet::Set("skip_ads", 1);
    EXPECT_FALSE(AdsAvailable::GetInterstitialUnit());
    EXPECT_EQ(Wallet::GetCount("skip_ads", 0), 1) << "eligibility fails before the skip is looked at";
    // Seven games on a 1080 x 1920 screen satisfy the banner rule, so this refusal comes from the
    // failed start.
    EXPECT_FALSE(AdsAvailable::IsBannerAvailableForDisplay());
}

// The skip flag goes at the choice, whether or not a placement was due.
TEST(AdsDriver, SkipFlagIsConsumedWhenThePlacementIsChosen) {
    // `afterwards` is the answer of the second choice, made with the flag already gone: the
    // regular placement for game 7, nothing for 8 and 2.
    struct Case {
        int total;
        std::optional<std::string> afterwards;
        const char* why;
    } cases[] = {
        {7, "Interstitial_Android", "due: this one is skipped, the next choice is not"},
        {8, std::nullopt, "nothing due: the flag still goes"},
        {2, std::nullopt, "too early for any: the flag still goes"},
    };
    // One app serves all the rows. That works because each row writes both the game count and the
    // flag before it asks.
    AdsDriverFixture ads;
    ads.Start();
    for (const Case& c : cases) {
        Wallet::Set("stats.game.total", c.total);
        Wallet::Set("skip_ads", 1);
        EXPECT_FALSE(AdsAvailable::GetInterstitialUnit()) << c.why;
        // The fallback passed is -1, so the 0 expected here has to be a stored value and cannot be
        // the fallback.
        EXPECT_EQ(Wallet::GetCount("skip_ads", -1), 0) << c.why;
        EXPECT_EQ(AdsAvailable::GetInterstitialUnit(), c.afterwards) << c.why;
    }
}

TEST(AdsDriver, MutedPlacementsFollowTheSoundSwitchAndTheDeviceVolume) {
    AdsDriverFixture ads;
    ads.Start();
    Device& device = ads.app->GetEngine().GetDevice();
    // Stores the game count and asks for a placement, as the choice takes its count from the
    // wallet. "none" stands for an empty answer, so the checks can compare plain strings.
    auto unitAt = [](int total) {
        Wallet::Set("stats.game.total", total);
        return AdsAvailable::GetInterstitialUnit().value_or("none");
    };
    // The switch is set explicitly, so the first check does not depend on the state the sound
    // starts in.
    SoundPlayer::OnSound();
    EXPECT_EQ(unitAt(7), "Interstitial_Android");
    SoundPlayer::OffSound();
    EXPECT_EQ(unitAt(7), "Interstitial_Android_MUTE");
    EXPECT_EQ(unitAt(17), "Interstitial_30_Android_MUTE");
    // Game 4 falls on the display placement, which keeps its name when muted; game 12 below does
    // the same for a silent device.
    EXPECT_EQ(unitAt(4), "Interstitial_Android_Display");
    // The switch goes back on before the volume drops to 0 of 15, so the muted names that follow
    // can come from the device alone.
    SoundPlayer::OnSound();
    device.SetMediaVolume(MediaVolume{0, 15});
    EXPECT_EQ(unitAt(7), "Interstitial_Android_MUTE");
    EXPECT_EQ(unitAt(33), "Interstitial_30_Android_MUTE");
    EXPECT_EQ(unitAt(12), "Interstitial_Android_Display");
    // With 6 of 15 the unmuted name returns at the next choice: the volume is looked at for each
    // choice and a muted answer is not remembered.
    device.SetMediaVolume(MediaVolume{6, 15});
    EXPECT_EQ(unitAt(7), "Interstitial_Android");
}

TEST(AdsDriver, InterstitialsAreAtLeast180SecondsApart) {
    // The arguments are the present time and the last finish, and the limit itself counts as
    // enough: 179 - 0 is refused, 180 - 0 passes. 500 - 320 is also 180, so the difference decides
    // and not the clock reading.
    EXPECT_FALSE(InterstitialAdHandler::EnoughTimePassed(179, 0));
    EXPECT_TRUE(InterstitialAdHandler::EnoughTimePassed(180, 0));
    EXPECT_TRUE(InterstitialAdHandler::EnoughTimePassed(500, 320));

    AdsDriverFixture ads;
    ads.Start();
    const std::string unit = "Interstitial_Android";
    // The scripted SDK answers the load within this call, so the loaded flag can be checked
    // without advancing the app.
    Ads::LoadInterstitialAd(unit);
    ASSERT_TRUE(ads.Interstitial().loaded);

    // The last one finished 179 s ago: refused, and the advert stays loaded.
    ads.Interstitial().seconds = ads.Now() - 179;
    Answers early;
    Ads::ShowInterstitialAd(unit, early.Callback());
    EXPECT_EQ(early.calls, 1);
    EXPECT_EQ(early.shown, 0);
    EXPECT_TRUE(ads.app->LogContains("Ads Interstitial Cancel: Interstitial_Android -> Need more time:"));
    // The refusal comes before the SDK is asked for a show. That is why the same advert can serve
    // the second attempt below without another load.
    EXPECT_TRUE(ads.record->shows.empty());
    EXPECT_TRUE(ads.Interstitial().loaded);

    // The latest finish that still leaves 180 s, as the clock reads it now: shown.
    double now = ads.Now();
    // In floating point, now - (now - 180) can come out a hair under 180, and the show would be
    // refused. Stepping down to the next smaller double until the difference reads at least 180
    // keeps the mark right at the edge of the limit.
    double last = now - 180;
    while (now - last < 180) last = std::nextafter(last, -std::numeric_limits<double>::infinity());
    ads.Interstitial().seconds = last;
    Answers onTime;
    Ads::ShowInterstitialAd(unit, onTime.Callback());
    // There is no Advance before these checks: the scripted show starts, completes and answers
    // inside the call.
    EXPECT_EQ(onTime.calls, 1);
    EXPECT_EQ(onTime.shown, 1);
    EXPECT_EQ(ads.record->shows, std::vector<std::string>{unit});
    EXPECT_TRUE(ads.app->LogContains("[ADS] Showing Ad: Interstitial_Android"));
    EXPECT_TRUE(ads.app->LogContains("[ADS] Complete Ad: Interstitial_Android COMPLETED"));
    EXPECT_DOUBLE_EQ(ads.Interstitial().seconds, ads.Now()) << "the mark is the end of this one";
    // A shown advert is used up, so another show needs a new load.
    EXPECT_FALSE(ads.Interstitial().loaded);
}

TEST(AdsDriver, AFailedShowPutsTheMarkBackToZero) {
    AdsDriverFixture ads;
    ads.script->show = FakeAdsSdkScript::Show::Fails;
    ads.Start();
    // Moves the clock on, so that a mark of 0 cannot be mistaken for the time of the failure.
    ads.app->Advance(1);
    const std::string unit = "Interstitial_30_Android";
    Ads::LoadInterstitialAd(unit);
    // 400 s is beyond the 180 s limit, so the show gets past the pacing rule and fails in the SDK,
    // which is the path wanted here.
    ads.Interstitial().seconds = ads.Now() - 400; // one finished 400 s ago
    Answers answer;
    Ads::ShowInterstitialAd(unit, answer.Callback());
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.shown, 0);
    // The mark neither keeps the earlier finish nor takes the time of the failure. The loaded flag
    // is cleared as well, so the failed advert cannot be tried again without a load.
    EXPECT_EQ(ads.Interstitial().seconds, 0);
    EXPECT_FALSE(ads.Interstitial().loaded);
}

// Whatever goes wrong, the caller hears exactly once that no advert was shown, and nothing
// after that (the SDK's silence included).
TEST(AdsDriver, EveryFailureEndsInOneFalse) {
    // The defaults describe a show that succeeds, so each row states just the one thing that goes
    // wrong in it.
    struct Case {
        const char* why;
        std::string unit = "Interstitial_Android";
        bool load = true;
        bool loadFails = false;
        bool tooSoon = false;
        FakeAdsSdkScript::Show show = FakeAdsSdkScript::Show::Completes;
        AdsSdkCompletionState completion = AdsSdkCompletionState::COMPLETED;
        std::string answerUnit;
    };
    // The size has to match the rows filled in below. A spare element would run on the defaults,
    // end in a shown advert and fail the check for false.
    std::vector<Case> cases(8);
    cases[0].why = "no unit", cases[0].unit = "";
    cases[1].why = "nothing loaded", cases[1].load = false;
    cases[2].why = "the load failed", cases[2].loadFails = true;
    cases[3].why = "too soon", cases[3].tooSoon = true;
    cases[4].why = "the show failed", cases[4].show = FakeAdsSdkScript::Show::Fails;
    cases[5].why = "the SDK never answers", cases[5].show = FakeAdsSdkScript::Show::Silent;
    cases[6].why = "an unknown unit completes", cases[6].answerUnit = "Banner_Android";
    // The ending reported is COMPLETED, but for a unit other than the one shown, and that does not
    // count as a shown advert for the caller.
    cases[7].why = "the SDK cannot say how it ended", cases[7].completion = AdsSdkCompletionState::UNKNOWN;
    for (const Case& c : cases) {
        AdsDriverFixture ads;
        ads.script->loadFails = c.loadFails;
        ads.script->show = c.show;
        ads.script->completion = c.completion;
        ads.script->answerUnit = c.answerUnit;
        ads.Start();
        if (c.load) Ads::LoadInterstitialAd(c.unit);
        // Set after Start, since the handler belongs to the running app. A mark at the present
        // time leaves 0 s elapsed and is refused; 1000 s is far past the limit, so pacing cannot
        // be the cause in the other rows.
        ads.Interstitial().seconds = c.tooSoon ? ads.Now() : ads.Now() - 1000;
        Answers answer;
        Ads::ShowInterstitialAd(c.unit, answer.Callback());
        // Waits one second past the start limit. The silent SDK is given up within that time, and
        // in the other rows a second answer would have had the chance to arrive, which makes the
        // count of 1 meaningful.
        ads.app->Advance(InterstitialAdHandler::SHOW_START_LIMIT + 1);
        EXPECT_EQ(answer.calls, 1) << c.why;
        EXPECT_EQ(answer.shown, 0) << c.why;
    }
}

TEST(AdsDriver, ANewerShowDoesNotLeaveTheEarlierCallerWaiting) {
    AdsDriverFixture ads;
    ads.script->show = FakeAdsSdkScript::Show::StartsOnly; // started, never finished
    ads.Start();
    Ads::LoadInterstitialAd("Interstitial_Android");
    ads.Interstitial().seconds = ads.Now() - 1000;
    Answers first, second;
    Ads::ShowInterstitialAd("Interstitial_Android", first.Callback());
    EXPECT_EQ(first.calls, 0) << "a started advert keeps its caller until it ends";
    // Set by hand so that the second show gets past the loaded check while the first advert is
    // still running.
    ads.Interstitial().loaded = true;
    Ads::ShowInterstitialAd("Interstitial_Android", second.Callback());
    // Starting the second show answers the first caller with false. The second caller's count
    // stays 0, which shows that its show was neither refused nor failed but is now the one in
    // flight.
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.shown, 0);
    EXPECT_EQ(second.calls, 0);
}

TEST(AdsDriver, RewardedFailuresAnswerUnknownOnce) {
    // A rewarded show answers with a completion state instead of a bool. UNKNOWN is the default
    // expectation, and the two rows that end properly override it.
    struct Case {
        const char* why;
        std::string unit = "Rewarded_Android";
        bool load = true;
        bool loadFails = false;
        FakeAdsSdkScript::Show show = FakeAdsSdkScript::Show::Completes;
        AdsSdkCompletionState completion = AdsSdkCompletionState::COMPLETED;
        std::string answerUnit;
        AdsShowCompletionState expected = AdsShowCompletionState::UNKNOWN;
    };
    std::vector<Case> cases(8);
    cases[0].why = "no unit", cases[0].unit = "";
    cases[1].why = "nothing loaded", cases[1].load = false;
    cases[2].why = "the load failed", cases[2].loadFails = true;
    cases[3].why = "the show failed", cases[3].show = FakeAdsSdkScript::Show::Fails;
    cases[4].why = "the SDK never answers", cases[4].show = FakeAdsSdkScript::Show::Silent;
    // COMPLETED for a different unit must not reach the caller as COMPLETED, because that state
    // means the rewarded advert was watched to the end.
    cases[5].why = "an unknown unit completes", cases[5].answerUnit = "Interstitial_Android";
    cases[6].why = "watched to the end", cases[6].expected = AdsShowCompletionState::COMPLETED;
    cases[7].why = "skipped", cases[7].completion = AdsSdkCompletionState::SKIPPED,
    cases[7].expected = AdsShowCompletionState::SKIPPED;
    for (const Case& c : cases) {
        AdsDriverFixture ads;
        ads.script->loadFails = c.loadFails;
        ads.script->show = c.show;
        ads.script->completion = c.completion;
        ads.script->answerUnit = c.answerUnit;
        ads.Start();
        int loads = 0;
        bool loaded = false;
        if (c.load)
            ads.Driver().LoadRewardedAd(c.unit, [&](bool ok) {
                ++loads;
                loaded = ok;
            });
        if (c.load) {
            // The load callback has already run by the time the call returns, once, and on failure
            // as well as on success.
            EXPECT_EQ(loads, 1) << c.why;
            EXPECT_EQ(loaded, !c.loadFails) << c.why;
            EXPECT_EQ(ads.Driver().IsRewardedReady(), !c.loadFails) << c.why;
        }
        std::vector<AdsShowCompletionState> answers;
        ads.Driver().ShowRewardedAd(c.unit, [&](AdsShowCompletionState state) { answers.push_back(state); });
        ads.app->Advance(RewardedAdHandler::SHOW_START_LIMIT + 1);
        // An ASSERT, because the next line reads the first answer and would run past the end of an
        // empty vector.
        ASSERT_EQ(answers.size(), 1u) << c.why;
        EXPECT_EQ(answers[0], c.expected) << c.why;
    }
}

TEST(AdsDriver, BannerHiddenWithinItsDelayIsNeverShown) {
    AdsDriverFixture ads;
    ads.Start();
    // Five games on the fixture's 1080 x 1920 screen satisfy the banner rule, so the delay and the
    // hiding decide what happens here.
    Wallet::Set("stats.game.total", 5);
    ads.Driver().ShowBanner();
    EXPECT_TRUE(ads.app->LogContains("[ADS] Banner -> Try Show Banner Ad..."));
    ads.app->Advance(3.9);
    ads.Driver().HideBanner();
    EXPECT_FALSE(ads.Driver().BannerPending());
    // Long enough to pass the moment the first request would have come due, so a request that
    // survived the hiding would show up in the count.
    ads.app->Advance(5);
    EXPECT_EQ(ads.record->bannerShows, 0);
    EXPECT_EQ(ads.record->bannerHides, 1);
    EXPECT_FALSE(ads.app->LogContains("[ADS] Banner -> Success"));

    // Asked again and left alone, it shows after its delay; a second request restarts it.
    ads.Driver().ShowBanner();
    // The second request comes 3 s after the first. At 6 s just 3 s have passed since the second,
    // so nothing shows yet; at 7.2 s it is 4.2 s old and the banner appears. Without the restart
    // it would have appeared before the 6 s check.
    ads.app->Advance(3);
    ads.Driver().ShowBanner();
    ads.app->Advance(3);
    EXPECT_EQ(ads.record->bannerShows, 0);
    ads.app->Advance(1.2);
    EXPECT_EQ(ads.record->bannerShows, 1);
    EXPECT_TRUE(ads.app->LogContains("[ADS] Banner -> Success"));
}

TEST(AdsDriver, NoBannerOnTheForbiddenScreenNorBeforeTheSecondGame) {
    // The two screen rows have five games, so the size alone refuses them; the last row has an
    // ordinary screen, so the game count does.
    struct Case {
        int width, height, total;
        const char* why;
    } cases[] = {
        {1080, 2400, 5, "1080 x 2400"},
        {2400, 1080, 5, "2400 x 1080"},
        {1080, 1920, 1, "the first game"},
    };
    for (const Case& c : cases) {
        AdsDriverFixture ads;
        ads.Start(true, c.width, c.height);
        Wallet::Set("stats.game.total", c.total);
        ads.Driver().ShowBanner();
        ads.app->Advance(5);
        // With the banner ruled out, hiding does not reach the SDK either, unlike in the test
        // above, where a permitted but still pending banner produced one hide.
        ads.Driver().HideBanner();
        EXPECT_EQ(ads.record->bannerShows, 0) << c.why;
        EXPECT_EQ(ads.record->bannerHides, 0) << c.why;
        EXPECT_FALSE(ads.app->LogContains("Hide Banner")) << c.why;
        EXPECT_FALSE(ads.app->LogContains("Try Show Banner Ad")) << c.why;
    }
}

TEST(AdsOff, NoDriverAndEveryCallIsHarmless) {
    AdsDriverFixture ads;
    ads.Start(false);
    EXPECT_EQ(ads.sdksMade, 0);
    EXPECT_EQ(ads.app->App().Advertising(), nullptr);
    EXPECT_EQ(ads.app->App().HouseAds(), nullptr);
    // A static member, shared by the apps that the tests of one process run in turn, so null also
    // means that no earlier app has left its driver behind.
    EXPECT_EQ(Ads::bridge, nullptr);
    EXPECT_FALSE(Ads::IS_ON);
    // The loading step reports itself done without advertising too, so start-up does not wait for
    // an SDK that is never made.
    EXPECT_TRUE(ads.app->LogContains("[LOADING] Monetize Ads Done"));

    Wallet::Set("stats.game.total", 7);
    Wallet::Set("skip_ads", 1);
    EXPECT_FALSE(AdsAvailable::GetInterstitialUnit());
    EXPECT_EQ(Wallet::GetCount("skip_ads", 0), 1) << "nothing is chosen, so nothing is skipped";
    EXPECT_FALSE(AdsAvailable::IsBannerAvailableForDisplay());
    Answers answer;
    Ads::ShowInterstitialAd("Interstitial_Android", answer.Callback());
    EXPECT_EQ(answer.calls, 1) << "answered at once";
    EXPECT_EQ(answer.shown, 0);
    Ads::LoadInterstitialAd("Interstitial_Android");
    Ads::ShowBanner();
    Ads::HideBanner();
    Ads::ShowInterstitialAd("Interstitial_Android", {}); // no callback: nothing to call
    ads.app->Advance(5);
    // Still one answer after five more seconds: the call was settled at once and nothing was left
    // pending.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(ads.record->loads.empty());
    EXPECT_TRUE(ads.record->metadata.empty());
}

} // namespace
} // namespace korvel
