// The frame loop on a battery: it steps and draws only while something changes, and
// otherwise sleeps in the event source until input or the next timer.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/EventSource.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "platform/Web.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

// Records the waits asked of it; sleeps nothing, so a test runs at full speed.
class RecordingEvents final : public EventSource {
public:
    bool Pump(Engine& engine, double waitSeconds) override {
        if (waitSeconds > 0) waits.push_back(waitSeconds);
        if (onWait && waitSeconds > 0) onWait(engine);
        if (onPump) onPump(engine);
        return false;
    }
    int DisplayRate() const override { return 1000; } // pacing out of the way
    std::vector<double> waits;
    std::function<void(Engine&)> onWait;
    std::function<void(Engine&)> onPump; // on every look, waiting or not
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        EngineOptions options;
        options.dataFolder = temp.Path();
        options.drawOnlyWhenChanged = true;
        engine = std::make_unique<Engine>(options);
        engine->SetFrameDrawer([](Node&) {});
        engine->SetEventSource(&events);
        engine->Step(); // the first frame is always drawn
    }
    TempFolder temp;
    RecordingEvents events;
    std::unique_ptr<Engine> engine;
};

TEST_F(FrameLoopTest, AFrameIsDrawnOnlyWhenSomethingChanged) {
    ASSERT_EQ(engine->DrawnFrameCount(), 1u);
    Node& node = engine->Root().AddChild("box");
    Tween tween;
    struct Case {
        const char* what;
        std::function<void()> change; // null: nothing changes
        bool drawn;
    } cases[] = {
        {"nothing", nullptr, false},
        {"a press",
         [&] {
             engine->GetInput().PointerDown({10, 10});
         },
         true},
        {"a redraw request", [&] { engine->RequestRedraw(); }, true},
        {"a routine due next frame", [&] { engine->GetScheduler().NextFrame([] {}); }, true},
        {"a timer far away", [&] { engine->GetScheduler().Delay(60, [] {}); }, false},
        {"a running tween",
         [&] {
             tween = Tween::Scale(node, {2, 2}, 1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->Step(); // settle what the case before left
        uint64_t before = engine->DrawnFrameCount();
        if (c.change) c.change();
        engine->Step();
        EXPECT_EQ(engine->DrawnFrameCount() - before, c.drawn ? 1u : 0u);
    }
}

TEST_F(FrameLoopTest, TheFrameThatDeliversAWebAnswerIsDrawnAndTheWaitBeforeItIsNot) {
    bool answered = false;
    // Nothing listens on port 1: the request fails at once on its worker thread.
    engine->GetWeb().PostJson(
        "http://127.0.0.1:1/", "{}", [&](const WebResponse&) { answered = true; }, 2);
    engine->Step();
    ASSERT_GT(engine->SecondsUntilNextFrame(), 0);           // waiting for the answer is no change…
    EXPECT_LE(engine->SecondsUntilNextFrame(), 0.05 + 1e-9); // …but it is looked for often
    uint64_t drawnWhileWaiting = 0;
    for (int i = 0; i < 500 && !answered; ++i) {
        uint64_t before = engine->DrawnFrameCount();
        engine->Step();
        if (answered) {
            EXPECT_EQ(engine->DrawnFrameCount() - before, 1u);
            break;
        }
        drawnWhileWaiting += engine->DrawnFrameCount() - before;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(drawnWhileWaiting, 0u);
}

TEST_F(FrameLoopTest, TheWaitIsUntilTheNextTimerOrForeverWhenNothingIsDue) {
    engine->Step();
    EXPECT_TRUE(std::isinf(engine->SecondsUntilNextFrame()));
    engine->GetScheduler().Delay(2.0, [] {});
    engine->GetScheduler().Delay(
        0.5, [] {}, true); // real time
    EXPECT_NEAR(engine->SecondsUntilNextFrame(), 0.5, 1e-6);
    engine->SetTimeScale(0.5);
    engine->GetScheduler().Delay(0.2, [] {}); // game time: 0.4 s of real time at half speed
    EXPECT_NEAR(engine->SecondsUntilNextFrame(), 0.4, 1e-6);
    engine->GetInput().BackKey();
    EXPECT_EQ(engine->SecondsUntilNextFrame(), 0);
}

TEST_F(FrameLoopTest, RunSleepsInTheEventSourceUntilTheTimerAndDrawsNothingMeanwhile) {
    // On the virtual clock a frame lasts 1/60 s: a timer 0.5 s away is reached by the
    // frames the loop runs after each wait.
    bool fired = false;
    engine->GetScheduler().Delay(0.5, [&] {
        fired = true;
        engine->Quit();
    });
    engine->Step();
    uint64_t drawn = engine->DrawnFrameCount();
    engine->Run();
    EXPECT_TRUE(fired);
    ASSERT_FALSE(events.waits.empty());
    EXPECT_NEAR(events.waits.front(), 0.5 - 1.0 / 60, 1e-6); // the time left when Run began
    EXPECT_LE(engine->DrawnFrameCount() - drawn, 1u);        // only the frame the timer fired in
}

TEST_F(FrameLoopTest, AnEventWhileSleepingWakesTheLoop) {
    Node& corner = engine->Root().AddChild("anywhere");
    corner.Stretch();
    int presses = 0;
    engine->GetInput().onAnyPointerDown.Subscribe([&](Vec2) {
        ++presses;
        engine->Quit();
    });
    events.onWait = [](Engine& e) {
        e.GetInput().PointerDown({100, 100});
        e.GetInput().PointerUp({100, 100});
    };
    engine->Run();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(events.waits.size(), 1u);
}

TEST_F(FrameLoopTest, AHostPacedTurnStepsOnlyWhenSomethingWantsAFrameAndNeverWaits) {
    engine->Step();
    struct Case {
        const char* what;
        std::function<void()> change; // null: nothing changes
        bool stepped;
    } cases[] = {
        {"nothing", nullptr, false},
        {"a timer far away", [&] { engine->GetScheduler().Delay(60, [] {}); }, false},
        {"a redraw request", [&] { engine->RequestRedraw(); }, true},
        {"a press", [&] { engine->GetInput().PointerDown({10, 10}); }, true},
        {"a routine due next frame", [&] { engine->GetScheduler().NextFrame([] {}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->Step(); // settle what the case before left
        uint64_t frames = engine->FrameCount(), drawn = engine->DrawnFrameCount();
        if (c.change) c.change();
        EXPECT_TRUE(engine->StepWhenDue());
        EXPECT_EQ(engine->FrameCount() - frames, c.stepped ? 1u : 0u);
        EXPECT_EQ(engine->DrawnFrameCount() - drawn, c.stepped ? 1u : 0u);
    }
    EXPECT_TRUE(events.waits.empty()); // the host's loop is never held
    engine->Quit();
    EXPECT_FALSE(engine->StepWhenDue());
}

// The timers' clock stands still between frames: a host-paced turn must measure the real
// time since the last frame, or a timer (and the web answers' poll) never comes due.
TEST_F(FrameLoopTest, AHostPacedTurnRunsATimerOnceItsRealTimeHasPassed) {
    // The page's engine runs on the real clock.
    engine.reset();
    EngineOptions options;
    options.dataFolder = temp.Path();
    options.virtualClock = false;
    engine = std::make_unique<Engine>(options);
    engine->SetFrameDrawer([](Node&) {});
    engine->SetEventSource(&events);
    engine->Step();
    bool fired = false;
    engine->GetScheduler().Delay(0.03, [&] { fired = true; });
    engine->Step();
    uint64_t frames = engine->FrameCount();
    EXPECT_TRUE(engine->StepWhenDue());
    EXPECT_EQ(engine->FrameCount(), frames); // not due yet
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_TRUE(engine->StepWhenDue());
    EXPECT_EQ(engine->FrameCount(), frames + 1);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(events.waits.empty());
}

TEST_F(FrameLoopTest, AnEventSeenInAHostPacedTurnIsHandledInThatTurn) {
    Node& corner = engine->Root().AddChild("anywhere");
    corner.Stretch();
    engine->Step();
    int presses = 0;
    engine->GetInput().onAnyPointerDown.Subscribe([&](Vec2) { ++presses; });
    bool pressed = false;
    events.onPump = [&](Engine& e) {
        if (pressed) return;
        pressed = true;
        e.GetInput().PointerDown({100, 100});
        e.GetInput().PointerUp({100, 100});
    };
    EXPECT_TRUE(engine->StepWhenDue());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(events.waits.empty());
}

} // namespace
} // namespace korvel
