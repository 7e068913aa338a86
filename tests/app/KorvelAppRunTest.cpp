// The executable's run as an object a host steps: the frames it is asked for, the reload
// after a sign-in inside a step, and the end of the run.

#include "app/KorvelAppRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/KorvelApp.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

class KorvelAppRunTest : public ::testing::Test {
protected:
    KorvelAppRunTest() {
        // Consent was given before: these runs are about something else.
        std::filesystem::create_directories(temp.File("data"));
        FileSystem::WriteText(temp.File("data/settings.json"), "{\"gdpr.accept\": 1}");
    }
    ~KorvelAppRunTest() override { FileSystem::ClearDataFolder(); }
    std::vector<std::string> Args(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--size", "270x480", "--data-dir", temp.File("data")});
        return args;
    }
    TempFolder temp;
};

TEST_F(KorvelAppRunTest, EachStepRunsOneFrameUntilTheFramesAskedForAreDone) {
    int code = -1;
    auto run = KorvelAppRun::Create(Args({"--frames", "3", "--screenshot", temp.File("shot.png")}), code);
    ASSERT_TRUE(run);
    EXPECT_EQ(code, 0);
    Engine& engine = run->App().GetEngine();
    uint64_t start = engine.FrameCount();
    EXPECT_TRUE(run->Step());
    EXPECT_TRUE(run->Step());
    EXPECT_FALSE(run->Step());
    EXPECT_EQ(engine.FrameCount() - start, 3u);
    EXPECT_FALSE(run->Step()); // over: no more frames
    EXPECT_EQ(engine.FrameCount() - start, 3u);
    EXPECT_EQ(run->Shutdown(), 0);
    EXPECT_TRUE(std::filesystem::exists(temp.File("shot.png")));
    EXPECT_EQ(run->Shutdown(), 0); // twice: the same answer
}

TEST_F(KorvelAppRunTest, AReloadInAStepBuildsTheNextAppWhichRunsItsFrames) {
    int code = -1;
    auto run = KorvelAppRun::Create(Args({"--frames", "4"}), code);
    ASSERT_TRUE(run);
    KorvelApp* first = &run->App();
    EXPECT_TRUE(run->Step());
    first->RequestReload();
    EXPECT_TRUE(run->Step()); // the reload's turn: the next app is up
    ASSERT_NE(&run->App(), first);
    EXPECT_FALSE(run->App().ReloadRequested());
    uint64_t start = run->App().GetEngine().FrameCount();
    int steps = 0;
    while (run->Step())
        ++steps;
    EXPECT_EQ(run->App().GetEngine().FrameCount() - start, 4u);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(run->Shutdown(), 0);
}

TEST_F(KorvelAppRunTest, BadArgumentsMakeNoRunAndSayTheExitCode) {
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--help"}, 0},
        {{"--headless", "--size", "big"}, KorvelApp::EXIT_USAGE},
        {{"--headless", "--script", "/no/such/script.txt"}, KorvelApp::EXIT_USAGE},
        {{"--headless", "--now", "yesterday"}, KorvelApp::EXIT_USAGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        int code = -1;
        EXPECT_FALSE(KorvelAppRun::Create(c.args, code));
        EXPECT_EQ(code, c.code);
    }
}

} // namespace
} // namespace korvel
