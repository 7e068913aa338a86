#pragma once
// A timeline of tweens and callbacks that plays as one tween:
//   Append   places a tween after everything so far;
//   Join     starts a tween with the tween, callback or interval added last
//            (after an interval: where the interval starts);
//   Insert   places a tween at a time;
//   AppendInterval / PrependInterval  add an empty stretch at the end / the start;
//   AppendCallback / InsertCallback   run a function at a point of the timeline.
// Loops replay the children from their start values (a sequence always loops with
// Restart); Kill stops the rest. A tween placed in a sequence is played by it alone.

#include <functional>

#include "platform/Tween.h"

namespace korvel {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

} // namespace korvel
