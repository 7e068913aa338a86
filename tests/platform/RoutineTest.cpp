/*
 * Runs coroutines on the engine's scheduler with a fixed step, so that each resume falls on a
 * predictable frame. Bodies write a label and the frame number to the fixture's log, or hold an
 * Alive guard whose counter shows when their coroutine frame is destroyed. The tests compare that
 * log and counter with what the task handle reports after waits, cancellation, loss of the owner
 * and an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// A power of two is exact in binary, so summed steps carry no rounding error: 0.25 s is exactly 16
// frames and 0.5 s exactly 32.
constexpr double STEP = 1.0 / 64;

// Counts how many of its kind are alive, to see coroutine frames being destroyed.
struct Alive {
    int* count;
    explicit Alive(int* count) : count(count) { ++*count; }
    ~Alive() { --*count; }
};

struct RoutineFixture : ::testing::Test {
    std::unique_ptr<TestApp> app;
    std::vector<std::string> log;
    int alive = 0;
    void SetUp() override {
        TestAppOptions options;
        options.engine.fixedStep = STEP;
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, options);
    }
    Scheduler& S() { return app->GetEngine().GetScheduler(); }
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(app->GetEngine().FrameCount()));
    }
};

TEST_F(RoutineFixture, RunsToItsFirstWaitAtOnceThenResumesAfterEachWait) {
    bool ready = false;
    // A coroutine frame keeps its parameters but not its lambda's captures, so the body gets what
    // it needs as arguments.
    auto body = [](RoutineFixture& f, bool& ready) -> Routine {
        f.Mark("start");
        co_await Routine::NextFrame();
        f.Mark("next frame");
        co_await Routine::Seconds(0.25);
        f.Mark("quarter second");
        co_await Routine::Until([&ready] { return ready; });
        f.Mark("ready");
        co_await Routine::EndOfFrame();
        f.Mark("end of frame");
    };
    TaskHandle h = S().Start(body(*this, ready));
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    // The body resumes on frame 1, then 16 frames later on 17, and polls in vain up to frame 20.
    // With the flag set, frame 21 passes the check and also reaches its own end, so the last two
    // marks share that number.
    app->Step(20);
    ready = true;
    app->Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next frame@1", "quarter second@17", "ready@21",
                                             "end of frame@21"}));
    EXPECT_FALSE(h.IsPending());
}

TEST_F(RoutineFixture, CancellingOrLosingTheOwnerDestroysTheSuspendedBody) {
    auto body = [](RoutineFixture& f) -> Routine {
        // The guard lives in the coroutine frame, so its destructor runs when a suspended body is
        // destroyed, without the body resuming.
        Alive guard(&f.alive);
        co_await Routine::Seconds(10);
        f.Mark("never");
    };
    TaskHandle cancelled = S().Start(body(*this));
    Node& screen = app->Root().AddChild("screen");
    TaskHandle owned = S().Start(body(*this), screen);
    EXPECT_EQ(alive, 2);
    cancelled.Cancel();
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(cancelled.IsPending());
    EXPECT_TRUE(owned.IsPending());
    screen.Destroy();
    app->Step();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(owned.IsPending());
    // Eleven seconds outlast the ten-second wait, so a body that had survived would have left its
    // mark.
    app->Advance(11);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineFixture, ARoutineMayWaitForAnotherAndCancelItself) {
    auto inner = [](RoutineFixture& f) -> Routine {
        co_await Routine::Seconds(0.5);
        f.Mark("inner done");
    };
    auto outer = [](RoutineFixture& f, TaskHandle task) -> Routine {
        co_await Routine::Finished(task);
        f.Mark("outer saw it");
    };
    TaskHandle first = S().Start(inner(*this));
    S().Start(outer(*this, first)); // checked after the inner one's wait: sees it the same frame
    TaskHandle* selfHandle = nullptr;
    // The handle exists only once Start has returned, after the body has begun. The body therefore
    // takes a reference to the pointer and reads it only after its first wait, by which time it
    // has been set.
    auto quitter = [](RoutineFixture& f, TaskHandle*& self) -> Routine {
        co_await Routine::NextFrame();
        self->Cancel();
        f.Mark("after cancel"); // the body goes on to its next wait, then stops
        co_await Routine::NextFrame();
        f.Mark("never");
    };
    TaskHandle q = S().Start(quitter(*this, selfHandle));
    selfHandle = &q;
    app->Advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"after cancel@1", "inner done@32", "outer saw it@32"}));
}

TEST_F(RoutineFixture, AnExceptionEndsTheRoutineAndIsLogged) {
    auto body = [](RoutineFixture& f) -> Routine {
        Alive guard(&f.alive);
        // Waiting first makes the throw happen inside a step and not inside Start.
        co_await Routine::NextFrame();
        throw std::runtime_error("routine body broke");
    };
    TaskHandle h = S().Start(body(*this));
    app->Step(2);
    EXPECT_FALSE(h.IsPending());
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(app->LogContains("routine body broke"));
}

} // namespace
} // namespace korvel
