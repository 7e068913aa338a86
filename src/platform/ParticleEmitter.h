#pragma once
// Particles (the confetti of a win): bursts and a steady stream, gravity and drag, start
// speed, direction, size and turn drawn from ranges, colours from a palette, colour and
// size changing over each particle's life. Particles live on the canvas (they stay where
// they flew when the node moves) and start at random points of the node's rect.
//
// Play() starts it; on a running engine it then advances once per frame on game time
// until it has stopped and its last particle is gone. Simulate(dt) advances it by hand
// (tests, benchmarks). The same seed gives the same particles.
//
//   auto& fx = node.Add<ParticleEmitter>([](ParticleEmitter& e) {
//       e.settings = ParticleSettings::Confetti({c1, c2, c3});
//       e.settings.bursts = {{0, 120}};
//   });
//   fx.Play();

#include <cstdint>
#include <random>
#include <vector>

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/Geometry.h"
#include "platform/Lifetime.h"
#include "platform/RendererTypes.h"
#include "platform/Scheduler.h"

namespace korvel {

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0; // seconds after Play
    int count = 0;
};

struct ParticleSettings {
    float duration = 1;     // seconds the emitter emits for (bursts and stream)
    bool loop = false;      // starts over after `duration`
    float rateOverTime = 0; // stream: particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    FloatRange lifetime{2, 3};                  // seconds
    FloatRange speed{400, 900};                 // reference pixels per second
    FloatRange angle{60, 120};                  // direction in degrees, counter-clockwise from +x (90 = up)
    float gravity = 1200;                       // reference pixels per second², downwards
    float drag = 1.5f;                          // share of the speed lost per second (air)
    FloatRange size{0.8f, 1.2f};                // times the base size
    Vec2 baseSize{28, 16};                      // reference pixels of a particle at size 1
    float cornerRadius = 4;                     // a rounded rect; half the height or more draws a pill
    FloatRange rotation{0, 360};                // start turn, degrees
    FloatRange angularVelocity{-360, 360};      // degrees per second
    std::vector<Color> palette{Color::White()}; // each particle picks one
    // Over a particle's life, linear from `overLifeStart` (a share of its life) to its end:
    // its colour is multiplied by startColor … endColor, its size by startSize … endSize.
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    float startSizeFactor = 1, endSizeFactor = 1;
    float overLifeStart = 0;
    uint32_t seed = 1;

    // Small rounded rects in the given colours, thrown up, drifting down and shrinking
    // away at the end of their life. They stay opaque: on the software renderer a
    // particle with alpha costs several times an opaque one.
    static ParticleSettings Confetti(std::vector<Color> colours);
};

class ParticleEmitter final : public Component, public IDrawable {
public:
    struct Particle {
        Vec2 position; // canvas, y up
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 1;
        float rotation = 0, angularVelocity = 0;
        Color color;
    };

    ParticleSettings settings;

    // Starts emitting from the beginning (the seed starts over); particles still alive stay.
    void Play();
    // Stops emitting; `clear` also removes the particles alive.
    void Stop(bool clear = false);
    // Advances by dt seconds: ages, moves and removes particles, emits what is due.
    void Simulate(float dt);

    bool IsEmitting() const { return emitting; }
    // Emitting or any particle still alive.
    bool IsAlive() const { return emitting || !particles.empty(); }
    size_t AliveCount() const { return particles.size(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void Draw(const DrawContext& ctx) override;

private:
    void Emit(int count);
    float Random(FloatRange range);

    std::vector<Particle> particles;
    // Kept between frames: no allocation per frame.
    std::vector<ShapeQuad> quads;
    std::mt19937 random{1};
    float time = 0;       // since Play (or the last loop)
    size_t nextBurst = 0; // first burst not emitted yet
    float streamDebt = 0; // stream particles owed (fractions carry over)
    bool emitting = false;
    Lifetime lifetime; // the frame task dies with the emitter, even when only it is removed
    ScopedTask ticking;
};

} // namespace korvel
