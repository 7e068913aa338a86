/*
 * Holds a list of shared tweens and advances the playable ones once per Update, on scaled or real
 * time. A tween is paced just before its first Advance, so its loops and motion can be set until
 * then. KillTarget only marks tweens as killed; the erase at the end of Update drops them.
 */
#include "platform/TweenRunner.h"

#include <exception>
#include <string>

#include "platform/LogStream.h"
#include "platform/TweenCore.h"

namespace korvel {

using detail::TweenCore;

TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::Current() {
    return CurrentInstance<TweenRunner>::Get();
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    tweens.push_back(std::move(tween));
}

void TweenRunner::Update(double dt, double unscaledDt) {
    // Tweens made by callbacks during this pass start next frame.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween valid when a callback adds another and the vector reallocates.
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween->inSequence || tween->paused || tween->Finished()) continue;
        if (!tween->paced) Pace(*tween);
        try {
            tween->Advance(tween->unscaled ? unscaledDt : dt);
        } catch (const std::exception& e) {
            LogStream::Write(LogType::Exception, std::string("Tween failed: ") + e.what());
            // Killed so that it does not throw again every frame; the pass goes on with the next
            // tween.
            tween->Kill(false);
        } catch (...) {
            LogStream::Write(LogType::Exception, "Tween failed with an unknown exception");
            tween->Kill(false);
        }
    }
    std::erase_if(tweens, [](const auto& t) { return t->inSequence || t->Finished(); });
}

void TweenRunner::Pace(TweenCore& tween) {
    tween.paced = true;
    bool reduced = MotionPolicy::Reduced();
    // Reduced motion plays an endless decoration once: nothing keeps moving.
    if (reduced && tween.loops < 0 && tween.motion != Motion::TileSlide) tween.loops = 1;
    // Read after loops may have been cut to 1. Three loops of 0.2 at speed 2 are reported as 0.3
    // seconds.
    const bool endless = tween.loops < 0;
    const double seconds = tween.Duration() * (endless ? 1 : tween.loops);
    tween.speed = MotionPolicy::SpeedFor(seconds, tween.motion, reduced);
    if (onPlayed) onPlayed({tween.motion, seconds / tween.speed, endless});
}

size_t TweenRunner::ActiveCount() const {
    size_t count = 0;
    for (auto& t : tweens)
        count += !t->inSequence && !t->Finished();
    return count;
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    int killed = 0;
    // The size is read afresh each round, so tweens added by callbacks are checked too.
    for (size_t i = 0; i < tweens.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween->target == target && !tween->inSequence && !tween->Finished()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenRunner::KillAll() {
    // Moved out first, so tweens that onKill callbacks add land in the emptied list and survive.
    auto all = std::move(tweens);
    tweens.clear();
    for (auto& t : all)
        t->Kill(false);
}

} // namespace korvel
