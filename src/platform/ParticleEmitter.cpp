/*
 * Simulates particles and hands them to the renderer as one batch of turned, tinted quads. Play
 * reseeds the generator, runs a step of zero length and registers a frame task; that task calls
 * Simulate, which ages, moves and removes particles before it emits what is due. Draw only reads
 * the particles and refills a quad buffer kept between frames. The random figures come from one
 * generator, so the order of the draws in Emit is part of what a seed gives.
 */
#include "platform/ParticleEmitter.h"

#include "platform/Engine.h"
#include "platform/MotionPolicy.h"
#include "platform/Node.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace korvel {

ParticleSettings ParticleSettings::Confetti(std::vector<Color> colours) {
    ParticleSettings s;
    s.duration = 0.1f;
    s.bursts = {{0, 150}};
    s.lifetime = {2.5f, 3.5f};
    s.speed = {900, 1800};
    s.angle = {65, 115};
    s.gravity = 1400;
    s.drag = 1.6f;
    s.size = {0.7f, 1.3f};
    s.baseSize = {30, 16};
    s.cornerRadius = 4;
    // An empty list keeps the default palette of white.
    if (!colours.empty()) s.palette = std::move(colours);
    s.startColor = s.endColor = Color::White();
    s.startSizeFactor = 1;
    s.endSizeFactor = 0;
    s.overLifeStart = 0.7f;
    return s;
}

float ParticleEmitter::Random(FloatRange range) {
    // The top 24 bits as a fraction: the same numbers on every standard library.
    float unit = static_cast<float>(random() >> 8) / 16777216.0f;
    // unit runs from 0 to just under 1: {65, 115} with unit 0.5 gives 90.
    return range.min + (range.max - range.min) * unit;
}

void ParticleEmitter::Play() {
    // Reduced motion: nothing flies.
    if (MotionPolicy::Reduced()) {
        Stop(true);
        return;
    }
    random.seed(settings.seed);
    time = 0;
    nextBurst = 0;
    streamDebt = 0;
    emitting = true;
    // Emit what is due at time 0 now, so a burst is there on the first frame.
    Simulate(0);
    Engine* engine = Engine::Current();
    // A task still pending from an earlier Play goes on; a second one would advance the particles
    // twice a frame.
    if (!engine || ticking.IsPending()) return;
    ticking = engine->GetScheduler().EveryFrame(
        [this, engine] {
            // An inactive node freezes its particles, yet the task still answers IsAlive, so it
            // carries on when the node comes back.
            if (GetNode().ActiveInHierarchy()) Simulate(static_cast<float>(engine->DeltaTime()));
            return IsAlive();
        },
        lifetime);
}

void ParticleEmitter::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

void ParticleEmitter::Emit(int count) {
    Rect area = GetNode().WorldRect();
    // With 1000 allowed and 950 alive, a burst of 150 gives 50; the rest is dropped, not kept for
    // later.
    int room = settings.maxParticles - static_cast<int>(particles.size());
    count = std::min(count, std::max(0, room));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {area.x + Random({0, area.width}), area.y + Random({0, area.height})};
        float degrees = Random(settings.angle) * 3.14159265f / 180.0f;
        float speed = Random(settings.speed);
        p.velocity = {std::cos(degrees) * speed, std::sin(degrees) * speed};
        p.lifetime = std::max(0.01f, Random(settings.lifetime));
        p.size = Random(settings.size);
        p.rotation = Random(settings.rotation);
        p.angularVelocity = Random(settings.angularVelocity);
        const auto& palette = settings.palette;
        p.color =
            palette.empty()
                ? Color::White()
                : palette[std::min(palette.size() - 1, static_cast<size_t>(Random({0, 1}) * palette.size()))];
        particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    dt = std::max(0.0f, dt);
    // Age and move what is alive first, so a particle born this step starts where it is born.
    float damping = std::exp(-settings.drag * dt);
    for (auto& p : particles) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.velocity = p.velocity * damping;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) return;

    time += dt;
    auto& bursts = settings.bursts;
    // Bursts must be listed by rising time: one that is not due yet holds back those after it.
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= time)
        Emit(bursts[nextBurst++].count);
    if (settings.rateOverTime > 0) {
        // time already holds dt, so time - dt is where the step began: with duration 1, dt 0.1 and
        // time 1.05, only 0.05 seconds are streamed.
        streamDebt += settings.rateOverTime * std::min(dt, std::max(0.0f, settings.duration - (time - dt)));
        int due = static_cast<int>(streamDebt);
        streamDebt -= due;
        Emit(due);
    }
    if (time >= settings.duration) {
        if (settings.loop) {
            // Keeping the overshoot stops the rounds from drifting later with each loop.
            time -= settings.duration;
            nextBurst = 0;
        } else {
            emitting = false;
        }
    }
}

void ParticleEmitter::Draw(const DrawContext& ctx) {
    if (particles.empty()) return;
    ShapeStyle shape;
    shape.kind = ShapeKind::RoundedRect;
    shape.radius = settings.cornerRadius;
    quads.clear();
    quads.reserve(particles.size());
    for (const auto& p : particles) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Staying below 1 keeps the divisor above zero. With 0.7, a particle at 0.85 of its life
        // has t = 0.5.
        float start = std::clamp(settings.overLifeStart, 0.0f, 0.999f);
        float t = std::max(0.0f, (life - start) / (1 - start));
        Color over = Lerp(settings.startColor, settings.endColor, t);
        float size = p.size * Lerp(settings.startSizeFactor, settings.endSizeFactor, t);
        DrawColor c =
            ctx.Tint(Color{p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a});
        // Particles live with y up, the renderer takes y down: the height is flipped, and the turn
        // changes sign with it.
        quads.push_back({p.position.x, ctx.renderer.CanvasSize().y - p.position.y, settings.baseSize.x * size,
                         settings.baseSize.y * size, -p.rotation, c});
    }
    ctx.renderer.DrawShapeQuads(shape, settings.baseSize.x, settings.baseSize.y, quads.data(), quads.size());
}

} // namespace korvel
