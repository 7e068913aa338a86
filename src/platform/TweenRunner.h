#pragma once
// Plays the tweens of one engine. The engine owns one; the newest live runner is current.

#include "platform/CurrentInstance.h"

#include <functional>
#include <memory>
#include <vector>

#include "platform/MotionPolicy.h"

namespace korvel {

namespace detail {
class TweenCore;
}

class TweenRunner {
public:
    TweenRunner() = default;
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Makes room for this many playing tweens at once (start-up), so the list does not
    // grow during the first animations.
    void Reserve(size_t count) { tweens.reserve(count); }
    // dt on scaled time, unscaledDt on real time.
    void Update(double dt, double unscaledDt);
    // Playing tweens (paused ones included; those inside a sequence count with it).
    size_t ActiveCount() const;
    int KillTarget(const void* target, bool complete);
    void KillAll();

    static TweenRunner* Current();

    // A tween as it first plays: what it animates and how long it will move in seconds
    // of its clock (every loop, after the motion policy's pace; delay not counted; an
    // endless one counts one loop). For tests that watch what the screens animate.
    struct Played {
        Motion motion;
        double seconds;
        bool endless;
    };
    std::function<void(const Played&)> onPlayed;

private:
    void Pace(detail::TweenCore& tween);
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    CurrentInstance<TweenRunner> registration{this};
};

} // namespace korvel
