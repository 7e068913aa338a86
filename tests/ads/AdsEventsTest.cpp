// The advertising driver's reports on the event hub, over the scriptable SDK: every load,
// show and banner path raises its events once and in order, and the analytics lines that
// come out of them carry the names and parameters the analytics mapper gives them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdsDriverFixture.h"
#include "core/GameNotifications.h"
#include "platform/FileSystem.h"
#include "telemetry/JsonLinesAnalytics.h"

namespace korvel {
namespace {

using Hub = GameNotifications;

// Every advertising hub event, written down as it comes: "name" or "name placement result".
struct HubAdRecord {
    std::vector<std::string> events;
    // Holds one undo step for each Listen call, run by the destructor.
    std::vector<std::function<void()>> unsubscribe;

    template <class... Args> void Listen(HubEvent<Args...>& event, const char* name) {
        // The handler captures `this`, so the record has to stay where it was built and must
        // unsubscribe before it goes.
        auto token = event.Subscribe([this, name](Args... args) {
            // Starts with the name and appends a space and the text of each argument. A finish
            // with a placement and a result gives "interstitial_finish Interstitial_Android
            // COMPLETED"; an event without arguments leaves the bare name.
            std::string line = name;
            ((line += " " + std::string(args)), ...);
            events.push_back(line);
        });
        // The event is held by reference, which works because the hub's events are static and
        // outlive the record. The token is copied, so each undo step removes its own subscription.
        unsubscribe.push_back([&event, token] { event.Unsubscribe(token); });
    }
    HubAdRecord() {
        Listen(Hub::onAdInterstitialRequest, "interstitial_request");
        Listen(Hub::onAdInterstitialReady, "interstitial_ready");
        Listen(Hub::onAdInterstitialStart, "interstitial_start");
        Listen(Hub::onAdInterstitialFinish, "interstitial_finish");
        Listen(Hub::onAdRewardedRequest, "rewarded_request");
        Listen(Hub::onAdRewardedReady, "rewarded_ready");
        Listen(Hub::onAdRewardedStart, "rewarded_start");
        Listen(Hub::onAdRewardedFinish, "rewarded_finish");
        Listen(Hub::onAdBannerShow, "banner_show");
        Listen(Hub::onAdBannerClick, "banner_click");
    }
    // Without this the hub would go on calling handlers of a destroyed record when the next case
    // raises an event.
    ~HubAdRecord() {
        for (auto& off : unsubscribe) off();
    }
};

using Show = FakeAdsSdkScript::Show;
using State = AdsSdkCompletionState;

// One row of the show table. Rows are filled by position, so a field added or moved here shifts
// the values in the table below. `expected` is the full list of hub events in order, so an empty
// list means that none may be raised.
struct ShowCase {
    const char* why;
    bool rewarded = false;
    bool load = true;
    bool loadFails = false;
    bool tooSoon = false;
    Show show = Show::Completes;
    State completion = State::COMPLETED;
    std::string answerUnit;
    std::vector<std::string> expected;
};

// Loads (when the case says so), shows, and waits out the driver's start limit.
void LoadAndShow(AdsDriverFixture& ads, const std::string& unit, bool rewarded, bool load, bool tooSoon) {
    // tooSoon plays no part in this branch, since the mark it sets belongs to the interstitial
    // handler. Both branches pass null callbacks: the events have to be raised even when no caller
    // waits for an answer.
    if (rewarded) {
        if (load) ads.Driver().LoadRewardedAd(unit, nullptr);
        ads.Driver().ShowRewardedAd(unit, nullptr);
    } else {
        if (load) Ads::LoadInterstitialAd(unit);
        // The handler compares this mark with the clock when the show is asked for, so it has to
        // be set before that call.
        ads.Interstitial().seconds = tooSoon ? ads.Now() : ads.Now() - 1000;
        Ads::ShowInterstitialAd(unit, nullptr);
    }
    // Rewarded shows wait out the interstitial limit too. The rewarded handler therefore has to
    // give up a silent SDK within this time, or its row would see no finish.
    ads.app->Advance(InterstitialAdHandler::SHOW_START_LIMIT + 1);
}

TEST(AdsEvents, EveryShowPathRaisesItsEventsOnceInOrder) {
    const std::string I = "interstitial_", R = "rewarded_";
    // The leading space is the separator that HubAdRecord puts in front of an argument.
    const std::string IU = " Interstitial_Android", RU = " Rewarded_Android";
    // A ready event needs a successful load, and a start event needs the SDK to report the start,
    // so a failed or silent show goes straight to a FAILED finish. A refused show, not loaded or
    // too soon, raises neither start nor finish. The limit covers the start alone: an advert that
    // has started and never ends gets no finish. When the SDK answers for Banner_Android, the
    // finish still names the unit shown and says COMPLETED, although the caller of such a show is
    // told false.
    std::vector<ShowCase> cases = {
        {"interstitial watched", false, true, false, false, Show::Completes, State::COMPLETED, "",
         {I + "request", I + "ready", I + "start" + IU, I + "finish" + IU + " COMPLETED"}},
        {"interstitial skipped", false, true, false, false, Show::Completes, State::SKIPPED, "",
         {I + "request", I + "ready", I + "start" + IU, I + "finish" + IU + " SKIPPED"}},
        {"interstitial ends unknown", false, true, false, false, Show::Completes, State::UNKNOWN, "",
         {I + "request", I + "ready", I + "start" + IU, I + "finish" + IU + " UNKNOWN"}},
        {"interstitial load fails", false, true, true, false, Show::Completes, State::COMPLETED, "",
         {I + "request"}},
        {"interstitial never loaded", false, false, false, false, Show::Completes, State::COMPLETED, "", {}},
        {"interstitial too soon", false, true, false, true, Show::Completes, State::COMPLETED, "",
         {I + "request", I + "ready"}},
        {"interstitial show fails", false, true, false, false, Show::Fails, State::COMPLETED, "",
         {I + "request", I + "ready", I + "finish" + IU + " FAILED"}},
        {"interstitial SDK silent", false, true, false, false, Show::Silent, State::COMPLETED, "",
         {I + "request", I + "ready", I + "finish" + IU + " FAILED"}},
        {"interstitial started, never ended", false, true, false, false, Show::StartsOnly, State::COMPLETED, "",
         {I + "request", I + "ready", I + "start" + IU}},
        {"interstitial answered for another unit", false, true, false, false, Show::Completes, State::COMPLETED,
         "Banner_Android", {I + "request", I + "ready", I + "start" + IU, I + "finish" + IU + " COMPLETED"}},
        {"rewarded watched", true, true, false, false, Show::Completes, State::COMPLETED, "",
         {R + "request", R + "ready", R + "start" + RU, R + "finish" + RU + " COMPLETED"}},
        {"rewarded skipped", true, true, false, false, Show::Completes, State::SKIPPED, "",
         {R + "request", R + "ready", R + "start" + RU, R + "finish" + RU + " SKIPPED"}},
        {"rewarded load fails", true, true, true, false, Show::Completes, State::COMPLETED, "", {R + "request"}},
        {"rewarded never loaded", true, false, false, false, Show::Completes, State::COMPLETED, "", {}},
        {"rewarded show fails", true, true, false, false, Show::Fails, State::COMPLETED, "",
         {R + "request", R + "ready", R + "finish" + RU + " FAILED"}},
        {"rewarded SDK silent", true, true, false, false, Show::Silent, State::COMPLETED, "",
         {R + "request", R + "ready", R + "finish" + RU + " FAILED"}},
    };
    for (const ShowCase& c : cases) {
        AdsDriverFixture ads;
        ads.script->loadFails = c.loadFails;
        ads.script->show = c.show;
        ads.script->completion = c.completion;
        ads.script->answerUnit = c.answerUnit;
        ads.Start();
        // Made after Start, so that nothing from start-up is recorded, and declared after the app,
        // so that it unsubscribes before the app is taken down.
        HubAdRecord hub;
        LoadAndShow(ads, c.rewarded ? "Rewarded_Android" : "Interstitial_Android", c.rewarded, c.load, c.tooSoon);
        // Comparing the whole list catches a repeated, missing or misplaced event.
        EXPECT_EQ(hub.events, c.expected) << c.why;
    }
}

// A show the SDK stays silent about is given up; its late answers raise nothing more, and a
// newer show ends the one still in flight before it starts.
TEST(AdsEvents, GivenUpAndReplacedShowsFinishOnce) {
    AdsDriverFixture ads;
    ads.script->show = Show::Silent;
    ads.Start();
    HubAdRecord hub;
    LoadAndShow(ads, "Interstitial_Android", false, true, false);
    // By now the show has been given up. The scripted SDK stays silent, so its late answers are
    // played by calling the handler directly; the list must still end at the FAILED finish.
    ads.Interstitial().OnAdsShowStart("Interstitial_Android");
    ads.Interstitial().OnAdsShowComplete("Interstitial_Android", State::COMPLETED);
    EXPECT_EQ(hub.events, (std::vector<std::string>{"interstitial_request", "interstitial_ready",
                                                    "interstitial_finish Interstitial_Android FAILED"}));

    hub.events.clear();
    // The running SDK shares this script object, so a change here applies to the next show without
    // a restart.
    ads.script->show = Show::StartsOnly;
    ads.Driver().LoadRewardedAd("Rewarded_Android", nullptr);
    ads.Driver().ShowRewardedAd("Rewarded_Android", nullptr);
    // Stands in for a second load, which is why the expected list has a single request and a
    // single ready.
    ads.Driver().adsListener->rewarded.loaded = true;
    // A different unit name lets the events tell the two shows apart: the first one's FAILED
    // finish has to come before the second one's start. The second never finishes, so the list
    // ends with its start.
    ads.Driver().ShowRewardedAd("Rewarded_Android_MUTE", nullptr);
    EXPECT_EQ(hub.events, (std::vector<std::string>{"rewarded_request", "rewarded_ready",
                                                    "rewarded_start Rewarded_Android",
                                                    "rewarded_finish Rewarded_Android FAILED",
                                                    "rewarded_start Rewarded_Android_MUTE"}));
}

TEST(AdsEvents, BannerShownAndTappedOnceEach) {
    AdsDriverFixture ads;
    ads.Start();
    Wallet::Set("stats.game.total", 5);
    HubAdRecord hub;
    ads.Driver().ShowBanner();
    // The delay is taken from the driver, so the test follows a change to it. The check falls half
    // a second before the delay ends, and the next step of 1 s goes half a second beyond it.
    ads.app->Advance(ads.Driver().bannerDelay - 0.5f);
    EXPECT_TRUE(hub.events.empty()) << "nothing is shown within the delay";
    ads.app->Advance(1);
    ASSERT_EQ(ads.record->bannerShows, 1);
    // The driver leaves its click handler with the SDK, and the test calls it to play a tap. An
    // empty handler could not be called, so the test stops here if there is none.
    ASSERT_TRUE(ads.record->bannerClick);
    ads.record->bannerClick();
    EXPECT_EQ(hub.events, (std::vector<std::string>{"banner_show", "banner_click"}));
}

// The whole chain on the running app: driver, hub, analytics mapper and the JSON lines of
// the analytics file.
TEST(AdsEvents, AnalyticsLinesCarryTheAdvertisingNamesAndParameters) {
    AdsDriverFixture ads;
    // The two shows end differently, SKIPPED here and COMPLETED further down, so that param_result
    // is seen to follow the SDK's answer.
    ads.script->completion = State::SKIPPED;
    ads.Start();
    const std::string file = FileSystem::Join(ads.app->DataFolder(), JsonLinesAnalytics::FILE_NAME);
    FileSystem::Delete(file); // only what follows
    Wallet::Set("stats.game.total", 5);
    LoadAndShow(ads, "Interstitial_30_Android", false, true, false);
    ads.script->completion = State::COMPLETED;
    LoadAndShow(ads, "Rewarded_Android", true, true, false);
    ads.Driver().ShowBanner();
    ads.app->Advance(ads.Driver().bannerDelay + 0.5f);
    ASSERT_TRUE(ads.record->bannerClick);
    ads.record->bannerClick();

    const std::string platform = R"("param_ad_platform":"house")";
    // Twelve lines for ten hub events: four for each show and two for the banner, plus an
    // ad_impression without parameters ahead of each start.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"event_ads_interstitial_request", "{" + platform + "}"},
        {"event_ads_interstitial_ready", "{" + platform + "}"},
        {"ad_impression", "{}"},
        {"event_ads_interstitial_start", "{" + platform + R"(,"param_placement":"Interstitial_30_Android"})"},
        {"event_ads_interstitial_finish",
         "{" + platform + R"(,"param_placement":"Interstitial_30_Android","param_result":"SKIPPED"})"},
        {"event_ads_rewarded_request", "{" + platform + "}"},
        {"event_ads_rewarded_ready", "{" + platform + "}"},
        {"ad_impression", "{}"},
        {"event_ads_rewarded_start", "{" + platform + R"(,"param_placement":"Rewarded_Android"})"},
        {"event_ads_rewarded_finish",
         "{" + platform + R"(,"param_placement":"Rewarded_Android","param_result":"COMPLETED"})"},
        {"event_ads_banner_show", "{" + platform + "}"},
        {"event_ads_banner_click", "{" + platform + "}"},
    };
    auto lines = FileSystem::ReadLines(file);
    ASSERT_TRUE(lines);
    std::vector<std::pair<std::string, std::string>> written;
    for (const std::string& text : *lines) {
        // ordered_json keeps the keys in the order of the file, and dump() without arguments
        // writes no spaces, so the parameters can be compared as text with the strings above.
        auto line = nlohmann::ordered_json::parse(text);
        written.emplace_back(line["name"].get<std::string>(), line["parameters"].dump());
    }
    EXPECT_EQ(written, expected);
}

} // namespace
} // namespace korvel
