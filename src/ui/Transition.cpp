/*
 * Runs the two halves of a screen switch as coroutines, with callbacks placed before and after
 * each awaited animation step.
 */
#include "ui/Transition.h"

#include "platform/Engine.h"

namespace korvel {

Routine::Awaiter Transition::Wait(float duration, std::function<void()> atEnd) {
    Engine* engine = Engine::Current();
    double end = (engine ? engine->Time() : 0) + duration;
    return Routine::Until([end, atEnd = std::move(atEnd)] {
        Engine* now = Engine::Current();
        // Starting at 2.0 with a duration of 0.3, a frame at 2.2999995 still ends the wait.
        // Without an engine it ends at the first check.
        if (now && now->Time() + 1e-6 < end) return false;
        if (atEnd) atEnd();
        return true;
    });
}

Routine Transition::TranslateOut(float duration, std::function<void()> willLeave,
                                 std::function<void()> leave) {
    // Only prepared may be empty; the other callbacks of both halves are called unchecked.
    willLeave();
    co_await CoTransitionOut(duration);
    leave();
}

Routine Transition::TranslateIn(float duration, std::function<void()> enter, std::function<bool()> prepared,
                                std::function<void()> didEnter) {
    enter();
    while (prepared && !prepared())
        co_await Routine::NextFrame();
    co_await CoTransitionIn(duration);
    didEnter();
}

} // namespace korvel
