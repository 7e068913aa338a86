#include <gtest/gtest.h>

#include "board/Level.h"
#include "save/FolderGameServices.h"
#include "startup/GameController.h"
#include "core/GameNotifications.h"
#include "save/PlatformUtils.h"
#include "core/Wallet.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Web.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "telemetry/DeviceFacts.h"
#include "log/GameLog.h"
#include "telemetry/JsonLinesAnalytics.h"
#include "telemetry/LocalLogger.h"
#include "telemetry/RemoteConfig.h"
#include "telemetry/RemoteConfigKeys.h"
#include "telemetry/RemoteLoggerController.h"
#include "telemetry/Telemetry.h"
#include "telemetry/TelemetryFakes.h"

namespace korvel {
namespace {

using Json = nlohmann::ordered_json;

// Passed to InitLogs as a function and not as a result, so a report carries the counts of the
// moment it is made. Counters that were never written read as 0.
Json AdditionalData() {
    return {{"playServices", PlatformUtils::IsPlayServicesAvailable()},
            {"sessions", Wallet::GetCount("stats.app.started", 0)},
            {"totalGames", Wallet::GetCount("stats.game.total", 0)}};
}

// The root's calls, in its start-up order.
void StartLikeTheRoot(Telemetry& telemetry, const std::string& sessionId) {
    telemetry.InitAnalytics();
    telemetry.InitLogs(sessionId, AdditionalData);
    // The provider has to be in place before StartServices, which begins the start-up that asks
    // for the defaults.
    telemetry.SetRemoteConfigDefaults(RemoteConfigKeys::Defaults);
    telemetry.StartServices();
}

TEST(TelemetrySettings, ReadsTheAppConfigurationAndKeepsDefaultsForBadValues) {
    GameLog::enabled = true;
    TestApp app;
    // "yes" is a string where a bool is expected, so the setting keeps its default false and the
    // wrong type is logged; the valid values beside it are still taken.
    auto settings = TelemetrySettings::FromGameInfo(Json::parse(
        R"({"PRODUCT_NAME": "Korvel", "LOG_UPLOAD_URL": "https://logs.test/up", "REMOTE_LOG_ACTIVE": "yes",
            "UPLOAD_TIMEOUT_SECONDS": 4})"));
    EXPECT_EQ(settings.logUploadUrl, "https://logs.test/up");
    EXPECT_FALSE(settings.remoteLogActive);
    EXPECT_EQ(settings.uploadTimeoutSeconds, 4);
    EXPECT_TRUE(app.LogContains("App configuration value of REMOTE_LOG_ACTIVE has the wrong type"));
    // The shipped configuration names every endpoint (empty: nothing is sent).
    auto shipped = Json::parse(*FileSystem::ReadText(TelemetrySettings::DefaultPath()));
    // Only the presence of the keys is checked, so an empty value passes.
    for (const char* key : {"REMOTE_CONFIG_SOURCE", "LOG_UPLOAD_URL", "REMOTE_LOG_URL", "REMOTE_LOG_ACTIVE"})
        EXPECT_TRUE(shipped.contains(key)) << key;
}

// "local_logger_enable" reads true where the services are unavailable (the reader's own
// fallback) and false where they are available but no server value exists (the default).
TEST(Telemetry, ThePreviousRunsLogIsUploadedOnlyWhereLocalLoggerEnableReadsTrue) {
    struct Case {
        DependencyStatus status;
        bool uploaded;
    };
    for (Case c :
         {Case{DependencyStatus::UnavailableOther, true}, Case{DependencyStatus::Available, false}}) {
        SCOPED_TRACE(DependencyStatusName(c.status));
        LoopbackHttpServer server;
        TestApp app;
        FileSystem::MakeFolders(app.DataFolder());
        FileSystem::WriteLines(FileSystem::Join(app.DataFolder(), LocalLogger::FILE_NAME),
                               {"[t] [Log] earlier"});
        TelemetrySettings settings;
        settings.logUploadUrl = server.Url("/logs");
        auto config = std::make_unique<FakeRemoteConfig>();
        config->status = c.status;
        config->serverValues = {};
        Telemetry telemetry(app.GetEngine(), settings, std::make_unique<AnalyticsRecorder>(),
                            std::move(config));
        StartLikeTheRoot(telemetry, "session");
        ASSERT_TRUE(app.RunUntilWorkDone([&] { return telemetry.ServicesInitialized(); }));
        EXPECT_EQ(RemoteConfig::GetBool(RemoteConfigKeys::LOCAL_LOGGER_ENABLE, true), c.uploaded);
        telemetry.SendLocalLog();
        ASSERT_TRUE(app.RunUntilWorkDone([&] { return app.GetEngine().GetWeb().Pending() == 0; }));
        ASSERT_EQ(server.Received().size(), c.uploaded ? 1u : 0u);
        if (c.uploaded) {
            EXPECT_EQ(Json::parse(server.Received()[0].body)["messages"], Json({"[t] [Log] earlier"}));
        }
    }
}

TEST(Telemetry, DeleteMyDataRemovesTheAnalyticsAndTheLogFile) {
    // Without the game root: its own telemetry writes the same log on the pause, from its
    // worker, and could bring the file back after this one deleted it.
    TestAppOptions withoutRoot;
    withoutRoot.gameController = false;
    TestApp app({}, withoutRoot);
    FileSystem::MakeFolders(app.DataFolder());
    Telemetry telemetry(app.GetEngine(), TelemetrySettings{});
    StartLikeTheRoot(telemetry, "session");
    ASSERT_TRUE(app.RunUntilWorkDone([&] { return telemetry.ServicesInitialized(); }));
    GameNotifications::RaiseRateShow();
    app.GetEngine().SetPaused(true);
    const std::string analytics = FileSystem::Join(app.DataFolder(), JsonLinesAnalytics::FILE_NAME);
    const std::string log = telemetry.Local().LogPath();
    telemetry.Local().Flush(); // the pause's write is the logger's worker's
    ASSERT_TRUE(FileSystem::Exists(analytics));
    ASSERT_TRUE(FileSystem::Exists(log));
    telemetry.ResetAnalyticsData();
    telemetry.DeleteLogs();
    EXPECT_FALSE(FileSystem::Exists(analytics));
    EXPECT_FALSE(FileSystem::Exists(log));
}

// Unreachable, slow (accepts, never answers) and refusing endpoints for everything
// telemetry sends or fetches: frames go on while the requests are out, start-up's wait ends
// with the defaults once the fetch has failed.
TEST(Telemetry, NoEndpointHoldsUpAFrame) {
    struct Case {
        const char* what;
        bool slowServer;
        std::string url;
    };
    const Case cases[] = {
        {"unreachable", false, "http://192.0.2.1:9/"},
        {"slow", true, ""},
        {"refused", false, "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<LoopbackHttpServer> server;
        std::string url = c.url;
        if (c.slowServer) {
            server.emplace(200, "{}", 60'000);
            url = server->Url("/");
        }
        TestApp app;
        FileSystem::MakeFolders(app.DataFolder());
        FileSystem::WriteLines(FileSystem::Join(app.DataFolder(), LocalLogger::FILE_NAME),
                               {"[t] [Log] earlier"});
        TelemetrySettings settings;
        settings.remoteConfigSource = url + "config";
        settings.remoteConfigTimeoutSeconds = 2;
        settings.logUploadUrl = url + "logs";
        settings.remoteLogUrl = url + "errors";
        settings.remoteLogActive = true;
        settings.uploadTimeoutSeconds = 2;
        Telemetry telemetry(app.GetEngine(), settings);
        StartLikeTheRoot(telemetry, "session");
        telemetry.Local().SendLog(AdditionalData(), DeviceFacts{});
        GameLog::Error(GameLog::GAME(), "reported");

        uint64_t before = app.GetEngine().FrameCount();
        app.Step(30);
        EXPECT_EQ(app.GetEngine().FrameCount(), before + 30);
        if (c.slowServer) {
            // The server holds the first request it took, the others wait for it: all three
            // (log upload, error report, configuration) are out and frames go on meanwhile.
            ASSERT_TRUE(app.RunUntilWorkDone(
                [&] { return !server->Received().empty() && app.GetEngine().GetWeb().Pending() == 3; }));
            before = app.GetEngine().FrameCount();
            app.Step(30);
            EXPECT_EQ(app.GetEngine().FrameCount(), before + 30);
            EXPECT_EQ(app.GetEngine().GetWeb().Pending(), 3u);
            EXPECT_FALSE(telemetry.ServicesInitialized());
        }
        ASSERT_TRUE(app.RunUntilWorkDone([&] { return telemetry.ServicesInitialized(); }, 15));
        EXPECT_TRUE(app.LogContains("Fetch encountered an error."));
        EXPECT_FALSE(RemoteConfig::GetBool(RemoteConfigKeys::LOCAL_LOGGER_ENABLE, true));
        EXPECT_EQ(RemoteConfig::GetLong(RemoteConfigKeys::NUMBER_TILE_VARIANT, 3), 0);
    }
}

// A played game, paused, and the next start: no log line, analytics line or upload carries
// the cloud folder, and the device id goes out only as the "did" the uploads name.
TEST(Telemetry, NoDeviceIdOrCloudFolderLeaksIntoLogsAnalyticsOrUploads) {
    LoopbackHttpServer server;
    TempFolder cloud;
    TestApp app;
    FileSystem::MakeFolders(app.DataFolder());
    app.GetEngine().Settings().SetString(FolderGameServices::SETTING, cloud.Path());
    FileSystem::WriteText(FileSystem::Join(app.DataFolder(), "remote.json"),
                          R"({"local_logger_enable": true})");
    TelemetrySettings settings;
    settings.remoteConfigSource = "remote.json";
    settings.logUploadUrl = server.Url("/logs");
    settings.remoteLogUrl = server.Url("/errors");
    settings.remoteLogActive = true;
    const std::string deviceId = app.GetEngine().GetDevice().DeviceId();

    auto run = [&](const std::string& session, size_t receivedAfter) {
        GameController root;
        Telemetry telemetry(app.GetEngine(), settings);
        StartLikeTheRoot(telemetry, session);
        ASSERT_TRUE(app.RunUntilWorkDone([&] { return telemetry.ServicesInitialized(); }));
        bool loaded = false;
        root.LoadSaveData([&] { loaded = true; });
        ASSERT_TRUE(app.RunUntilWorkDone([&] { return loaded; }));
        telemetry.SendLocalLog();
        Level level;
        level.gameType = GameType::Spiral;
        level.difficulty = Difficulty::Medium;
        GameNotifications::RaiseLevelStart(level);
        Wallet::Add("stats.game.total", 1);
        GameNotifications::RaiseLevelEnd(level);
        GameNotifications::RaisePostScore("board", 42);
        GameLog::Error(GameLog::GAME(), "something failed");
        app.GetEngine().SetPaused(true); // saves to the cloud folder, writes the log file
        app.GetEngine().SetPaused(false);
        ASSERT_TRUE(app.RunUntilWorkDone([&] {
            return server.Received().size() == receivedAfter && app.GetEngine().GetWeb().Pending() == 0;
        }));
    };
    run("first-session", 1);  // its error report
    run("second-session", 3); // the first run's log and its own error report

    auto received = server.Received();
    EXPECT_FALSE(FileSystem::List(cloud.Path()).empty());
    std::vector<std::string> outputs = {
        *FileSystem::ReadText(FileSystem::Join(app.DataFolder(), "analytics.jsonl")),
        *FileSystem::ReadText(FileSystem::Join(app.DataFolder(), "gameLog.txt"))};
    for (const auto& line : app.LogLines())
        outputs.push_back(line);
    for (const auto& request : received) {
        Json body = Json::parse(request.body);
        EXPECT_EQ(body["info"]["did"], deviceId);
        body["info"].erase("did");
        outputs.push_back(body.dump());
    }
    for (const auto& text : outputs) {
        EXPECT_EQ(text.find(deviceId), std::string::npos) << text.substr(0, 300);
        EXPECT_EQ(text.find(cloud.Path()), std::string::npos) << text.substr(0, 300);
    }
}

} // namespace
} // namespace korvel
