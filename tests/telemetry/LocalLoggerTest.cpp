#include <gtest/gtest.h>

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Web.h"
#include "support/LoopbackHttpServer.h"
#include "telemetry/DeviceFacts.h"
#include "log/GameLog.h"
#include "telemetry/LocalLogger.h"
#include "telemetry/TelemetryFakes.h"

namespace korvel {
namespace {

std::vector<std::string> Numbered(size_t count) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

DeviceFacts SampleFacts() {
    DeviceFacts facts;
    facts.engineVersion = "0.1.0";
    facts.gameName = "Korvel";
    facts.version = "0.1.0";
    facts.system = "Linux 6.1";
    facts.language = "de";
    facts.deviceModel = "Desktop x86_64";
    facts.deviceName = "host";
    facts.did = "11111111-2222-3333-4444-555555555555";
    facts.playServices = true;
    return facts;
}

TestAppOptions At2024() {
    TestAppOptions options;
    options.now = DateTime(2024, 3, 9, 17, 5, 42);
    options.gameController = false; // only the logger writes to the log here
    return options;
}

struct LocalFixture {
    TestApp app{{}, At2024()};
    std::string path;
    LocalFixture() {
        GameLog::enabled = true;
        FileSystem::MakeFolders(app.DataFolder());
        path = FileSystem::Join(app.DataFolder(), LocalLogger::FILE_NAME);
    }
};

TEST(LocalLogger, ALineIsTheTimeTheTypeAndTheText) {
    EXPECT_EQ(
        LocalLogger::FormatLine(DateTime(2024, 3, 9, 17, 5, 42), LogType::Error, "[DATA] File not found "),
        "[2024-03-09T17:05:42] [Error] [DATA] File not found ");
}

TEST(LocalLogger, AtStartALongFileLosesItsFirstThousandLines) {
    struct Case {
        size_t lines;
        size_t keptInFile;
        size_t inMemory;
    };
    for (const auto& c : {Case{2500, 1500, 1500}, Case{2000, 1000, 1000}, Case{1999, 1999, 0}}) {
        SCOPED_TRACE(c.lines);
        LocalFixture f;
        FileSystem::WriteLines(f.path, Numbered(c.lines));
        LocalLogger logger(f.app.GetEngine(), "", 5);
        logger.Init("session");
        auto file = FileSystem::ReadLines(f.path);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), c.keptInFile);
        EXPECT_EQ(file->back(), "line " + std::to_string(c.lines - 1));
        EXPECT_EQ(file->front(), c.lines >= 2000 ? "line 1000" : "line 0");
        auto memory = logger.Lines();
        ASSERT_EQ(memory.size(), c.inMemory);
        if (c.inMemory) {
            EXPECT_EQ(memory.front(), "line 1000");
        }
    }
}

TEST(LocalLogger, APauseWritesTheRunsLinesOverAShortFileAndKeepsALongOnesRest) {
    for (size_t earlier : {size_t{10}, size_t{2500}}) {
        SCOPED_TRACE(earlier);
        LocalFixture f;
        FileSystem::WriteLines(f.path, Numbered(earlier));
        LocalLogger logger(f.app.GetEngine(), "", 5);
        logger.Init("session");
        GameLog::Print(GameLog::GAME(), "moved");
        std::thread([] { GameLog::Error(GameLog::CLOUD(), "from a worker"); }).join();
        // Nothing is written before the app goes to the background.
        EXPECT_EQ(FileSystem::ReadLines(f.path)->size(), earlier < 2000 ? earlier : 1500);
        f.app.GetEngine().SetPaused(true);
        auto file = *FileSystem::ReadLines(f.path);
        EXPECT_EQ(file, logger.Lines());
        EXPECT_EQ(file.front(), earlier < 2000 ? "[2024-03-09T17:05:42] [Log] [GAME] moved " : "line 1000");
        EXPECT_EQ(file.back(), "[2024-03-09T17:05:42] [Error] [CLOUD] from a worker ");
    }
}

TEST(LocalLogger, CollectsMessagesFromWorkerThreadsWhileTheMainThreadWritesTheFile) {
    LocalFixture f;
    LocalLogger logger(f.app.GetEngine(), "", 5);
    logger.Init("session");
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w)
        workers.emplace_back([w] {
            for (int i = 0; i < 100; ++i)
                GameLog::Print("worker", w, i);
        });
    for (int i = 0; i < 20; ++i) {
        f.app.GetEngine().SetPaused(true);
        f.app.GetEngine().SetPaused(false);
    }
    for (auto& t : workers)
        t.join();
    f.app.GetEngine().SetPaused(true);
    auto file = *FileSystem::ReadLines(f.path);
    EXPECT_EQ(file.size(), 300u);
    EXPECT_EQ(std::count(file.begin(), file.end(), "[2024-03-09T17:05:42] [Log] worker 2 99 "), 1);
}

TEST(LocalLogger, SendLogPostsThePreviousRunsFileWithTheDeviceFacts) {
    LocalFixture f;
    LoopbackHttpServer server;
    FileSystem::WriteLines(f.path, {"[2024-03-08T10:00:00] [Log] one", "[2024-03-08T10:00:01] [Error] two"});
    LocalLogger logger(f.app.GetEngine(), server.Url("/logs"), 5);
    logger.Init("4a2b0c1d-0000-4000-8000-000000000001");
    nlohmann::ordered_json additional = {{"playServices", false}, {"sessions", 3}, {"totalGames", 12}};
    logger.SendLog(additional, SampleFacts());
    ASSERT_TRUE(f.app.RunUntilWorkDone([&] { return f.app.GetEngine().GetWeb().Pending() == 0; }));
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/logs");
    EXPECT_NE(received[0].headers.find("content-type: application/json"), std::string::npos);
    EXPECT_EQ(
        received[0].body,
        R"({"logName":"4a2b0c1d-0000-4000-8000-000000000001","info":{"additional":{"playServices":false,)"
        R"("sessions":3,"totalGames":12},"deviceModel":"Desktop x86_64","deviceName":"host",)"
        R"("system":"Linux 6.1","language":"de","gameName":"Korvel","version":"0.1.0",)"
        R"("did":"11111111-2222-3333-4444-555555555555","playServices":true,"rooted":false,"store":""},)"
        R"("messages":["[2024-03-08T10:00:00] [Log] one","[2024-03-08T10:00:01] [Error] two"]})");
}

TEST(LocalLogger, AnEmptyOrMissingFileSendsNothing) {
    LocalFixture f;
    LoopbackHttpServer server;
    LocalLogger logger(f.app.GetEngine(), server.Url("/logs"), 5);
    logger.Init("s");
    logger.SendLog(nlohmann::ordered_json::object(), SampleFacts());
    FileSystem::WriteText(f.path, "");
    logger.SendLog(nlohmann::ordered_json::object(), SampleFacts());
    EXPECT_EQ(f.app.GetEngine().GetWeb().Pending(), 0u);
    f.app.Step(3);
    EXPECT_TRUE(server.Received().empty());
}

TEST(LocalLogger, DeActivateStopsCollectingAndDeletesTheFile) {
    LocalFixture f;
    FileSystem::WriteLines(f.path, Numbered(3));
    LocalLogger logger(f.app.GetEngine(), "", 5);
    logger.Init("s");
    GameLog::Print(GameLog::UI(), "Button", "Settings");
    EXPECT_EQ(logger.Lines().size(), 1u);
    logger.DeActivate();
    GameLog::Print(GameLog::UI(), "Button", "Delete");
    EXPECT_FALSE(logger.Active());
    EXPECT_TRUE(logger.Lines().empty());
    EXPECT_FALSE(FileSystem::Exists(f.path));
    f.app.GetEngine().SetPaused(true);
    EXPECT_FALSE(FileSystem::Exists(f.path));
}

} // namespace
} // namespace korvel
