// Reduced motion as the tween layer plays it: every tween but a tile's slide fits in the
// limit of real time, whatever its loops, ease or place in a sequence; a delay still waits
// its full time; an endless loop plays once; particles are not emitted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/MotionPolicy.h"
#include "platform/Node.h"
#include "platform/ParticleEmitter.h"
#include "platform/SettingsStore.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/TweenRunner.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// A power of two is exact in binary, so adding up frames brings no rounding: 0.5 s is exactly 32
// steps.
constexpr double STEP = 1.0 / 64;
constexpr double LIMIT = MotionPolicy::REDUCED_LIMIT;

// The speed is the duration over the limit, and never below 1: 0.6 s at speed 4 lasts 0.15 s, the
// limit itself. A tween of exactly 0.15 s already fits and keeps speed 1, as does one of zero
// length.
TEST(MotionPolicy, SpeedsUpOnlyWhatOutlastsTheLimitWhenReduced) {
    struct Case {
        double seconds;
        Motion motion;
        bool reduced;
        double speed;
    } cases[] = {
        {0.6, Motion::Decoration, false, 1},   {0.6, Motion::Decoration, true, 4},
        {0.15, Motion::Decoration, true, 1},   {0.1, Motion::Decoration, true, 1},
        {0.6, Motion::TileSlide, true, 1},     {0, Motion::Decoration, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(MotionPolicy::SpeedFor(c.seconds, c.motion, c.reduced), c.speed, 1e-9);
    }
}

// Each test gets a new app and collects in played what the tween runner reports, so a test can
// check durations the tweens were really given.
struct ReducedFixture : ::testing::Test {
    std::unique_ptr<TestApp> app;
    std::vector<TweenRunner::Played> played;
    void SetUp() override {
        TestAppOptions options;
        options.engine.fixedStep = STEP;
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, options);
        TweenRunner::Current()->onPlayed = [this](const TweenRunner::Played& p) { played.push_back(p); };
    }
    void TearDown() override {
        // Members are destroyed in reverse order, played before app. Were the callback left in
        // place, a report made while the app shuts down would write to a vector that is gone.
        if (TweenRunner* runner = TweenRunner::Current()) runner->onPlayed = nullptr;
    }
};

TEST_F(ReducedFixture, TheSwitchIsKeptInTheSettingsStore) {
    EXPECT_FALSE(MotionPolicy::Reduced());
    MotionPolicy::SetReduced(true);
    EXPECT_TRUE(MotionPolicy::Reduced());
    EXPECT_EQ(SettingsStore::Current()->GetInt(MotionPolicy::SETTING_KEY), 1);
    MotionPolicy::SetReduced(false);
    EXPECT_FALSE(MotionPolicy::Reduced());
}

// The tween takes 0.5 s of delay plus 0.15 s of motion, instead of 0.5 plus 1.2.
TEST_F(ReducedFixture, ALongTweenEndsWithinTheLimitAfterItsFullDelay) {
    MotionPolicy::SetReduced(true);
    float value = 0;
    bool done = false;
    Tween::Value(0.0f, 1.0f, 1.2f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnComplete([&] { done = true; });
    app->Advance(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f) << "the delay is a wait, not motion: it keeps its time";
    app->Advance(LIMIT / 2);
    // Half the limit is 4.8 steps, so no frame falls exactly on the middle. One step moves the
    // value by about 0.104, hence the wide tolerance.
    EXPECT_NEAR(value, 0.5f, 0.1f) << "the whole range is covered, faster";
    // The limit is 9.6 steps long; the extra step makes sure the frame that completes the tween is
    // reached.
    app->Advance(LIMIT / 2 + STEP);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(value, 1.0f);
    ASSERT_EQ(played.size(), 1u);
    // The reported time leaves out the delay.
    EXPECT_NEAR(played[0].seconds, LIMIT, 1e-9);
}

// The two 0.4 s tweens are sped up as one 0.8 s whole, about 0.075 s each. Limiting each by itself
// would take 0.3 s, longer than the roughly 0.18 s this test waits.
TEST_F(ReducedFixture, ASequenceFitsAsOneAndAnEndlessLoopPlaysOnce) {
    MotionPolicy::SetReduced(true);
    float a = 0, b = 0, spin = 0;
    bool done = false;
    Sequence::Create()
        .Append(Tween::Value(0.0f, 1.0f, 0.4f, [&](float v) { a = v; }))
        .Append(Tween::Value(0.0f, 1.0f, 0.4f, [&](float v) { b = v; }))
        .OnComplete([&] { done = true; });
    bool spinDone = false;
    Tween::Value(0.0f, 360.0f, 1.0f, [&](float v) { spin = v; })
        .SetLoops(-1)
        .OnComplete([&] { spinDone = true; });
    app->Advance(LIMIT + 2 * STEP);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(spinDone) << "nothing keeps turning";
    EXPECT_FLOAT_EQ(spin, 360.0f);
    ASSERT_EQ(played.size(), 2u) << "the sequence's tweens are played by it, not counted apart";
    for (const auto& p : played) {
        EXPECT_FALSE(p.endless);
        EXPECT_LE(p.seconds, LIMIT + 1e-9);
    }
}

TEST_F(ReducedFixture, ATileSlideKeepsItsTimeAndNothingChangesWhenNotReduced) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        MotionPolicy::SetReduced(reduced);
        // Reports pile up over both passes, and the checks below count from the start of the list.
        played.clear();
        Node& tile = app->Root().AddChild("tile");
        Node& glow = app->Root().AddChild("glow");
        Tween::Move(tile, {100, 0}, 0.3f).SetMotion(Motion::TileSlide);
        Tween::Scale(glow, 2.0f, 0.6f);
        app->Advance(0.7);
        ASSERT_EQ(played.size(), 2u);
        // When reduced, the glow ends at 0.15 s and the slide at 0.3 s, yet the slide is still
        // expected first: the list does not follow the order in which tweens end.
        EXPECT_EQ(played[0].motion, Motion::TileSlide);
        EXPECT_NEAR(played[0].seconds, 0.3, 1e-6);
        EXPECT_NEAR(played[1].seconds, reduced ? LIMIT : 0.6, 1e-6);
        app->Root().RemoveChild(tile);
        app->Root().RemoveChild(glow);
    }
}

TEST_F(ReducedFixture, ParticlesAreNotEmittedWhenReduced) {
    // The pass with motion on comes first and proves that this setup does emit; otherwise a broken
    // emitter would pass as a reduced one.
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        MotionPolicy::SetReduced(reduced);
        Node& node = app->Root().AddChild("confetti");
        node.sizeDelta = {100, 100};
        auto& emitter = node.Add<ParticleEmitter>([](ParticleEmitter& e) {
            e.settings.bursts = {{0, 20}};
            e.settings.lifetime = {1, 1};
        });
        emitter.Play();
        // No frame is stepped after Play, so the burst at time 0 has to show at once.
        EXPECT_EQ(emitter.IsAlive(), !reduced);
        app->Root().RemoveChild(node);
    }
}

} // namespace
} // namespace korvel
