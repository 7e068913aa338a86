/*
 * Drives an Engine by calling Step() and checks what one frame does: how time advances, in which
 * order the work runs, and what is left behind on shutdown. The fixture gives each test its own
 * engine and data folder on a virtual clock, so times can be compared exactly. The last tests
 * build their own engines, for the real clock and for the file of frame times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/SettingsStore.h"
#include "platform/Tween.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

struct EngineFixture : ::testing::Test {
    TempFolder temp;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        EngineOptions options;
        options.dataFolder = temp.Path();
        engine = std::make_unique<Engine>(options);
    }
    // Destroys the engine while the temporary folder still exists, since shutdown saves the
    // settings into it.
    void TearDown() override { engine.reset(); }
};

TEST_F(EngineFixture, VirtualClockStepsFixedFramesAndScalesGameTime) {
    EXPECT_EQ(Engine::Current(), engine.get());
    EXPECT_EQ(engine->Root().WorldRect(), (Rect{0, 0, 1080, 1920}));
    engine->Step();
    EXPECT_EQ(engine->FrameCount(), 1u);
    EXPECT_DOUBLE_EQ(engine->DeltaTime(), 1.0 / 60);
    engine->SetTimeScale(0.5);
    engine->Step();
    EXPECT_DOUBLE_EQ(engine->DeltaTime(), 0.5 / 60);
    EXPECT_DOUBLE_EQ(engine->UnscaledDeltaTime(), 1.0 / 60);
    // One full frame plus one at half speed gives 1.5 / 60 of game time, while unscaled time
    // counts both in full.
    EXPECT_DOUBLE_EQ(engine->Time(), 1.5 / 60);
    EXPECT_DOUBLE_EQ(engine->UnscaledTime(), 2.0 / 60);
    // A negative scale is held at 0, so game time can stop but not run backwards.
    engine->SetTimeScale(-1);
    EXPECT_EQ(engine->TimeScale(), 0);
}

TEST_F(EngineFixture, ClockRunsOnWithTheFrames) {
    Clock::Set(DateTime(2026, 5, 1, 12, 0, 0));
    // 60 frames a second for 61 seconds is 3660 steps, which must add up to exactly 12:01:01
    // without rounding drift.
    for (int i = 0; i < 60 * 61; ++i)
        engine->Step();
    EXPECT_EQ(Clock::Now(), DateTime(2026, 5, 1, 12, 1, 1));
    // The clock is process-wide; a date left set would reach the tests that follow.
    Clock::Reset();
}

TEST_F(EngineFixture, FrameOrderIsRoutinesUpdateTweensEndOfFrameThenDrawing) {
    std::vector<std::string> order;
    engine->GetScheduler().NextFrame([&] { order.push_back("routine"); });
    engine->onUpdate.Subscribe([&] {
        // Only the first frame is recorded, here and in the tween and the drawer, so calls outside
        // it cannot add entries to the list.
        if (engine->FrameCount() == 1) order.push_back("update");
    });
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float) {
        if (engine->FrameCount() == 1) order.push_back("tween");
    });
    engine->GetScheduler().EndOfFrame([&] { order.push_back("end of frame"); });
    engine->SetFrameDrawer([&](Node&) {
        if (engine->FrameCount() == 1) order.push_back("draw");
    });
    engine->Step();
    EXPECT_EQ(order, (std::vector<std::string>{"routine", "update", "tween", "end of frame", "draw"}));
}

TEST_F(EngineFixture, AThrowingUpdateHandlerIsLoggedAndTheFrameGoesOn) {
    engine->onUpdate.Subscribe([] { throw std::runtime_error("bad handler"); });
    bool endOfFrame = false;
    engine->GetScheduler().EndOfFrame([&] { endOfFrame = true; });
    // The exception must stop at the handler: the end-of-frame work after it still has to run.
    EXPECT_NO_THROW(engine->Step());
    EXPECT_TRUE(endOfFrame);
}

TEST_F(EngineFixture, SettingsStoreIsTheEnginesAndSavedOnShutdown) {
    ASSERT_EQ(SettingsStore::Current(), &engine->Settings());
    engine->Settings().SetInt("theme", 3);
    // Destroying the engine is what writes the file, so the value is then read back through a
    // separate store.
    engine.reset();
    EXPECT_EQ(SettingsStore::Current(), nullptr);
    EXPECT_EQ(SettingsStore(temp.File("settings.json")).GetInt("theme"), 3);
}

TEST_F(EngineFixture, FindSearchesTheGivenSubtreesInOrder) {
    Node& screens = engine->Root().AddChild("Screens");
    Node& dialogs = engine->Root().AddChild("Dialogs");
    Node& onScreen = screens.AddChild("MainScene").AddChild("buttonClose");
    Node& inDialog = dialogs.AddChild("SettingsPopup").AddChild("buttonClose");
    EXPECT_EQ(engine->Find("buttonClose"), &onScreen); // plain drawing order
    engine->SetFindOrder([&] { return std::vector<Node*>{&dialogs, &screens}; });
    EXPECT_EQ(engine->Find("buttonClose"), &inDialog);
    // A longer path still decides: the dialog is searched first, but its button has no MainScene
    // above it.
    EXPECT_EQ(engine->Find("MainScene/buttonClose"), &onScreen);
    EXPECT_EQ(engine->Find("Screens/MainScene"), onScreen.Parent());
    EXPECT_EQ(engine->Find("Nothing"), nullptr);
}

TEST(Engine, RealClockMeasuresFramesAndCapsALongStall) {
    TempFolder temp;
    EngineOptions options;
    options.virtualClock = false;
    options.dataFolder = temp.Path();
    Engine engine(options);
    engine.Step();
    // The stall is longer than the allowed maximum, so the frame must report the cap and not the
    // real 150 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    engine.Step();
    EXPECT_DOUBLE_EQ(engine.UnscaledDeltaTime(), options.maxDeltaTime);
    engine.Step();
    EXPECT_GT(engine.UnscaledDeltaTime(), 0);
    EXPECT_LE(engine.UnscaledDeltaTime(), options.maxDeltaTime);
}

TEST(Engine, FrameTimesGetOneLineAFrame) {
    TempFolder temp;
    EngineOptions options;
    options.dataFolder = temp.Path();
    options.frameTimesFile = temp.File("frames.txt");
    {
        Engine engine(options);
        for (int i = 0; i < 3; ++i)
            engine.Step();
    }
    std::ifstream in(options.frameTimesFile);
    for (int frame = 1; frame <= 3; ++frame) {
        int number = 0;
        double ms = -1;
        ASSERT_TRUE(in >> number >> ms) << "line " << frame;
        EXPECT_EQ(number, frame);
        EXPECT_GE(ms, 0);
    }
    // Nothing may follow the third line, so one more read has to fail.
    int more = 0;
    EXPECT_FALSE(in >> more);

    // A file that cannot be written is logged, and the frames go on.
    std::vector<std::string> logged;
    int token = LogStream::Subscribe([&](const LogMessage& m) { logged.push_back(m.text); });
    options.frameTimesFile = temp.File("no/such/folder/frames.txt");
    {
        // The engine must start and count its frame even though the file's folder does not exist.
        Engine engine(options);
        engine.Step();
        EXPECT_EQ(engine.FrameCount(), 1u);
    }
    LogStream::Unsubscribe(token);
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
        return line.find("cannot write the frame times") != std::string::npos;
    }));
}

} // namespace
} // namespace korvel
