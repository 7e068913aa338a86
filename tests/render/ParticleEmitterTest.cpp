// Particle bursts and streams: how many live when, the same particles for the same seed,
// advancing on the engine's frames, and what reaches the screen.

#include "platform/ParticleEmitter.h"
#include "platform/Scheduler.h"
#include "render/EffectScene.h"
#include "support/PixelProbe.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// The assignment replaces whatever bursts the confetti settings held, so count, born at time 0, is
// the full number of burst particles.
ParticleSettings Burst(int count, FloatRange lifetime) {
    ParticleSettings s = ParticleSettings::Confetti({Color::FromHex(0xff5a5f), Color::FromHex(0xffc93c)});
    s.bursts = {{0, count}};
    s.lifetime = lifetime;
    return s;
}

Node& EmitterNode(Node& parent) {
    Node& node = parent.AddChild("confetti");
    node.anchorMin = node.anchorMax = {0.5f, 0.5f};
    node.sizeDelta = {600, 10};
    return node;
}

// Lifetimes lie between 1 and 1.5 s, so the run has three phases: all 40 alive up to 1 s, some
// gone at 1.25 s, none left after 1.5 s.
TEST(ParticleEmitterTest, ABurstsCountOverItsLife) {
    Node root("Root");
    auto& fx = EmitterNode(root).Add<ParticleEmitter>([](ParticleEmitter& e) {
        e.settings = Burst(40, {1, 1.5f});
    });
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), 40u); // there at once, before the first step
    struct Step {
        float seconds; // advanced in 1/60 s steps up to here
        bool allAlive, noneAlive;
    };
    // Time carries over from one checkpoint to the next: this is one run, not four. The inner loop
    // stops at the first step that reaches the mark, so 0.99 s takes 60 steps and is really
    // checked at about 1 s.
    float now = 0;
    for (Step s : {Step{0.5f, true, false}, Step{0.99f, true, false}, Step{1.25f, false, false},
                   Step{1.51f, false, true}}) {
        while (now < s.seconds) {
            fx.Simulate(1 / 60.0f);
            now += 1 / 60.0f;
        }
        SCOPED_TRACE(s.seconds);
        if (s.allAlive) {
            EXPECT_EQ(fx.AliveCount(), 40u);
        }
        if (s.noneAlive) {
            EXPECT_EQ(fx.AliveCount(), 0u);
        }
        if (!s.allAlive && !s.noneAlive) {
            EXPECT_GT(fx.AliveCount(), 0u);
            EXPECT_LT(fx.AliveCount(), 40u);
        }
    }
    EXPECT_FALSE(fx.IsAlive());
}

// With a 5 s lifetime and 2 s simulated nothing dies, so the alive count is the number emitted.
// The stream gives its rate times 1 s and the bursts add to it: 60 + 15 = 75 for "both". For
// "capped" the burst of 100 alone already exceeds the limit, so 50 is all there can be.
TEST(ParticleEmitterTest, StreamsAndBurstsAddUpAndTheCapHolds) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        int maxParticles;
        size_t expected; // alive after 1 s of emitting 1 s, lifetime 5 s
    };
    const Case cases[] = {
        {"stream", 120, {}, 1000, 120},
        {"bursts", 0, {{0, 10}, {0.5f, 20}}, 1000, 30},
        {"both", 60, {{0.25f, 15}}, 1000, 75},
        {"capped", 120, {{0, 100}}, 50, 50},
    };
    Node root("Root");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& fx = EmitterNode(root).Add<ParticleEmitter>([&](ParticleEmitter& e) {
            e.settings.duration = 1;
            e.settings.rateOverTime = c.rate;
            e.settings.bursts = c.bursts;
            e.settings.maxParticles = c.maxParticles;
            e.settings.lifetime = {5, 5};
        });
        fx.Play();
        for (int i = 0; i < 60; ++i)
            fx.Simulate(1 / 60.0f);
        // One particle of slack, since rounding in the summed steps can move a birth to either
        // side of the last one.
        EXPECT_NEAR(static_cast<double>(fx.AliveCount()), static_cast<double>(c.expected), 1.0);
        for (int i = 0; i < 60; ++i) // nothing more once the duration is over
            fx.Simulate(1 / 60.0f);
        EXPECT_NEAR(static_cast<double>(fx.AliveCount()), static_cast<double>(c.expected), 1.0);
        EXPECT_FALSE(fx.IsEmitting());
    }
}

TEST(ParticleEmitterTest, TheSameSeedGivesTheSameParticles) {
    Node root("Root");
    // The return type is spelled out because a lambda would otherwise deduce a plain value and try
    // to copy the emitter rather than refer to the one on the node.
    auto make = [&](uint32_t seed) -> ParticleEmitter& {
        auto& fx = EmitterNode(root).Add<ParticleEmitter>([&](ParticleEmitter& e) {
            e.settings = Burst(30, {2, 3});
            e.settings.seed = seed;
        });
        fx.Play();
        for (int i = 0; i < 30; ++i)
            fx.Simulate(1 / 60.0f);
        return fx;
    };
    // Flattens the particles in their stored order. The vectors are compared without a tolerance,
    // so equal seeds must give exactly the same floats in the same order.
    auto positions = [](const ParticleEmitter& fx) {
        std::vector<float> out;
        for (const auto& p : fx.Particles()) {
            out.push_back(p.position.x);
            out.push_back(p.position.y);
            out.push_back(p.rotation);
        }
        return out;
    };
    auto a = positions(make(7)), b = positions(make(7)), c = positions(make(8));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Thrown upwards, against gravity: after half a second they have risen.
    auto& risen = make(7);
    // World y grows upwards, so every piece must be more than 100 units above the emitter's top
    // edge.
    for (const auto& p : risen.Particles())
        EXPECT_GT(p.position.y, risen.GetNode().WorldRect().Top() + 100);
}

TEST(ParticleEmitterTest, OnTheEngineItAdvancesEachFrameAndStopsTicking) {
    ParticleEmitter* fx = nullptr;
    TestAppOptions options;
    options.gameController = false; // only the emitter's tasks are counted
    TestApp app(
        [&](TestApp& a) {
            fx = &EmitterNode(a.Root()).Add<ParticleEmitter>([](ParticleEmitter& e) {
                e.settings = Burst(25, {0.5f, 0.5f});
            });
        },
        options);
    // The baseline is taken with the emitter in place but not yet playing, so a task left over
    // from playing shows up as a difference at the end.
    size_t idle = app.GetEngine().GetScheduler().PendingCount();
    fx->Play();
    EXPECT_EQ(fx->AliveCount(), 25u);
    app.Advance(0.25);
    EXPECT_EQ(fx->AliveCount(), 25u);
    // 0.25 + 0.5 = 0.75 s in all, past the fixed lifetime of 0.5 s.
    app.Advance(0.5);
    EXPECT_EQ(fx->AliveCount(), 0u);
    app.Step();
    EXPECT_EQ(app.GetEngine().GetScheduler().PendingCount(), idle); // no task left waking frames
}

using ParticleDrawTest = EffectScene;

TEST_F(ParticleDrawTest, LiveParticlesReachTheScreenAndFadeOut) {
    Node& node = EmitterNode(root);
    auto& fx = node.Add<ParticleEmitter>([](ParticleEmitter& e) {
        e.settings = Burst(200, {1, 1});
        e.settings.palette = {Color::White()};
    });
    fx.Play();
    fx.Simulate(0.2f);
    DrawRect all{0, 0, 1080, 1920};
    int lit = CountLitPixels(Draw(), all);
    // Without overlap the pieces would cover about 200 x 30 x 16 = 96000 pixels, so the bar is set
    // at roughly a tenth of that.
    EXPECT_GT(lit, 10000); // 200 of about 30 x 16 pixels, some overlapping
    // One more second brings the age to 1.2 s, past the 1 s lifetime, so only the black background
    // is left.
    for (int i = 0; i < 60; ++i)
        fx.Simulate(1 / 60.0f);
    EXPECT_EQ(CountLitPixels(Draw(), all), 0);
}

// A piece shows its palette colour, faded by its colour over life; white takes the
// renderer's own copy, any other colour the tinted blend.
TEST_F(ParticleDrawTest, APieceShowsItsColourAndItsFade) {
    struct Case {
        uint32_t colour;
        float alpha;
    };
    for (Case c : {Case{0xffffff, 1}, Case{0xff5a5f, 1}, Case{0x3ddc97, 1}, Case{0x5f7fff, 0.5f}}) {
        SCOPED_TRACE(c.colour);
        Node& node = EmitterNode(root);
        auto& fx = node.Add<ParticleEmitter>([&](ParticleEmitter& e) {
            e.settings = Burst(1, {10, 10});
            e.settings.palette = {Color::FromHex(c.colour)};
            // Start and end are the same, so the fade does not depend on the piece's age.
            e.settings.startColor = e.settings.endColor = Color::White().WithAlpha(c.alpha);
            e.settings.size = {2, 2}; // a piece big enough to have a solid middle
        });
        fx.Play();
        // Nothing has been simulated yet, so this is where the piece was born and where it is
        // drawn.
        Vec2 at = fx.Particles().front().position;
        // Particle y grows upwards and screenshot y downwards, hence 1920 - y; canvas units and
        // pixels match one to one at this output size.
        Pixel px = Draw().At(static_cast<int>(at.x), static_cast<int>(1920 - at.y));
        // Over black, blending leaves each channel times alpha: 0x5f is 95, and at 0.5 that gives
        // 47 after truncation.
        auto expected = [&](int shift) { return static_cast<int>(((c.colour >> shift) & 255) * c.alpha); };
        ExpectColor(px, expected(16), expected(8), expected(0), 2);
        // The piece lives for 10 s, so its node has to go before the next case, or both pieces
        // would be drawn in the same frame.
        node.Destroy();
        Node::FlushDestroyed();
    }
}

} // namespace
} // namespace korvel
