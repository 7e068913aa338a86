#pragma once
// Plays the tweens of one engine. The engine owns one; the newest live runner is current.

#include "platform/CurrentInstance.h"

#include <memory>
#include <vector>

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
    // dt on scaled time, unscaledDt on real time.
    void Update(double dt, double unscaledDt);
    // Playing tweens (paused ones included; those inside a sequence count with it).
    size_t ActiveCount() const;
    int KillTarget(const void* target, bool complete);
    void KillAll();

    static TweenRunner* Current();

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    CurrentInstance<TweenRunner> registration{this};
};

} // namespace korvel
