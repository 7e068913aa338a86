/*
 * Checks how game events from a static hub become analytics events, and how those are written as
 * JSON lines. MappingTable pairs a way to raise each of the 33 hub events with the exact output
 * expected, and the tests run it through a MapperFixture, with the services available and without.
 * An AnalyticsRecorder stands in for the sink, so whole event lists can be compared. The hub
 * outlives a single test, which is why subscriptions are measured as differences in handler
 * counts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/Level.h"
#include "core/GameNotifications.h"
#include "platform/FileSystem.h"
#include "telemetry/AnalyticsController.h"
#include "log/GameLog.h"
#include "telemetry/JsonLinesAnalytics.h"
#include "telemetry/ServicesController.h"
#include "telemetry/TelemetryFakes.h"

namespace korvel {
namespace {

using Hub = GameNotifications;
using P = AnalyticsParameter;

Level MakeLevel(Mode mode, GameType type, Difficulty difficulty, int32_t number) {
    Level level;
    level.mode = mode;
    level.gameType = type;
    level.difficulty = difficulty;
    level.levelNumber = number;
    return level;
}

// An ordinary Snake game at Hard (level number -1) and a daily challenge of day 17.
const Level GAME = MakeLevel(Mode::Game, GameType::Snake, Difficulty::Hard, -1);
const Level DAILY = MakeLevel(Mode::Daily, GameType::Classic, Difficulty::None, 17);
// The order matters: the JSON test compares the dumped parameters as text. The level is an
// integer, so it comes out as -1 without quotes.
const AnalyticsParameters GAME_PARAMS = {{"param_mode", std::string("game")},
                                         {"param_game_type", std::string("snake")},
                                         {"param_diff", std::string("hard")},
                                         {"param_level", int64_t{-1}}};
// A daily event is expected to carry the number alone, although DAILY also has a mode and a game
// type.
const AnalyticsParameters DAILY_PARAMS = {{"param_level", int64_t{17}}};
const P AD = {"param_ad_platform", std::string(AnalyticsController::AD_PLATFORM)};
const P PLACEMENT = {"param_placement", std::string("Interstitial_Android")};
const P RESULT = {"param_result", std::string("Completed")};

using A = AnalyticsController;

// Events that something in the game raises go through the hub; the others have no raise
// operation, so their handler is called (that Init subscribed it is checked separately).
struct Case {
    // Only a label for the trace of a failing row; nothing looks the event up by it.
    const char* hubEvent;
    // Gets the mapper for rows that call its handler directly; rows that go through the hub ignore
    // it.
    std::function<void(A&)> raise;
    // The complete output in order, so an extra, missing or swapped event fails the row.
    std::vector<RecordedEvent> sent;
};

// Some events give two records: a level start sends level_start with no parameters, then
// event_level_game_start with the four of GAME_PARAMS, while a restart or quit sends one. The
// score of 5,000,000,000 doesn't fit in 32 bits, so a narrowing on the way would show. Social
// sign-in passes false and expects the text False with a capital. A new hub event needs a row here
// and an entry in HubCounts.
std::vector<Case> MappingTable() {
    return {
        {"onLevelStart",
         [](A&) { Hub::RaiseLevelStart(GAME); },
         {{"level_start", {}}, {"event_level_game_start", GAME_PARAMS}}},
        {"onLevelEnd",
         [](A&) { Hub::RaiseLevelEnd(GAME); },
         {{"level_end", {}}, {"event_level_game_end", GAME_PARAMS}}},
        {"onLevelRestart", [](A& a) { a.OnLevelRestart(GAME); }, {{"event_level_game_restart", GAME_PARAMS}}},
        {"onLevelQuit", [](A&) { Hub::RaiseLevelQuit(GAME); }, {{"event_level_game_quit", GAME_PARAMS}}},
        {"onDailyLevelStart",
         [](A&) { Hub::RaiseDailyLevelStart(DAILY); },
         {{"level_start", {}}, {"event_level_daily_start", DAILY_PARAMS}}},
        {"onDailyLevelEnd",
         [](A&) { Hub::RaiseDailyLevelEnd(DAILY); },
         {{"level_end", {}}, {"event_level_daily_end", DAILY_PARAMS}}},
        {"onDailyLevelRestart",
         [](A& a) { a.OnDailyLevelRestart(DAILY); },
         {{"event_level_daily_restart", DAILY_PARAMS}}},
        {"onDailyLevelQuit",
         [](A&) { Hub::RaiseDailyLevelQuit(DAILY); },
         {{"event_level_daily_quit", DAILY_PARAMS}}},
        {"onSocialActivated",
         [](A& a) { a.OnSocialActivated(false); },
         {{"login", {}}, {"event_gpgs_auth", {{"login", std::string("False")}}}}},
        {"onPostScore",
         [](A&) { Hub::RaisePostScore("board_expert", int64_t{5'000'000'000}); },
         {{"post_score", {{"board_expert", int64_t{5'000'000'000}}}}}},
        {"onAchievementUnlocked",
         [](A& a) { a.OnAchievementUnlocked("first_win"); },
         {{"unlock_achievement", {{"param_achievement", std::string("first_win")}}}}},
        {"onOurGameClick",
         [](A&) { Hub::RaiseOurGameClick("Other Game"); },
         {{"event_ourgame_click", {{"param_title", std::string("Other Game")}}}}},
        {"onRateShow", [](A&) { Hub::RaiseRateShow(); }, {{"event_rate_show", {}}}},
        {"onRateYes", [](A&) { Hub::RaiseRateYes(); }, {{"event_rate_yes", {}}}},
        {"onRateNo", [](A&) { Hub::RaiseRateNo(); }, {{"event_rate_no", {}}}},
        {"onRateCancel", [](A&) { Hub::RaiseRateCancel(); }, {{"event_rate_cancel", {}}}},
        {"onUseHint", [](A& a) { a.OnUseHint(); }, {{"event_use_hint", {}}}},
        {"onTutorialBegin", [](A& a) { a.OnTutorialBegin(); }, {{"tutorial_begin", {}}}},
        {"onTutorialComplete", [](A& a) { a.OnTutorialComplete(); }, {{"tutorial_complete", {}}}},
        {"onTutorialOpen", [](A& a) { a.OnTutorialOpen(); }, {{"event_tutorial_open", {}}}},
        {"onTutorialSkip", [](A& a) { a.OnTutorialSkip(); }, {{"event_tutorial_skip", {}}}},
        {"onTutorialRepeat", [](A& a) { a.OnTutorialRepeat(); }, {{"event_tutorial_repeat", {}}}},
        {"onTutorialStep",
         [](A& a) { a.OnTutorialStep(3); },
         {{"event_tutorial_step", {{"param_step", int64_t{3}}}}}},
        {"onAdBannerClick", [](A&) { Hub::RaiseAdBannerClick(); }, {{"event_ads_banner_click", {AD}}}},
        {"onAdBannerShow", [](A&) { Hub::RaiseAdBannerShow(); }, {{"event_ads_banner_show", {AD}}}},
        {"onAdInterstitialRequest",
         [](A&) { Hub::RaiseAdInterstitialRequest(); },
         {{"event_ads_interstitial_request", {AD}}}},
        {"onAdInterstitialReady",
         [](A&) { Hub::RaiseAdInterstitialReady(); },
         {{"event_ads_interstitial_ready", {AD}}}},
        {"onAdInterstitialStart",
         [](A&) { Hub::RaiseAdInterstitialStart("Interstitial_Android"); },
         {{"ad_impression", {}}, {"event_ads_interstitial_start", {AD, PLACEMENT}}}},
        {"onAdInterstitialFinish",
         [](A&) { Hub::RaiseAdInterstitialFinish("Interstitial_Android", "Completed"); },
         {{"event_ads_interstitial_finish", {AD, PLACEMENT, RESULT}}}},
        {"onAdRewardedRequest",
         [](A&) { Hub::RaiseAdRewardedRequest(); },
         {{"event_ads_rewarded_request", {AD}}}},
        {"onAdRewardedReady", [](A&) { Hub::RaiseAdRewardedReady(); }, {{"event_ads_rewarded_ready", {AD}}}},
        {"onAdRewardedStart",
         [](A&) { Hub::RaiseAdRewardedStart("Interstitial_Android"); },
         {{"ad_impression", {}}, {"event_ads_rewarded_start", {AD, PLACEMENT}}}},
        {"onAdRewardedFinish",
         [](A&) { Hub::RaiseAdRewardedFinish("Interstitial_Android", "Completed"); },
         {{"event_ads_rewarded_finish", {AD, PLACEMENT, RESULT}}}},
    };
}

// The services' availability decides whether anything is sent; a fake with a synchronous
// answer settles it in one frame.
struct MapperFixture {
    // Declaration order is lifetime order: the app is built first and destroyed last, and the
    // mapper goes before the recorder it was given. services takes config and recorder, so both
    // must stand above it.
    TestApp app;
    FakeRemoteConfig config;
    AnalyticsRecorder recorder;
    ServicesController services{config, recorder};
    std::unique_ptr<AnalyticsController> mapper = std::make_unique<AnalyticsController>(recorder);

    // The fake's answer is set before services.Init asks for it, and the frames let it arrive
    // before a test raises anything. Without them availability could still be open, and an empty
    // recorder would prove nothing.
    explicit MapperFixture(DependencyStatus status) {
        GameLog::enabled = true;
        config.status = status;
        config.answerOnWorker = false;
        services.Init();
        app.Step(2);
        mapper->Init();
    }
};

// Handler counts of all thirty-three hub events the mapper listens to.
std::vector<std::function<size_t()>> HubCounts() {
// Yields a function rather than a number, so a test can read the same event's count before and
// after a change.
#define COUNT(e) [] { return Hub::e.Count(); }
    return {COUNT(onLevelStart),
            COUNT(onLevelEnd),
            COUNT(onLevelRestart),
            COUNT(onLevelQuit),
            COUNT(onDailyLevelStart),
            COUNT(onDailyLevelEnd),
            COUNT(onDailyLevelRestart),
            COUNT(onDailyLevelQuit),
            COUNT(onSocialActivated),
            COUNT(onPostScore),
            COUNT(onAchievementUnlocked),
            COUNT(onOurGameClick),
            COUNT(onRateShow),
            COUNT(onRateYes),
            COUNT(onRateNo),
            COUNT(onRateCancel),
            COUNT(onUseHint),
            COUNT(onTutorialBegin),
            COUNT(onTutorialComplete),
            COUNT(onTutorialOpen),
            COUNT(onTutorialSkip),
            COUNT(onTutorialRepeat),
            COUNT(onTutorialStep),
            COUNT(onAdBannerClick),
            COUNT(onAdBannerShow),
            COUNT(onAdInterstitialRequest),
            COUNT(onAdInterstitialReady),
            COUNT(onAdInterstitialStart),
            COUNT(onAdInterstitialFinish),
            COUNT(onAdRewardedRequest),
            COUNT(onAdRewardedReady),
            COUNT(onAdRewardedStart),
            COUNT(onAdRewardedFinish)};
#undef COUNT
}

// The app may have handlers of its own on the hub, so the counts are taken once it is built and
// one more is expected on each event. The second Init must add nothing; a double subscription
// would show as before + 2.
TEST(AnalyticsController, InitSubscribesToEveryHubEventOnce) {
    TestApp app;
    AnalyticsRecorder recorder;
    std::vector<size_t> before;
    for (const auto& count : HubCounts())
        before.push_back(count());
    AnalyticsController mapper(recorder);
    mapper.Init();
    mapper.Init();
    // Guards the loop below: an event dropped from the list would otherwise go unchecked without a
    // failure.
    ASSERT_EQ(before.size(), 33u);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(HubCounts()[i](), before[i] + 1) << i;
}

TEST(AnalyticsController, EveryHubEventSendsItsAnalyticsEventsInOrder) {
    MapperFixture f(DependencyStatus::Available);
    // Fails once with a clear cause if the services did not come up, instead of in row after row.
    ASSERT_TRUE(ServicesController::Available());
    for (const auto& c : MappingTable()) {
        SCOPED_TRACE(c.hubEvent);
        f.recorder.events.clear();
        c.raise(*f.mapper);
        EXPECT_EQ(f.recorder.events, c.sent);
    }
}

// Two reasons for silence are tried: refused services with a live mapper, then available services
// with a destroyed one. The inner block ends the first fixture, app included, before the second is
// built, since both use the same static services state and hub.
TEST(AnalyticsController, SendsNothingWhileTheServicesAreUnavailableAndNothingAfterTeardown) {
    {
        MapperFixture f(DependencyStatus::UnavailableMissing);
        // Initialized but unavailable means the answer has come and was a refusal, so the silence
        // isn't just a question still pending.
        ASSERT_TRUE(ServicesController::Initialized());
        for (const auto& c : MappingTable())
            c.raise(*f.mapper);
        EXPECT_TRUE(f.recorder.events.empty());
    }
    MapperFixture f(DependencyStatus::Available);
    std::vector<size_t> subscribed;
    for (const auto& count : HubCounts())
        subscribed.push_back(count());
    // Destroying the mapper must take its handlers off the hub; one left behind would be called on
    // a dead object by the raises below.
    f.mapper.reset();
    for (size_t i = 0; i < subscribed.size(); ++i)
        EXPECT_EQ(HubCounts()[i](), subscribed[i] - 1) << i;
    Hub::RaiseLevelStart(GAME);
    Hub::RaiseRateShow();
    EXPECT_TRUE(f.recorder.events.empty());
}

// A value outside the named ones becomes its decimal number, sign included: Mode 9 gives 9 and
// GameType -4 gives -4.
TEST(AnalyticsController, EnumerationTextsAndNumbersOutsideThem) {
    EXPECT_EQ(AnalyticsController::ModeText(Mode::None), "none");
    EXPECT_EQ(AnalyticsController::ModeText(Mode::Daily), "daily");
    EXPECT_EQ(AnalyticsController::ModeText(static_cast<Mode>(9)), "9");
    EXPECT_EQ(AnalyticsController::GameTypeText(GameType::Spiral), "spiral");
    EXPECT_EQ(AnalyticsController::GameTypeText(static_cast<GameType>(-4)), "-4");
    EXPECT_EQ(AnalyticsController::DifficultyText(Difficulty::Legend), "legend");
    EXPECT_EQ(AnalyticsController::DifficultyText(Difficulty::None), "none");
    EXPECT_EQ(AnalyticsController::DifficultyText(static_cast<Difficulty>(8)), "8");
}

TEST(JsonLinesAnalytics, AppendsOneJsonLinePerEventAndResetDeletesThem) {
    TestApp app;
    FileSystem::MakeFolders(app.DataFolder());
    JsonLinesAnalytics analytics;
    EXPECT_EQ(analytics.Path(), FileSystem::Join(app.DataFolder(), "analytics.jsonl"));
    analytics.LogEvent("level_start");
    analytics.LogEvent("event_level_game_start", GAME_PARAMS);
    auto lines = FileSystem::ReadLines(analytics.Path());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    // ordered_json keeps the keys in file order, which the text comparison of the parameters
    // needs; the plain json type would sort them.
    auto second = nlohmann::ordered_json::parse((*lines)[1]);
    EXPECT_EQ(second["name"], "event_level_game_start");
    EXPECT_EQ(second["parameters"].dump(),
              R"({"param_mode":"game","param_game_type":"snake","param_diff":"hard","param_level":-1})");
    EXPECT_TRUE(DateTime::Parse(second["time"].get<std::string>()).has_value());
    // The byte FF is never valid in UTF-8 and is expected as EF BF BD, the replacement character
    // U+FFFD, so the line stays valid JSON.
    EXPECT_EQ(JsonLinesAnalytics::Line("e", {{"t", std::string("bad\xff")}}, "2026-01-02T03:04:05"),
              "{\"name\":\"e\",\"parameters\":{\"t\":\"bad\xEF\xBF\xBD\"},\"time\":\"2026-01-02T03:04:05\"}");

    analytics.ResetAnalyticsData();
    EXPECT_FALSE(FileSystem::Exists(analytics.Path()));
}

} // namespace
} // namespace korvel
