/*
 * Checks which value a reader gets after start-up: the server's, the built-in default or the
 * reader's own fallback. The Services fixture holds a TestApp, a service and the controller that
 * drives it. A test prepares the service, lets Start() run frames until initialization has ended,
 * then reads through the static RemoteConfig functions and looks into the log. The tests of the
 * controller and the readers script a FakeRemoteConfig, while the DesktopRemoteConfig tests take
 * their values from a file or a loopback HTTP server. Because the readers are static, the
 * controller has to stay alive while they are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Web.h"
#include "support/LoopbackHttpServer.h"
#include "telemetry/DesktopRemoteConfigService.h"
#include "log/GameLog.h"
#include "telemetry/RemoteConfig.h"
#include "telemetry/RemoteConfigKeys.h"
#include "telemetry/ServicesController.h"
#include "telemetry/TelemetryFakes.h"

namespace korvel {
namespace {

using Keys = RemoteConfigKeys;

TestAppOptions WithoutGameRoot() {
    TestAppOptions options;
    options.gameController = false; // the app's own services would answer beside these
    return options;
}

// Members are destroyed in reverse order: the controller goes before the service and recorder it
// was built on, and the app goes last because a desktop service holds a pointer to its web object.
struct Services {
    TestApp app{{}, WithoutGameRoot()};
    AnalyticsRecorder recorder;
    std::unique_ptr<IRemoteConfigService> service;
    std::unique_ptr<ServicesController> controller;

    // Without an argument there is no controller yet, so Use() must come before Start(). Tests do
    // this when the service needs the web object of the app made here.
    explicit Services(std::unique_ptr<IRemoteConfigService> s = {}) {
        GameLog::enabled = true;
        FileSystem::MakeFolders(app.DataFolder());
        if (s) Use(std::move(s));
    }
    void Use(std::unique_ptr<IRemoteConfigService> s) {
        // The old controller goes first, since the next line destroys the service it was built on.
        controller.reset();
        service = std::move(s);
        controller = std::make_unique<ServicesController>(*service, recorder);
        // Set before Init() so that the provider is in place when start-up asks for the defaults.
        controller->getRemoteConfifDefaults = Keys::Defaults;
    }
    // False means that initialization did not end within the limit, so callers assert the result
    // before reading values.
    bool Start(double seconds = 10) {
        controller->Init();
        return app.RunUntilWorkDone([&] { return ServicesController::Initialized(); }, seconds);
    }
    bool Logged(const std::string& text) const { return app.LogContains(text); }
};

// The cast is unchecked: use it just on a fixture whose service is a FakeRemoteConfig.
FakeRemoteConfig& Fake(Services& s) {
    return static_cast<FakeRemoteConfig&>(*s.service);
}

TEST(ServicesController, WithoutTheServicesEveryReaderReturnsItsOwnFallback) {
    Services s(std::make_unique<FakeRemoteConfig>());
    Fake(s).status = DependencyStatus::UnavailableMissing;
    EXPECT_FALSE(ServicesController::Initialized());
    ASSERT_TRUE(s.Start());
    EXPECT_FALSE(ServicesController::Available());
    EXPECT_EQ(s.controller->dependencyStatus(), DependencyStatus::UnavailableMissing);
    // An unavailable service ends start-up before the fetch.
    EXPECT_EQ(Fake(s).fetches, 0);
    EXPECT_TRUE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, true));
    // The built-in default of this key is 0, so reading 7 shows that defaults are not consulted
    // either when the services are unavailable.
    EXPECT_EQ(RemoteConfig::GetLong(Keys::NUMBER_TILE_VARIANT, 7), 7);
    EXPECT_TRUE(s.Logged("[SERVICES] Could not resolve all dependencies: UnavailableMissing "));
    EXPECT_TRUE(s.Logged("[SERVICES] Services initialized, available: False "));
}

TEST(ServicesController, TheAvailabilityAnswerFromAWorkerIsTakenUpOnTheMainThread) {
    Services s(std::make_unique<FakeRemoteConfig>());
    Fake(s).serverValues = {{Keys::NUMBER_TILE_VARIANT, 1}};
    bool told = false;
    std::thread::id toldOn;
    // Subscribed before Start(), as the event is raised during start-up.
    s.controller->onAvailable.Subscribe([&](bool available) {
        told = available;
        toldOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(s.Start());
    // The fake answered on its worker, yet the subscriber ran on this thread, so the controller
    // handed the answer over in between.
    EXPECT_NE(Fake(s).answeredOn, std::this_thread::get_id());
    EXPECT_EQ(toldOn, std::this_thread::get_id());
    EXPECT_TRUE(told);
    EXPECT_TRUE(ServicesController::Available());
    EXPECT_EQ(RemoteConfig::GetLong(Keys::NUMBER_TILE_VARIANT, 0), 1);
    // The built-in defaults are what the root's provider gave.
    EXPECT_EQ(Fake(s).defaults, Keys::Defaults());
    // The server gave no value for this key, so the default false wins over the fallback true.
    EXPECT_FALSE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, true));
    EXPECT_TRUE(RemoteConfig::ContainKey(Keys::LATEST_APP_VERSION));
    // The rating prompt's thresholds are there before any fetch, whatever a reader's fallback.
    EXPECT_TRUE(RemoteConfig::ContainKey(Keys::SHOW_RATE));
    // The fallback 99 differs from the defaults 1 and 10, so a reader that skipped the defaults
    // would show.
    EXPECT_EQ(RemoteConfig::GetLong(Keys::SHOW_RATE, 99), 1);
    EXPECT_EQ(RemoteConfig::GetLong(Keys::SHOW_RATE_REPEAT, 99), 10);

    auto lines = s.app.LogLines();
    // Compares whole lines, which is why the expected texts keep their trailing space. A line that
    // is absent gives lines.size().
    auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    // In the order start-up runs.
    std::vector<std::string> expected = {
        "[SERVICES] Service Available ",
        "[SERVICES] RemoteConfig `Defaults`configured and ready! ",
        "[SERVICES] Fetch completed successfully! ",
        "[SERVICES] Remote data loaded and ready (last fetch time 2026-03-09T17:05:42). ",
        "[SERVICES] Services initialized, available: True ",
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        // Presence is checked as well as order: a missing line has the index lines.size() and
        // would otherwise pass as coming after the one before it.
        EXPECT_LT(at(expected[i]), static_cast<long>(lines.size())) << expected[i];
        if (i) {
            EXPECT_LT(at(expected[i - 1]), at(expected[i]));
        }
    }
}

// The task result decides the first logged line and the fetch info the second. A cancelled task
// with the reason Invalid has just the first, and a completed task whose status is still Pending
// does not count as a success.
TEST(ServicesController, EachFetchOutcomeIsLoggedAndOnlyASuccessActivates) {
    struct Case {
        const char* what;
        FetchTaskResult result;
        FetchInfo info;
        std::vector<std::string> logged;
    };
    DateTime until(2026, 3, 9, 18, 0, 0);
    const Case cases[] = {
        {"throttled",
         {false, true, false},
         {LastFetchStatus::Failure, FetchFailureReason::Throttled, {}, until},
         {"Fetch encountered an error.", "Fetch throttled until 2026-03-09 18:00:00"}},
        {"other failure",
         {false, true, false},
         {LastFetchStatus::Failure, FetchFailureReason::Error, {}, {}},
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"no reason",
         {true, false, false},
         {LastFetchStatus::Failure, FetchFailureReason::Invalid, {}, {}},
         {"Fetch canceled."}},
        {"pending",
         {false, false, true},
         {LastFetchStatus::Pending, FetchFailureReason::Invalid, {}, {}},
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Services s(std::make_unique<FakeRemoteConfig>());
        Fake(s).fetchResult = c.result;
        Fake(s).info = c.info;
        // These values would show if Activate() ran: the readers below would then give true and 1
        // instead of the defaults false and 0.
        Fake(s).serverValues = {{Keys::LOCAL_LOGGER_ENABLE, true}, {Keys::NUMBER_TILE_VARIANT, 1}};
        ASSERT_TRUE(s.Start());
        for (const auto& text : c.logged)
            EXPECT_TRUE(s.Logged("[SERVICES] " + text + " ")) << text;
        EXPECT_FALSE(s.Logged("Remote data loaded"));
        // The built-in defaults apply.
        EXPECT_TRUE(ServicesController::Available());
        EXPECT_FALSE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, true));
        EXPECT_EQ(RemoteConfig::GetLong(Keys::NUMBER_TILE_VARIANT, 0), 0);
    }
}

TEST(ServicesController, ACheckThatCannotStartEndsStartUpAtOnce) {
    Services s(std::make_unique<FakeRemoteConfig>());
    Fake(s).checkThrows = true;
    // Called directly instead of through Start(): the exception has to end initialization within
    // Init() itself, with no frame run.
    s.controller->Init();
    EXPECT_TRUE(ServicesController::Initialized());
    EXPECT_FALSE(ServicesController::Available());
    EXPECT_TRUE(s.Logged("[SERVICES] Dependency check failed: services missing "));
}

TEST(RemoteConfig, AValueOfTheWrongTypeIsLoggedAndTheFallbackReturned) {
    Services s(std::make_unique<FakeRemoteConfig>());
    // Text stands where an integer belongs, and the integer 1 where a bool belongs. The fake
    // passes both on unchecked, so the readers have to notice.
    Fake(s).serverValues = {{Keys::SHOW_RATE, "three"}, {Keys::LOCAL_LOGGER_ENABLE, 1}};
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(RemoteConfig::GetLong(Keys::SHOW_RATE, 1), 1);
    // The default is false, so true can come just from the fallback: a mistyped active value does
    // not fall through to the default.
    EXPECT_TRUE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, true));
    EXPECT_TRUE(s.Logged("Remote config value of show_rate is not integer"));
    EXPECT_TRUE(s.Logged("Remote config value of local_logger_enable is not bool"));
}

TEST(RemoteConfig, WithoutAServicesControllerReadersReturnTheirFallbacks) {
    // No fixture is made here, so a controller from an earlier test in the same process must have
    // cleared Current() when it was destroyed.
    EXPECT_EQ(ServicesController::Current(), nullptr);
    EXPECT_TRUE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, true));
    EXPECT_EQ(RemoteConfig::GetLong(Keys::SHOW_RATE_REPEAT, 10), 10);
    EXPECT_FALSE(RemoteConfig::ContainKey(Keys::LOCAL_LOGGER_ENABLE));
}

// The desktop service: the server's values from a file in the data folder.
std::unique_ptr<Services> FromFile(const std::string& text) {
    // Held by pointer so that the fixture keeps its address when it is handed to the caller.
    auto s = std::make_unique<Services>();
    // The app has to exist before the service, which takes its web object. The bare file name
    // refers to the data folder, where the next line writes the file.
    s->Use(std::make_unique<DesktopRemoteConfigService>("remote.json", &s->app.GetEngine().GetWeb(), 2));
    FileSystem::WriteText(FileSystem::Join(s->app.DataFolder(), "remote.json"), text);
    return s;
}

// Start-up on the virtual clock runs many frames in a millisecond: an answer from a thread
// could come after any number of them, one from the scheduler comes in the next frame.
TEST(DesktopRemoteConfig, TheAvailabilityAnswerComesOnTheMainThreadInTheNextFrame) {
    // No Use() here: the service is called directly, without a controller.
    Services s;
    DesktopRemoteConfigService service("", &s.app.GetEngine().GetWeb(), 2);
    std::optional<DependencyStatus> answered;
    std::thread::id answeredOn;
    service.CheckAndFixDependencies([&](DependencyStatus status) {
        answered = status;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answered) << "not within the call";
    // A single frame has to be enough. An answer from a thread might need more and would fail the
    // assertion below.
    s.app.Step();
    ASSERT_TRUE(answered);
    EXPECT_EQ(*answered, DependencyStatus::Available);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());

    // Gone before its answer: the answer is dropped.
    bool late = false;
    {
        DesktopRemoteConfigService gone("", &s.app.GetEngine().GetWeb(), 2);
        gone.CheckAndFixDependencies([&](DependencyStatus) { late = true; });
    }
    // One frame more than the answer needed above, so an answer still scheduled would have arrived
    // by now.
    s.app.Step(2);
    EXPECT_FALSE(late);
}

TEST(DesktopRemoteConfig, AGoodFileIsFetchedAndActivated) {
    auto s = FromFile(R"({"local_logger_enable": true, "number_tile_variant": 1, "show_rate": 4})");
    ASSERT_TRUE(s->Start());
    EXPECT_TRUE(ServicesController::Available());
    EXPECT_TRUE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, false));
    EXPECT_EQ(RemoteConfig::GetLong(Keys::NUMBER_TILE_VARIANT, 0), 1);
    EXPECT_EQ(RemoteConfig::GetLong(Keys::SHOW_RATE, 1), 4);
    // The file does not name this key, so the default 0 is read and not the fallback 9.
    EXPECT_EQ(RemoteConfig::GetLong(Keys::LATEST_APP_VERSION, 9), 0);
    EXPECT_TRUE(s->Logged("Fetch completed successfully!"));
    EXPECT_TRUE(s->Logged("Remote data loaded and ready"));
}

// A value of another JSON type is converted to the key's type where it stands for one exactly.
TEST(DesktopRemoteConfig, IntegersAsTextOrWholeNumbersAreConverted) {
    // Each number differs from the key's default (0, 1 and 0 in this order) and from the fallback
    // passed below, so a value that was dropped instead of converted would show.
    auto s = FromFile(R"({"number_tile_variant": "1", "show_rate": 4.0, "latest_app_version": "+210"})");
    ASSERT_TRUE(s->Start());
    EXPECT_EQ(RemoteConfig::GetLong(Keys::NUMBER_TILE_VARIANT, 0), 1);
    EXPECT_EQ(RemoteConfig::GetLong(Keys::SHOW_RATE, 1), 4);
    EXPECT_EQ(RemoteConfig::GetLong(Keys::LATEST_APP_VERSION, 0), 210);
    EXPECT_FALSE(s->Logged("is not integer"));
}

TEST(DesktopRemoteConfig, BadContentIsLoggedAndTheDefaultsKept) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
        // True where the body as a whole is rejected. False where the fetch succeeds and just the
        // unusable entries are left out.
        bool fetchFails;
    };
    // The oversized and the cut-off body both start with a valid local_logger_enable of true, so
    // taking up part of a rejected body would show. The large integer is 2^64 - 1, beyond the
    // signed 64-bit maximum of 9223372036854775807, and must be refused rather than wrapped to -1.
    const Case cases[] = {
        {"wrong types", R"({"local_logger_enable": "yes", "number_tile_variant": 1.5, "show_rate": true})",
         "Remote config value of local_logger_enable is not bool - ignored", false},
        {"unknown keys", R"({"lokal_logger_enable": true, "admin": {"x": 1}})",
         "Remote config key unknown, ignored: lokal_logger_enable", false},
        {"5 MB body",
         "{\"local_logger_enable\": true, \"pad\": \"" + std::string(5 * 1024 * 1024, 'x') + "\"}",
         "is larger than 65536", true},
        {"invalid JSON", R"({"local_logger_enable": true,)", "the body is not JSON", true},
        {"not an object", R"([true, 1])", "the body is not a JSON object", true},
        {"integer too large", R"({"number_tile_variant": 18446744073709551615})",
         "Remote config value of number_tile_variant is not integer", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = FromFile(c.text);
        ASSERT_TRUE(s->Start());
        EXPECT_TRUE(s->Logged(c.logged));
        EXPECT_EQ(s->Logged("Fetch encountered an error."), c.fetchFails);
        // Reads the default false, not the fallback true: the desktop service drops a mistyped
        // value before activation. The fake passes such a value on, and there the reader returns
        // its fallback.
        EXPECT_FALSE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, true));
        EXPECT_EQ(RemoteConfig::GetLong(Keys::NUMBER_TILE_VARIANT, 5), 0);
        EXPECT_EQ(RemoteConfig::GetLong(Keys::SHOW_RATE, 1), 1);
    }
}

TEST(DesktopRemoteConfig, AMissingFileFailsTheFetchAndTheDefaultsApply) {
    auto s = FromFile("");
    // Deleted after the service was built and before Start(), which shows that the file is read
    // during the fetch and not in the constructor.
    FileSystem::Delete(FileSystem::Join(s->app.DataFolder(), "remote.json"));
    ASSERT_TRUE(s->Start());
    EXPECT_TRUE(s->Logged("Remote config not fetched: the file cannot be read"));
    // The service logs the exact cause, while the controller sees a failure without throttling and
    // logs this general line.
    EXPECT_TRUE(s->Logged("Fetch failed for unknown reason"));
    EXPECT_FALSE(RemoteConfig::GetBool(Keys::LOCAL_LOGGER_ENABLE, true));
}

TEST(DesktopRemoteConfig, AnHttpAddressIsFetchedWithAGet) {
    // Declared before the fixture, so it is destroyed after the app that sends requests to it.
    LoopbackHttpServer server(200, R"({"number_tile_variant": 1, "latest_app_version": 42})");
    Services s;
    s.Use(
        std::make_unique<DesktopRemoteConfigService>(server.Url("/config"), &s.app.GetEngine().GetWeb(), 5));
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(RemoteConfig::GetLong(Keys::NUMBER_TILE_VARIANT, 0), 1);
    EXPECT_EQ(RemoteConfig::GetLong(Keys::LATEST_APP_VERSION, 0), 42);
    auto received = server.Received();
    // Exactly one request: start-up neither repeats the fetch nor asks for anything else. The
    // assertion also guards the indexing below.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].path, "/config");
}

} // namespace
} // namespace korvel
