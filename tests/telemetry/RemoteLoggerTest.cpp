/*
 * Follows an error report from the logged message to the body that is posted. The RemoteLogger
 * tests pass in the upload, the facts provider and the clock as functions, so queueing, limits and
 * pacing are checked without a network or real waiting: Log() keeps ordinary messages as context
 * and queues errors, and PostMessagesIfAvailable() hands a queued report to the upload. The
 * RemoteLoggerController tests send GameLog messages through the frames of a TestApp to a loopback
 * HTTP server, one of them from several threads at once.
 */
#include <gtest/gtest.h>

#include "platform/Web.h"
#include "support/LoopbackHttpServer.h"
#include "telemetry/DeviceFacts.h"
#include "log/GameLog.h"
#include "telemetry/RemoteLogger.h"
#include "telemetry/RemoteLoggerController.h"
#include "telemetry/TelemetryFakes.h"

namespace korvel {
namespace {

using Json = nlohmann::ordered_json;

// A logger whose uploads are recorded and finish only when the test says so.
struct LoggerFixture {
    // The logger's clock in seconds. Tests move it by assignment, as the logger reads it through a
    // lambda.
    double now = 0;
    std::vector<std::string> bodies;
    // Empty until the first upload starts. Calling it tells the logger that the upload has ended.
    std::function<void()> finish;
    Json additional = {{"playServices", false}, {"sessions", 2}, {"totalGames", 5}};
    // The lambdas capture this, so a fixture must not be copied or moved. Nothing is sent to the
    // address, because the upload function just records the body.
    RemoteLogger logger{"http://127.0.0.1:1/errors",
                        "session-1",
                        Json{{"gameName", "Korvel"}},
                        [this](const std::string& body, std::function<void()> finished) {
                            bodies.push_back(body);
                            finish = std::move(finished);
                        },
                        [this] { return additional; },
                        [this] { return now; }};
};

TEST(RemoteLogger, AReportIsTheMessageWithItsContextAndTheFacts) {
    RemoteLogger::Entry entry{"s",
                              "boom",
                              "at Frame()",
                              LogType::Exception,
                              {"one", "two"},
                              Json{{"gameName", "Korvel"}, {"additional", {{"sessions", 1}}}}};
    // The comparison is on text, so the order of the keys counts too.
    EXPECT_EQ(entry.ToJson(),
              R"J({"logName":"s","message":"boom","stackTrace":"at Frame()","severity":500,)J"
              R"J("logs":["one","two"],"info":{"gameName":"Korvel","additional":{"sessions":1}}})J");
    // Without context the "logs" key is left out altogether instead of being written as an empty
    // array.
    entry.logs.clear();
    entry.severity = LogType::Warning;
    // 0xC3 opens a two-byte UTF-8 sequence and is invalid alone. It has to come out as U+FFFD (EF
    // BF BD), because nlohmann's default dump would throw on it and the report would be lost.
    entry.message = "bad \xC3";
    EXPECT_EQ(entry.ToJson(),
              "{\"logName\":\"s\",\"message\":\"bad \xEF\xBF\xBD\",\"stackTrace\":\"at Frame()\","
              "\"severity\":400,\"info\":{\"gameName\":\"Korvel\",\"additional\":{\"sessions\":1}}}");
    EXPECT_EQ(RemoteLogger::Entry::Severity(LogType::Assert), 500);
    EXPECT_EQ(RemoteLogger::Entry::Severity(LogType::Error), 500);
    EXPECT_EQ(RemoteLogger::Entry::Severity(LogType::Log), 200);
}

TEST(RemoteLogger, TheSeventhErrorWhileSixWaitSwitchesTheLoggerOffForTheRun) {
    LoggerFixture f;
    for (int i = 1; i <= 6; ++i)
        f.logger.Log("error " + std::to_string(i), "", LogType::Error);
    EXPECT_TRUE(f.logger.Active());
    EXPECT_EQ(f.logger.WaitingCount(), 6u);
    // An assert counts as an error here. It switches the logger off and is not queued itself, so
    // the count stays at 6.
    f.logger.Log("error 7", "", LogType::Assert);
    EXPECT_FALSE(f.logger.Active());
    f.logger.Log("error 8", "", LogType::Exception);
    EXPECT_EQ(f.logger.WaitingCount(), 6u);
    // The six reports already waiting are not sent either: calls over 60 simulated seconds, far
    // beyond the three-second spacing, start no upload.
    for (f.now = 0; f.now < 60; f.now += 1)
        f.logger.PostMessagesIfAvailable();
    EXPECT_TRUE(f.bodies.empty());
}

TEST(RemoteLogger, KeepsTheLast500OrdinaryMessagesAsContextAndIgnoresWarnings) {
    LoggerFixture f;
    for (int i = 0; i < 600; ++i)
        f.logger.Log("m" + std::to_string(i), "", LogType::Log);
    f.logger.Log("careful", "", LogType::Warning);
    EXPECT_EQ(f.logger.ContextCount(), 500u);
    f.logger.Log("boom", "trace", LogType::Error);
    // The clock still reads 0, so the first report does not have to wait out the three-second
    // spacing.
    f.logger.PostMessagesIfAvailable();
    ASSERT_EQ(f.bodies.size(), 1u);
    Json body = Json::parse(f.bodies[0]);
    ASSERT_EQ(body["logs"].size(), 500u);
    // Of 600 messages the oldest 100, m0 to m99, have been pushed out. The last entry being m599
    // shows that the warning was not added.
    EXPECT_EQ(body["logs"].front(), "m100");
    EXPECT_EQ(body["logs"].back(), "m599");
    EXPECT_EQ(body["info"]["additional"], f.additional);
    EXPECT_EQ(body["stackTrace"], "trace");
}

TEST(RemoteLogger, PostsOneReportAtATimeAndStartsAtMostOneEveryThreeSeconds) {
    LoggerFixture f;
    for (int i = 0; i < 3; ++i)
        f.logger.Log("error " + std::to_string(i), "", LogType::Error);
    f.now = 10;
    f.logger.PostMessagesIfAvailable();
    ASSERT_EQ(f.bodies.size(), 1u);
    EXPECT_TRUE(f.logger.PostInProgress());
    f.now = 20;
    f.logger.PostMessagesIfAvailable(); // still uploading
    EXPECT_EQ(f.bodies.size(), 1u);
    f.finish();
    // Measured from when the first upload started (10 s), not from when it ended.
    struct Step {
        double time;
        size_t posted;
    };
    // The first upload started at 10. At 13 exactly 3 s have passed, which is not yet enough; at
    // 13.01 the next one starts.
    for (Step step : {Step{11, 1}, Step{13, 1}, Step{13.01, 2}}) {
        f.now = step.time;
        f.logger.PostMessagesIfAvailable();
        EXPECT_EQ(f.bodies.size(), step.posted) << step.time;
    }
    // Reports leave in the order they were queued. Two of the three have been handed out, so one
    // still waits.
    EXPECT_EQ(Json::parse(f.bodies[1])["message"], "error 1");
    EXPECT_EQ(f.logger.WaitingCount(), 1u);
}

TEST(RemoteLogger, AProviderThatLogsAnErrorItselfAddsAReportWithoutTheFacts) {
    LoggerFixture f;
    int asked = 0;
    // The provider refers to the logger being constructed, which works because it is first called
    // from Log() further down.
    RemoteLogger logger(
        "", "s", Json::object(),
        [&](const std::string& body, std::function<void()>) { f.bodies.push_back(body); },
        [&] {
            ++asked;
            // Logs from within the logger's own request for facts. This nested call must not ask
            // the provider again, or the two would call each other without end; asked staying at 1
            // checks that.
            logger.Log("provider failed", "", LogType::Error);
            return Json{{"sessions", 1}};
        },
        [] { return 0.0; });
    logger.Log("boom", "", LogType::Error);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(logger.WaitingCount(), 2u);
    logger.PostMessagesIfAvailable();
    ASSERT_EQ(f.bodies.size(), 1u);
    Json first = Json::parse(f.bodies[0]);
    // The nested error is queued while "boom" still waits for its facts, so it goes out first, and
    // without the "additional" part.
    EXPECT_EQ(first["message"], "provider failed");
    EXPECT_FALSE(first["info"].contains("additional"));
}

TEST(RemoteLogger, WithoutAnUploadTaskItIsOff) {
    // An empty upload function turns the logger off from the start. Errors are then dropped
    // instead of piling up in a queue that nothing empties.
    RemoteLogger logger("", "s", Json::object(), {}, {}, {});
    logger.Log("boom", "", LogType::Error);
    EXPECT_FALSE(logger.Active());
    EXPECT_EQ(logger.WaitingCount(), 0u);
}

// Fixed values, so that the whole request body can be compared as text.
DeviceFacts Facts() {
    DeviceFacts facts;
    facts.engineVersion = "0.1.0";
    facts.gameName = "Korvel";
    facts.version = "0.1.0";
    facts.system = "Linux";
    facts.language = "en";
    facts.deviceModel = "Desktop";
    facts.deviceName = "host";
    facts.did = "did-1";
    return facts;
}

TEST(RemoteLoggerController, AnErrorOfTheRunReachesTheEndpointWithItsExactBody) {
    GameLog::enabled = true;
    LoopbackHttpServer server;
    TestApp app;
    RemoteLoggerController controller(app.GetEngine(), server.Url("/errors"), true, 5);
    controller.Init(
        "session-9",
        [] {
            return Json{{"playServices", false}, {"sessions", 1}, {"totalGames", 0}};
        },
        Facts());
    // An ordinary message is not posted by itself; it travels as context in the "logs" of the
    // error that follows.
    GameLog::Print(GameLog::GAME(), "ctx");
    GameLog::Error(GameLog::GAME(), "boom");
    // The server has the request before the client has dealt with the response. Waiting for
    // Pending() to reach 0 as well lets the check of PostInProgress() at the end hold.
    ASSERT_TRUE(app.RunUntilWorkDone(
        [&] { return !server.Received().empty() && app.GetEngine().GetWeb().Pending() == 0; }));
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/errors");
    EXPECT_NE(received[0].headers.find("content-type: application/json"), std::string::npos);
    EXPECT_EQ(received[0].body,
              R"({"logName":"session-9","message":"[GAME] boom ","stackTrace":"","severity":500,)"
              R"("logs":["[GAME] ctx "],"info":{"engineVersion":"0.1.0","gameName":"Korvel",)"
              R"("gameVersion":"0.1.0","system":"Linux","systemLanguage":"en","deviceModel":"Desktop",)"
              R"("deviceName":"host","isEditor":false,"did":"did-1","rooted":false,"store":"",)"
              R"("additional":{"playServices":false,"sessions":1,"totalGames":0}}})");
    EXPECT_FALSE(controller.postToLog->PostInProgress());
}

TEST(RemoteLoggerController, MessagesFromWorkerThreadsReachTheRemoteLogSafely) {
    GameLog::enabled = true;
    LoopbackHttpServer server;
    TestApp app;
    RemoteLoggerController controller(app.GetEngine(), server.Url("/errors"), true, 5);
    // Atomic because the provider might be called on a worker, which is the very thing this test
    // looks for.
    std::atomic<int> providerCalls{0};
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> providerOffMain{false};
    controller.Init(
        "s",
        [&] {
            ++providerCalls;
            if (std::this_thread::get_id() != mainThread) providerOffMain = true;
            return Json{{"sessions", 4}};
        },
        Facts());
    std::vector<std::thread> workers;
    // Each worker logs 200 messages and one error. That makes three reports, below the six that
    // may wait before the logger switches itself off.
    for (int w = 0; w < 3; ++w)
        workers.emplace_back([w] {
            for (int i = 0; i < 200; ++i)
                GameLog::Print("worker", w, i);
            GameLog::Error("worker", w, "failed");
        });
    // The main thread goes on with its frames (and posts) while the workers log.
    for (int i = 0; i < 30; ++i) {
        GameLog::Print("main", i);
        app.Step();
    }
    for (auto& t : workers)
        t.join();
    // Reports start more than 3 s apart, so the third starts over 6 s after the first; the limit
    // of 20 leaves room for that.
    ASSERT_TRUE(app.RunUntilWorkDone(
        [&] { return server.Received().size() == 3 && app.GetEngine().GetWeb().Pending() == 0; }, 20));
    // The errors were logged on workers, yet the facts must be collected on the main thread.
    EXPECT_FALSE(providerOffMain);
    for (const auto& request : server.Received()) {
        Json body = Json::parse(request.body);
        EXPECT_EQ(body["severity"], 500);
        // An upper bound, since an error may be logged before the context has filled up.
        EXPECT_LE(body["logs"].size(), RemoteLogger::MAX_LOGS);
        EXPECT_EQ(body["info"]["additional"], Json({{"sessions", 4}}));
    }
    // The workers and the main loop log 3 * 200 + 30 = 630 ordinary messages, so the context ends
    // up full at its cap.
    EXPECT_EQ(controller.postToLog->ContextCount(), RemoteLogger::MAX_LOGS);
}

TEST(RemoteLoggerController, WhenNotActiveNothingIsCollected) {
    TestApp app;
    RemoteLoggerController controller(app.GetEngine(), "http://127.0.0.1:1/", false, 5);
    controller.Init("s", {}, Facts());
    // With the active flag false no logger is created, so messages are not even kept as context,
    // and Init() accepts an empty provider.
    EXPECT_EQ(controller.postToLog, nullptr);
}

} // namespace
} // namespace korvel
