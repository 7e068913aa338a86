/*
 * Pins down when scheduled work runs within a frame, which clock a delay follows, and what ends a
 * task. The tests queue callbacks that write to local variables, step the app a known number of
 * fixed frames, then compare what was recorded. Because the callbacks hold references to those
 * locals, a task must not run after its test has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

constexpr double STEP = 1.0 / 64;

struct SchedulerFixture : ::testing::Test {
    std::unique_ptr<TestApp> app;
    void SetUp() override {
        TestAppOptions options;
        options.engine.fixedStep = STEP;
        // Without the game root: its start-up waits on worker threads, so on a busy machine
        // its own tasks may still be pending when a test counts what is left of its tasks.
        options.gameController = false;
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, options);
    }
    Engine& E() { return app->GetEngine(); }
    Scheduler& S() { return E().GetScheduler(); }
};

// The tween lasts 10 s so that it is still running in each frame looked at. An end-of-frame task
// runs once, so the routine asks for a new one every frame.
TEST_F(SchedulerFixture, UpdateThenTweensThenEndOfFrameEveryFrame) {
    std::vector<std::string> order;
    E().onUpdate.Subscribe([&] { order.push_back("update"); });
    Tween::Value(0.0f, 1.0f, 10.0f, [&](float) { order.push_back("tween"); });
    S().EveryFrame([&] {
        S().EndOfFrame([&] { order.push_back("end"); });
        return true;
    });
    app->Step(); // the routine first runs here and asks for this frame's end
    order.clear();
    app->Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "tween", "end", "update", "tween", "end"}));
}

TEST_F(SchedulerFixture, WorkMadeDuringAFrameWaitsForTheNextOne) {
    std::vector<uint64_t> nextFrame, endOfFrame;
    E().onUpdate.Subscribe([&] {
        // onUpdate fires in all three frames; the guard plants the tasks in frame 1 only, so a
        // second entry for the same task would mean it ran twice.
        if (E().FrameCount() != 1) return;
        S().NextFrame([&] { nextFrame.push_back(E().FrameCount()); });
        S().EndOfFrame([&] {
            endOfFrame.push_back(E().FrameCount());
            S().EndOfFrame([&] { endOfFrame.push_back(E().FrameCount()); }); // made at the end: next end
        });
    });
    app->Step(3);
    EXPECT_EQ(nextFrame, (std::vector<uint64_t>{2}));
    EXPECT_EQ(endOfFrame, (std::vector<uint64_t>{1, 2}));
}

// At half speed, 0.5 s of game time takes 1.0 s of real time. Both callbacks note the unscaled
// time, so the two delays are measured on one clock.
TEST_F(SchedulerFixture, DelaysRunOnScaledOrRealTime) {
    double scaledAt = -1, realAt = -1;
    E().SetTimeScale(0.5);
    S().Delay(0.5, [&] { scaledAt = E().UnscaledTime(); });
    S().Delay(0.5, true, [&] { realAt = E().UnscaledTime(); });
    app->Advance(2);
    EXPECT_DOUBLE_EQ(realAt, 0.5);
    EXPECT_DOUBLE_EQ(scaledAt, 1.0);
}

TEST_F(SchedulerFixture, WaitUntilChecksOncePerFrame) {
    bool ready = false;
    int checks = 0;
    uint64_t ranIn = 0;
    S().WaitUntil(
        [&] {
            ++checks;
            return ready;
        },
        [&] { ranIn = E().FrameCount(); });
    app->Step(3);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(ranIn, 0u);
    ready = true;
    // The first of these frames, the fourth in all, finds ready set and runs the action in that
    // same frame. The second adds no check, because the wait is over.
    app->Step(2);
    EXPECT_EQ(ranIn, 4u);
    EXPECT_EQ(checks, 4);
}

TEST_F(SchedulerFixture, HandlesCancelAndTasksDieWithTheirOwner) {
    int ran = 0;
    TaskHandle cancelled = S().NextFrame([&] { ++ran; });
    EXPECT_TRUE(cancelled.IsPending());
    cancelled.Cancel();
    {
        ScopedTask scoped = S().Delay(0.1, [&] { ++ran; });
    } // cancelled when it goes out of scope
    Node& screen = app->Root().AddChild("screen");
    // ran only grows from 0, so this step always returns true and the routine can end only with
    // its node.
    S().EveryFrame([&] { return ++ran > 0; }, screen);
    Lifetime object;
    TaskHandle ofObject = S().Delay(
        0.5, [&] { ran += 100; }, false, object);
    app->Step();
    EXPECT_EQ(ran, 1); // only the per-frame routine
    screen.Destroy();
    object.End();
    EXPECT_FALSE(ofObject.IsPending());
    // One second outlasts both the 0.1 s and the 0.5 s delay, so a task that survived its
    // cancellation or its owner would show in ran.
    app->Advance(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(S().PendingCount(), 0u);
}

TEST_F(SchedulerFixture, EveryFrameStopsWhenItsStepSaysSo) {
    int steps = 0;
    // The step that returns false still counts: the results are true, true, false, making 3 runs.
    TaskHandle h = S().EveryFrame([&] { return ++steps < 3; });
    app->Step(10);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(h.IsPending());
}

TEST_F(SchedulerFixture, AThrowingTaskIsLoggedAndTheOthersStillRun) {
    bool later = false;
    S().NextFrame([] { throw std::runtime_error("routine broke"); });
    S().NextFrame([&] { later = true; });
    // Both tasks are due in this one frame, so the second runs only if the first one's exception
    // is caught around that task alone.
    app->Step();
    EXPECT_TRUE(later);
    EXPECT_TRUE(app->LogContains("routine broke"));
}

} // namespace
} // namespace korvel
