/*
 * Carries a tween along its own clock: Advance uses up the delay, starts the tween once, then
 * steps through loops, showing states through Goto and firing callbacks. Callbacks may kill the
 * tween, so the loop tests Alive again after them. Completing leaves it alive for Rewind to
 * replay; a kill is final.
 */
#include "platform/TweenCore.h"

namespace korvel::detail {

void TweenCore::Advance(double dt) {
    if (!Alive() || completed) return;
    if (dt < 0) dt = 0; // time only runs forward
    position += dt;
    if (delayLeft < 0) delayLeft = delay;
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0) return;
        // The overshoot plays on: with 0.5 of delay left and dt 0.7, 0.2 goes to the first loop.
        dt = -delayLeft;
        delayLeft = 0;
    }
    dt *= speed;
    if (!started) {
        started = true;
        Begin();
        if (onStart) onStart();
        if (!Alive()) return;
    }
    double duration = Duration();
    if (duration <= 0) {
        Goto(0, loopsDone);
        if (!Alive()) return;
        loopsDone = loops < 0 ? 1 : loops;
        completed = true;
        if (onStepComplete) onStepComplete();
        if (onComplete) onComplete();
        return;
    }
    loopTime += dt;
    // One long step can end several loops: 2.3 over a duration of 1 ends two and leaves 0.3 for
    // the third.
    while (loopTime >= duration) {
        Goto(duration, loopsDone);
        if (!Alive()) return;
        ++loopsDone;
        if (onStepComplete) onStepComplete();
        if (!Alive()) return;
        if (loops >= 0 && loopsDone >= loops) {
            completed = true;
            loopTime = duration;
            if (onComplete) onComplete();
            return;
        }
        loopTime -= duration;
        BeginLoop(loopsDone);
    }
    Goto(loopTime, loopsDone);
    if (Alive() && onUpdate) onUpdate();
}

void TweenCore::Rewind() {
    if (!Alive()) return;
    if (started) RewindState();
    completed = false;
    loopsDone = 0;
    loopTime = 0;
    delayLeft = -1;
    position = 0;
}

void TweenCore::Complete() {
    if (Finished()) return;
    if (loops < 0) {
        if (!started) {
            started = true;
            Begin();
        }
        Goto(Duration(), loopsDone);
        completed = true;
        if (onComplete) onComplete();
        return;
    }
    Advance(FullDuration() - position + 1);
}

void TweenCore::Kill(bool complete) {
    if (!Alive()) return;
    if (complete) Complete();
    // Callbacks run by Complete may already have killed it, and onKill must not run twice.
    if (killed) return;
    killed = true;
    Killed();
    if (onKill) onKill();
}

} // namespace korvel::detail
