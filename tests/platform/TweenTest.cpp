/*
 * Drives tweens and sequences through a real engine in fixed frames and compares values, callback
 * counts and callback times with ones worked out by hand. A test creates tweens, calls Advance to
 * let the engine run them, then reads what their setters, nodes and handles show. Besides plain
 * playback it covers the ways a tween can end early: a kill, a removed component, a destroyed node
 * or a callback that throws. Tweens left running would still be counted by the engine's runner, so
 * several tests finish by expecting an active count of zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/TweenRunner.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// Frames of 1/64 s: every time below is exact in binary, so frame counts are exact too.
constexpr double STEP = 1.0 / 64;

// Each test gets its own app, built in SetUp before the test creates a tween. Nodes returned by
// MakeNode belong to the app's tree, so tests hold them by reference and must not use them once a
// destroyed node has been freed.
struct TweenFixture : ::testing::Test {
    std::unique_ptr<TestApp> app;
    void SetUp() override {
        TestAppOptions options;
        options.engine.fixedStep = STEP;
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, options);
    }
    // Engine time moves only when a frame runs, so a callback that reads it gets the time of the
    // frame it fired in, a multiple of STEP.
    double Now() { return app->GetEngine().Time(); }
    Node& MakeNode(const std::string& name) { return app->Root().AddChild(name); }
};

TEST_F(TweenFixture, ValueTweenFollowsItsEaseAndCompletesOnce) {
    float value = -1;
    int completions = 0;
    Tween::Value(0.0f, 8.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::InQuad).OnComplete([&] {
        ++completions;
    });
    app->Advance(0.25);
    EXPECT_FLOAT_EQ(value, 2.0f); // 8 * 0.5²
    app->Advance(0.25);
    EXPECT_FLOAT_EQ(value, 8.0f);
    // Runs well past the end, where a tween that completed a second time would raise the count.
    app->Advance(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, DelayYoyoLoopsAndUnscaledTime) {
    float scaled = 0, unscaled = 0;
    Tween::Value(0.0f, 1.0f, 0.25f, [&](float v) { scaled = v; }).SetEase(Ease::Linear).SetDelay(0.25f);
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .SetLoops(2, LoopType::Yoyo);
    // Set after both tweens exist, so the scale has to act on tweens already made. From here each
    // frame gives the first tween half a step and the unscaled one a full step.
    app->GetEngine().SetTimeScale(0.5);
    app->Advance(0.5); // 0.25 s of game time: just the delay
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1); // a whole loop of real time
    // Adds 0.125 s of game time, half of the first tween's 0.25 s. The unscaled tween is 0.25 s
    // into its second loop of 0.5 s, so it has come back from 1 to 0.5.
    app->Advance(0.25);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f); // on the way back
}

TEST_F(TweenFixture, PauseKillAndComplete) {
    float a = 0, b = 0;
    int killed = 0, completed = 0;
    Tween ta = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear);
    Tween tb = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).OnComplete([&] { ++completed; });
    tb.OnKill([&] { ++killed; });
    app->Advance(0.25);
    ta.Pause();
    app->Advance(0.25);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FALSE(ta.IsPlaying());
    // Playing resumes from where the pause left it: 0.25 s before and 0.25 s after give 0.5, and
    // the paused quarter second does not count.
    ta.Play();
    app->Advance(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    ta.Kill();
    app->Advance(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FALSE(ta.IsActive());
    tb.Kill(true); // complete first
    EXPECT_FLOAT_EQ(b, 1.0f);
    // tb has had four advances of 0.25 s, its whole duration, so these counts show that reaching
    // the end and calling Kill together run each callback just once.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    tb.Kill();      // harmless once dead
    Tween().Kill(); // so is an empty handle
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenFixture, SequenceFiresEveryPartAtItsTime) {
    std::vector<std::pair<std::string, double>> events;
    // The label is copied because the parameter is gone when mark returns; the event list is held
    // by reference and outlives the callbacks.
    auto mark = [&](std::string what) { return [&, what] { events.push_back({what, Now()}); }; };
    auto part = [&](const std::string& name, float duration) {
        return Tween::Value(0.0f, 1.0f, duration, [](float) {})
            .OnStart(mark(name + " start"))
            .OnComplete(mark(name + " end"));
    };
    Sequence seq = Sequence::Create();
    // Append starts at the end of the sequence so far, not at the end of the last part added. C
    // therefore starts at 0.5 although B, joined just before it, ends at 0.25, and inserting D
    // does not pull the interval back from 1.
    seq.Append(part("A", 0.5f))            // 0 … 0.5
        .Join(part("B", 0.25f))            // 0 … 0.25
        .Append(part("C", 0.5f))           // 0.5 … 1
        .Insert(0.125f, part("D", 0.125f)) // 0.125 … 0.25
        .AppendInterval(0.25f)             // 1 … 1.25
        .AppendCallback(mark("callback"))  // 1.25
        .InsertCallback(0.75f, mark("inserted callback"));
    seq.OnComplete(mark("sequence end"));
    app->Advance(2);

    // Each event lands in the first frame at or past its time.
    const std::vector<std::pair<std::string, double>> expected = {
        {"A start", STEP}, {"B start", STEP},  {"D start", 0.125},     {"B end", 0.25},
        {"D end", 0.25},   {"A end", 0.5},     {"C start", 0.5},       {"inserted callback", 0.75},
        {"C end", 1.0},    {"callback", 1.25}, {"sequence end", 1.25},
    };
    // An assert, since the loop below indexes events by the expected size.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].first);
        EXPECT_DOUBLE_EQ(events[i].second, expected[i].second) << events[i].first;
    }
    // Asked 0.75 s after the sequence ended, so the handle must still answer then.
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.25);
}

TEST_F(TweenFixture, JoinStartsWithTheLastTweenCallbackOrIntervalAdded) {
    struct Case {
        const char* name;
        std::function<void(Sequence&)> build; // after a first tween of 0 … 0.5
        double joinedStart;
    };
    // The interval case expects 0.5, where the interval starts, not 0.75 where it ends. A
    // prepended interval sits at 0, so the joined tween starts at 0 and is seen in the first
    // frame, at STEP.
    const Case cases[] = {
        {"after an interval: where the interval starts", [](Sequence& s) { s.AppendInterval(0.25f); }, 0.5},
        {"after an appended callback", [](Sequence& s) { s.AppendCallback([] {}); }, 0.5},
        {"after an inserted callback", [](Sequence& s) { s.InsertCallback(0.25f, [] {}); }, 0.25},
        {"after a prepended interval", [](Sequence& s) { s.PrependInterval(0.25f); }, STEP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double joinedAt = -1;
        Sequence seq = Sequence::Create();
        seq.Append(Tween::Value(0.0f, 1.0f, 0.5f, [](float) {}));
        c.build(seq);
        seq.Join(Tween::Value(0.0f, 1.0f, 0.25f, [](float) {}).OnStart([&] { joinedAt = Now(); }));
        // Engine time keeps growing from case to case, so starts are measured from here. If the
        // joined tween never starts, joinedAt stays at -1 and the comparison fails.
        double begin = Now();
        app->Advance(2);
        EXPECT_DOUBLE_EQ(joinedAt - begin, c.joinedStart);
    }
}

TEST_F(TweenFixture, SequenceKilledHalfWayStopsEverythingAfter) {
    float x = 0;
    std::vector<std::string> fired;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { x = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { fired.push_back("quarter"); })
        .InsertCallback(0.75f, [&] { fired.push_back("three quarters"); })
        .OnComplete([&] { fired.push_back("complete"); });
    app->Advance(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f);
    seq.Kill();
    app->Advance(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"quarter"}));
    EXPECT_FALSE(seq.IsActive());
    // The tween inside must be gone from the runner as well as the sequence.
    EXPECT_EQ(app->GetEngine().GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenFixture, KillingASequenceEndsTheTweensInsideIt) {
    // A caller waiting for a tween it placed in a sequence must see it end with the sequence.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        float x = 0;
        int innerKills = 0;
        Tween first = Tween::Value(0.0f, 1.0f, 0.5f, [](float) {});
        Tween later = Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { x = v; }).OnKill([&] { ++innerKills; });
        Sequence seq = Sequence::Create();
        seq.Append(first).Append(later);
        // The first tween is halfway and the second has not started; the kill has to end both.
        app->Advance(0.25);
        seq.Kill(complete);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(later.IsActive());
        // With complete, the second tween jumps to its end value 1 and its OnKill stays silent.
        // Without it, x stays 0 and OnKill runs once.
        EXPECT_EQ(innerKills, complete ? 0 : 1) << "a tween that completed is not killed again";
        EXPECT_FLOAT_EQ(x, complete ? 1.0f : 0.0f);
    }
}

TEST_F(TweenFixture, SequenceLoopsRestartFromTheStartValues) {
    Node& tile = MakeNode("tile");
    int callbacks = 0, steps = 0, completions = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::AnchoredMove(tile, {100, 0}, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    app->Advance(0.125);
    EXPECT_FLOAT_EQ(tile.anchoredPosition.x, 50);
    app->Advance(0.125 + STEP); // one frame into the second loop: back near the start
    // 100 * (1/64) / 0.25 = 6.25. A loop that took its start value afresh would begin at 100,
    // where the first one left the tile.
    EXPECT_FLOAT_EQ(tile.anchoredPosition.x, 100 * STEP / 0.25);
    EXPECT_EQ(callbacks, 1);
    // Three loops of 0.25 s need 0.75 s in all, so this passes the end with time to spare.
    app->Advance(1);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(tile.anchoredPosition.x, 100);
}

TEST_F(TweenFixture, NodeTweensMoveTheirNodeAndDieWithIt) {
    Node& tile = MakeNode("tile");
    tile.Add<Image>().color = Color::White();
    Node& panel = MakeNode("panel");
    panel.Add<Group>();
    Tween scale = Tween::Scale(tile, 2.0f, 0.5f).SetEase(Ease::Linear);
    Tween color = Tween::Color(tile, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    Tween fade = Tween::Fade(panel, 0, 0.5f).SetEase(Ease::Linear);
    Tween move = Tween::Move(panel, {100, 200}, 0.5f);
    app->Advance(0.25);
    // Halfway from 1 to 2. Green falls from white's 1 to red's 0, so it is 0.5 as well.
    EXPECT_FLOAT_EQ(tile.localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(tile.Get<Image>()->color.g, 0.5f);
    EXPECT_FLOAT_EQ(panel.Get<Group>()->alpha, 0.5f);
    // From the next frame on the tile reference is dead; only the tween handles may be asked about
    // it. The panel's tweens must carry on to their ends.
    tile.Destroy();
    app->Advance(0.5); // the memory is gone after the first of these frames
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(color.IsActive());
    EXPECT_FLOAT_EQ(panel.Get<Group>()->alpha, 0);
    EXPECT_EQ(panel.WorldPivot(), (Vec2{100, 200}));
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
}

// The component a tween changes is freed at once by Remove, the node at the end of the
// frame: a tween that touched either afterwards would show up under the address sanitizer.
TEST_F(TweenFixture, ATweenWhoseSubjectIsGoneDoesNothingAndEnds) {
    // make builds the tween on a fresh node and end takes its subject away while it plays.
    struct Case {
        const char* what;
        std::function<Tween(Node&)> make;
        std::function<void(Node&)> end;
    };
    Node& screen = MakeNode("screen"); // an owner that outlives the subject
    const std::vector<Case> cases = {
        {"color, image removed",
         [](Node& n) {
             return Tween::Color(n, Color{1, 0, 0, 1}, 1);
         },
         [](Node& n) { n.Remove<Image>(); }},
        {"fade, text removed",
         [](Node& n) {
             n.Remove<Image>(); // a fade takes the image before the text
             return Tween::Fade(n, 0, 1);
         },
         [](Node& n) { n.Remove<Text>(); }},
        {"fade, the group it added removed",
         [](Node& n) {
             // With image and text gone, the fade adds a Group to the node to have an alpha to
             // change; end then removes that one.
             n.Remove<Image>();
             n.Remove<Text>();
             return Tween::Fade(n, 0, 1);
         },
         [](Node& n) { n.Remove<Group>(); }},
        {"color bound to another owner, node destroyed",
         [&screen](Node& n) {
             // Bound to a screen that stays alive, the tween cannot rely on its owner's death and
             // must notice that the node itself is gone.
             return Tween::Color(n, Color{1, 0, 0, 1}, 1).BindTo(screen);
         },
         [](Node& n) { n.Destroy(); }},
        {"punch bound to another owner, node destroyed",
         [&screen](Node& n) {
             return Tween::PunchScale(n, {1, 1}, 1).BindTo(screen);
         },
         [](Node& n) { n.Destroy(); }},
        {"made on a node already destroyed",
         [](Node& n) {
             // Destroy frees the node only at the end of the frame, so n can still be passed to
             // Scale here.
             n.Destroy();
             return Tween::Scale(n, 2.0f, 1);
         },
         [](Node&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& subject = MakeNode("subject");
        subject.Add<Text>();
        subject.Add<Image>();
        bool completed = false;
        Tween tween = c.make(subject).OnComplete([&] { completed = true; });
        app->Advance(0.25);
        c.end(subject);
        // 1.75 s in all, beyond the 1 s duration: a tween that had merely carried on would have
        // completed by now.
        app->Advance(1.5);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(completed);
        // Cases that only remove a component leave the node behind. It is destroyed, and the step
        // lets that take effect, so that Find cannot meet an old subject in the next pass.
        if (Node* left = app->Find("subject")) left->Destroy();
        app->Step();
    }
    EXPECT_EQ(app->GetEngine().GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenFixture, NodeTweensInsideASequenceDieWithTheNodeWhileTheRestPlays) {
    Node& tile = MakeNode("tile");
    float other = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::Scale(tile, 2.0f, 0.5f)).Join(Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) {
                                                        other = v;
                                                    }).SetEase(Ease::Linear));
    app->Advance(0.25);
    tile.Destroy();
    // Takes the sequence past its 0.5 s, so it must still reach its end with one part dead.
    app->Advance(0.5);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, ANodeMayDestroyItselfWhenItsOwnTweenCompletes) {
    Node& toast = MakeNode("toast");
    Node& icon = toast.AddChild("icon");
    // Destroys the node from inside its own tween's callback, while the runner is still busy with
    // that tween.
    Tween::Fade(toast, 0, 0.25f).OnComplete([&] { toast.Destroy(); });
    Tween spin = Tween::Rotate(icon, 360, 1.0f);
    app->Advance(0.5);
    EXPECT_EQ(app->Find("toast"), nullptr);
    // The spin had half of its 1 s left, so it can only have ended with its node.
    EXPECT_FALSE(spin.IsActive()); // the child's tween went with it
    EXPECT_EQ(app->GetEngine().GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenFixture, KillTweensOfStopsOnlyThatNode) {
    Node& a = MakeNode("a");
    Node& b = MakeNode("b");
    Tween::Scale(a, 2.0f, 1.0f);
    Tween::Rotate(a, 90, 1.0f);
    Tween kept = Tween::Scale(b, 2.0f, 1.0f);
    // No frame has run, so the end values checked below come from the kill alone.
    EXPECT_EQ(Tween::KillTweensOf(a, true), 2);
    EXPECT_EQ(a.localScale, (Vec2{2, 2})); // completed on the way out
    EXPECT_FLOAT_EQ(a.localRotation, 90);
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenFixture, PunchScaleSwingsAndSettlesOnTheStart) {
    struct Case {
        float elasticity;
        bool swingsBelowStart;
    };
    // With elasticity 1 the scale also swings below its start; with 0 it must not fall under 0.95.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        Node& tile = MakeNode("tile");
        tile.localScale = {1, 1};
        float high = 1, low = 1;
        Tween::PunchScale(tile, {0.3f, 0.3f}, 1.0f, 10, c.elasticity).OnUpdate([&] {
            high = std::max(high, tile.localScale.x);
            low = std::min(low, tile.localScale.x);
        });
        // One frame more than the 1 s duration, so the punch has ended and the scale must be back
        // at exactly 1.
        app->Advance(1 + STEP);
        EXPECT_GT(high, 1.2f);
        EXPECT_EQ(low < 0.95f, c.swingsBelowStart);
        EXPECT_FLOAT_EQ(tile.localScale.x, 1);
        EXPECT_FLOAT_EQ(tile.localScale.y, 1);
        tile.Destroy();
    }
}

TEST_F(TweenFixture, AThrowingCallbackIsLoggedAndOnlyThatTweenStops) {
    float other = 0;
    // 0.1 s is not a whole number of frames: the tween ends in the seventh, at 7/64 s. The
    // exception must not escape through Advance, and the second tween still has most of its 0.5 s
    // to play.
    Tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("bad callback"); });
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { other = v; });
    app->Advance(1);
    EXPECT_FLOAT_EQ(other, 1);
    EXPECT_TRUE(app->LogContains("bad callback"));
}

} // namespace
} // namespace korvel
