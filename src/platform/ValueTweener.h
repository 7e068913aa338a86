#pragma once
// A tween of a plain value (float, Vec2, Color) from a start to an end, handed to a setter.
// The start is either given or read by the getter when the tween begins.

#include <functional>
#include <utility>

#include "platform/Geometry.h"
#include "platform/TweenCore.h"

namespace korvel::detail {

template <class T> class ValueTweener : public TweenCore {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T to, double duration)
        : getter(std::move(getter)), setter(std::move(setter)), to(to), duration(duration) {}
    ValueTweener(T from, T to, double duration, std::function<void(T)> setter)
        : setter(std::move(setter)), from(from), to(to), duration(duration), hasFrom(true) {}

    double Duration() const override { return duration; }

protected:
    void Begin() override {
        if (!hasFrom && getter) from = getter();
    }
    void Goto(double loopTime, int loopIndex) override {
        double p = duration > 0 ? loopTime / duration : 1;
        if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
        if (setter) setter(Lerp(from, to, EaseValue(ease, static_cast<float>(p))));
    }
    void RewindState() override {
        if (setter) setter(from);
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to{};
    double duration;
    bool hasFrom = false;
};

} // namespace korvel::detail
