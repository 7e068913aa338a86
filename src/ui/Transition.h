#pragma once
// The animated halves of a screen switch. TranslateOut runs the leaving half (will-leave,
// the covering step, leave) and TranslateIn the entering half (enter, the prepare poll,
// the uncovering step, did-enter); subclasses give the two steps their look.

#include <functional>

#include "platform/Routine.h"

namespace korvel {

class Transition {
public:
    virtual ~Transition() = default;

    // Cover the screen over `duration` seconds; the returned wait ends when it is covered.
    virtual Routine::Awaiter CoTransitionOut(float duration) { return Wait(duration); }
    // Uncover it likewise.
    virtual Routine::Awaiter CoTransitionIn(float duration) { return Wait(duration); }

    Routine TranslateOut(float duration, std::function<void()> willLeave, std::function<void()> leave);
    // `prepared` is asked at once and then once per frame until it answers true (no
    // function: ready at once).
    Routine TranslateIn(float duration, std::function<void()> enter, std::function<bool()> prepared,
                        std::function<void()> didEnter);

protected:
    // Ends in the first frame at least `duration` seconds of game time from now (frame
    // times that add up to a hair under it still count), then runs `atEnd`.
    static Routine::Awaiter Wait(float duration, std::function<void()> atEnd = {});
};

} // namespace korvel
