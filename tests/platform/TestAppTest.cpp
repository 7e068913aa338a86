/*
 * Checks the test harness itself: a scene built by a callback, taps by node path, stepped time, a
 * captured log and a private data folder. The first test follows one tap into a delayed scene
 * change and counts the frames spent. The second builds two apps in turn to show that nothing
 * carries over.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/SettingsStore.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

TEST(TestApp, BuildsTheSceneTapsWaitsAndCapturesTheLog) {
    int taps = 0;
    TestAppOptions options;
    options.now = DateTime(2026, 2, 3, 4, 5, 6);
    TestApp app(
        [&](TestApp& a) {
            Node& screen = a.Root().AddChild("MainScene");
            screen.Stretch();
            Node& button = screen.AddChild("buttonNew");
            button.Add<Button>().onClick.Subscribe([&] {
                ++taps;
                LogStream::Write(LogType::Log, "[UI] tapped");
                Engine::Current()->GetScheduler().Delay(1.0, [&a] { a.Root().AddChild("PlayScene"); });
            });
        },
        options);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 2, 3, 4, 5, 6));
    EXPECT_FALSE(app.Tap("MainScene/missing"));
    ASSERT_TRUE(app.Tap("MainScene/buttonNew"));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(app.LogContains("[UI] tapped"));
    // The delay lasts 1 s, so this wait runs out halfway; the next one needs only the remaining
    // half second.
    EXPECT_FALSE(app.RunUntil([&] { return app.Find("PlayScene") != nullptr; }, 0.5));
    EXPECT_TRUE(app.RunUntil([&] { return app.Find("PlayScene") != nullptr; }, 1));
    app.Advance(0.5);
    // One frame before the waits, 60 for the 1 s delay, 30 for the last half second: 91 in all.
    EXPECT_EQ(app.GetEngine().FrameCount(), 1u + 60u + 30u);
    int backs = 0;
    app.GetEngine().GetInput().onBack.Subscribe([&] { ++backs; });
    app.Back();
    EXPECT_EQ(backs, 1);
    app.ClearLog();
    EXPECT_TRUE(app.LogLines().empty());
}

TEST(TestApp, EachAppHasAFreshDataFolderRemovedAtTheEnd) {
    std::string folder;
    {
        TestApp app;
        folder = app.DataFolder();
        EXPECT_EQ(FileSystem::DataFolder(), folder);
        app.GetEngine().Settings().SetInt("sound", 0);
    }
    EXPECT_FALSE(FileSystem::Exists(folder));
    TestApp next;
    EXPECT_NE(next.DataFolder(), folder);
    EXPECT_EQ(next.GetEngine().Settings().GetInt("sound", 1), 1);
    // The date is compared only if a clock is set; the one fixed by the first test must not
    // linger.
    EXPECT_FALSE(Clock::IsSet() && Clock::Now() == DateTime(2026, 2, 3, 4, 5, 6));
}

} // namespace
} // namespace korvel
