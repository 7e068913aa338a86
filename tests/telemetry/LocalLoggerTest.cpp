/*
 * Tests a logger that collects game log lines in memory, keeps them in a file between runs and
 * posts that file to a server. LocalFixture gives a test a fresh app with a set date, so whole
 * lines can be compared, time stamp included. The usual path is to put an earlier file in place,
 * Init the logger, log something, pause the engine, then Flush and read the file back. Pausing
 * hands the lines to the logger's worker, so Flush has to come before the read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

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

// rooted and store keep their defaults and appear in the posted JSON as false and an empty text;
// engineVersion is set but isn't part of that JSON.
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

// Holds no logger, because tests put the earlier run's file in place before Init reads it. A
// logger declared after the fixture is also destroyed before the engine it was given.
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

TEST(LocalLogger, AtStartALongFileIsCutToItsLastThousandLines) {
    struct Case {
        size_t lines;
        size_t keptInFile;
        size_t inMemory;
    };
    for (const auto& c : {Case{2500, 1000, 1000}, Case{2000, 1000, 1000}, Case{1999, 1999, 0}}) {
        SCOPED_TRACE(c.lines);
        LocalFixture f;
        FileSystem::WriteLines(f.path, Numbered(c.lines));
        LocalLogger logger(f.app.GetEngine(), "", 5);
        logger.Init("session");
        logger.Flush();
        auto file = FileSystem::ReadLines(f.path);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), c.keptInFile);
        EXPECT_EQ(file->back(), "line " + std::to_string(c.lines - 1));
        std::string first = c.lines >= 2000 ? "line " + std::to_string(c.lines - 1000) : "line 0";
        EXPECT_EQ(file->front(), first);
        auto memory = logger.Lines();
        ASSERT_EQ(memory.size(), c.inMemory);
        if (c.inMemory) {
            EXPECT_EQ(memory.front(), first);
        }
    }
}

// A file far over its size is read only through its tail: its first line is never seen,
// and the cut through the middle of a line drops that line.
TEST(LocalLogger, AtStartAHugeFileIsReadThroughItsTailOnly) {
    LocalFixture f;
    std::string text = "the first line, never read\n";
    const std::string filler(200, 'x');
    // Grows by 201 bytes a time to at least three times the size limit, so the first line lies far
    // outside the tail.
    while (text.size() < 3 * LocalLogger::MAX_FILE_BYTES)
        text += filler + "\n";
    for (const auto& line : Numbered(10))
        text += line + "\n";
    FileSystem::WriteText(f.path, text);
    LocalLogger logger(f.app.GetEngine(), "", 5);
    logger.Init("session");
    logger.Flush();
    auto memory = logger.Lines();
    // The lines kept are the ten numbered ones with filler before them. The front one must be a
    // full filler of 200 characters; a piece of a cut line would be shorter.
    ASSERT_EQ(memory.size(), LocalLogger::KEEP_LINES);
    EXPECT_EQ(memory.front(), filler);
    EXPECT_EQ(memory.back(), "line 9");
    EXPECT_EQ(*FileSystem::ReadLines(f.path), memory);
    EXPECT_LE(FileSystem::RegularFileSize(f.path).value_or(0), LocalLogger::MAX_FILE_BYTES);
}

// However long a run, memory holds a bounded number of bounded lines.
TEST(LocalLogger, ARunHoldsAtMostTheTrimLimitOfLinesEachCut) {
    LocalFixture f;
    LocalLogger logger(f.app.GetEngine(), "", 5);
    logger.Init("session");
    // With the long line after the loop, TRIM_AT + 501 lines are logged, so the oldest 501
    // (message 0 to message 500) fall out and message 501 comes first.
    for (size_t i = 0; i < LocalLogger::TRIM_AT + 500; ++i)
        GameLog::Print("message", i);
    GameLog::Print(std::string(100000, 'y'));
    auto memory = logger.Lines();
    ASSERT_EQ(memory.size(), LocalLogger::TRIM_AT);
    EXPECT_EQ(memory.front(), "[2024-03-09T17:05:42] [Log] message 501 ");
    EXPECT_EQ(memory.back().size(), LocalLogger::MAX_LINE_BYTES);
}

TEST(LocalLogger, APauseWritesTheRunsLinesOverAShortFileAndKeepsALongOnesRest) {
    for (size_t earlier : {size_t{10}, size_t{2500}}) {
        SCOPED_TRACE(earlier);
        LocalFixture f;
        FileSystem::WriteLines(f.path, Numbered(earlier));
        LocalLogger logger(f.app.GetEngine(), "", 5);
        logger.Init("session");
        GameLog::Print(GameLog::GAME(), "moved");
        // Joined at once, so the worker's line is sure to be the last.
        std::thread([] { GameLog::Error(GameLog::CLOUD(), "from a worker"); }).join();
        // Nothing is written before the app goes to the background.
        logger.Flush();
        EXPECT_EQ(FileSystem::ReadLines(f.path)->size(), earlier < 2000 ? earlier : 1000);
        f.app.GetEngine().SetPaused(true);
        logger.Flush();
        auto file = *FileSystem::ReadLines(f.path);
        EXPECT_EQ(file, logger.Lines());
        EXPECT_EQ(file.front(), earlier < 2000 ? "[2024-03-09T17:05:42] [Log] [GAME] moved " : "line 1500");
        EXPECT_EQ(file.back(), "[2024-03-09T17:05:42] [Error] [CLOUD] from a worker ");
    }
}

// Three workers log 100 lines each while pauses keep asking for writes. A pause writes the whole
// list over the file instead of appending, so 300 lines come out however many writes happened.
TEST(LocalLogger, CollectsMessagesFromWorkerThreadsWhileTheFileIsWritten) {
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
    // The last pause must follow the joins, or its write could miss lines still being logged.
    for (auto& t : workers)
        t.join();
    f.app.GetEngine().SetPaused(true);
    logger.Flush();
    auto file = *FileSystem::ReadLines(f.path);
    EXPECT_EQ(file.size(), 300u);
    EXPECT_EQ(std::count(file.begin(), file.end(), "[2024-03-09T17:05:42] [Log] worker 2 99 "), 1);
}

// The file is written before the logger starts and so stands for the run before. The id given to
// Init becomes logName. playServices appears twice, false inside additional and true beside it,
// which shows that the two sources aren't mixed.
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
    // Compared as text, which also fixes the order of the keys.
    EXPECT_EQ(
        received[0].body,
        R"({"logName":"4a2b0c1d-0000-4000-8000-000000000001","info":{"additional":{"playServices":false,)"
        R"("sessions":3,"totalGames":12},"deviceModel":"Desktop x86_64","deviceName":"host",)"
        R"("system":"Linux 6.1","language":"de","gameName":"Korvel","version":"0.1.0",)"
        R"("did":"11111111-2222-3333-4444-555555555555","playServices":true,"rooted":false,"store":""},)"
        R"("messages":["[2024-03-08T10:00:00] [Log] one","[2024-03-08T10:00:01] [Error] two"]})");
}

// The first call finds no file, the second one of zero bytes. Pending is read at once to catch a
// queued request, and the server is checked some frames later to catch one that went out.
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

// The three old lines are too few for a cut and stay out of memory, so the count is 1. The final
// pause checks that a deactivated logger doesn't bring the deleted file back.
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
    logger.Flush();
    EXPECT_FALSE(FileSystem::Exists(f.path));
}

// A pause hands the lines to the logger's worker: while the disk holds the write open, the
// frame that paused and the frames after it finish, and the write is not the frame thread's.
TEST(LocalLogger, APausesWriteRunsOffTheFrameThread) {
    LocalFixture f;
    std::promise<std::thread::id> writer;
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    LocalLogger logger(f.app.GetEngine(), "", 5);
    // Captures writer by reference, so the promises are declared before the logger and outlive it.
    // A promise takes set_value only once and throws on the next, so the test relies on a single
    // write.
    logger.writeFile = [&writer, open](const std::string& path, const std::string& text) {
        writer.set_value(std::this_thread::get_id());
        // Bounded, so that a write made on the frame thread fails the test rather than hangs it.
        open.wait_for(std::chrono::seconds(10));
        return FileSystem::WriteAtomic(path, text);
    };
    logger.Init("s");
    GameLog::Print(GameLog::UI(), "Button", "Home");
    f.app.GetEngine().SetPaused(true);
    f.app.Step(3);
    // The frames are done and the write is still held open.
    EXPECT_FALSE(FileSystem::Exists(f.path));
    auto written = writer.get_future();
    ASSERT_EQ(written.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(written.get(), std::this_thread::get_id());
    // Must come before Flush, which would otherwise wait until the writer's own ten seconds ran
    // out.
    gate.set_value();
    logger.Flush();
    auto file = FileSystem::ReadLines(f.path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->back(), "[2024-03-09T17:05:42] [Log] [UI] Button Home ");
}

// Destroying the logger (the game quitting) finishes the write a pause handed over.
TEST(LocalLogger, QuittingFinishesThePausesWrite) {
    LocalFixture f;
    {
        // The block destroys the logger with no Flush, so the write has to be complete when its
        // destructor returns. The fixture lives on outside and keeps the folder to read from.
        LocalLogger logger(f.app.GetEngine(), "", 5);
        logger.Init("s");
        GameLog::Print(GameLog::UI(), "Button", "Quit");
        f.app.GetEngine().SetPaused(true);
    }
    auto file = FileSystem::ReadLines(f.path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->back(), "[2024-03-09T17:05:42] [Log] [UI] Button Quit ");
}

} // namespace
} // namespace korvel
