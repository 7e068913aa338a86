#pragma once
// Internals shared by Tween, Sequence and TweenRunner. Use Tween.h and Sequence.h.

#include <functional>
#include <memory>

#include "platform/Ease.h"
#include "platform/Lifetime.h"
#include "platform/MotionPolicy.h"

namespace korvel {

enum class LoopType {
    Restart, // every loop starts again from the start values
    Yoyo,    // every second loop runs backwards
};

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // One loop, without the delay.
    virtual double Duration() const = 0;
    // Delay plus every loop (an endless tween counts one loop).
    double FullDuration() const { return delay + Duration() * (loops < 0 ? 1 : loops); }

    // Moves this tween's own clock on by dt: delay, start, loops, completion.
    void Advance(double dt);
    // Back to the start of the first loop (a restarting sequence replays its children).
    void Rewind();
    // Jumps to the end (the last loop's end values) and completes.
    void Complete();
    void Kill(bool complete);

    bool Alive() const { return !killed && !owner.Expired() && !subject.Expired(); }
    bool Finished() const { return completed || !Alive(); }

    Ease ease = Ease::OutQuad;
    double delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool inSequence = false;
    Motion motion = Motion::Decoration;
    // Set once, when the runner first plays it: how much faster than authored it runs
    // past its delay (the motion policy's pace).
    bool paced = false;
    double speed = 1;
    Owner owner;                  // who it is bound to (BindTo)
    Owner subject;                // what it changes: a node or a component, held weakly
    const void* target = nullptr; // what KillTweensOf matches
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    double position = 0; // total time advanced, delay included

protected:
    // First moment past the delay: capture start values.
    virtual void Begin() {}
    // Shows the state at loopTime (0 … Duration()) of loop number loopIndex.
    virtual void Goto(double loopTime, int loopIndex) = 0;
    // A new loop begins (Restart: children replay).
    virtual void BeginLoop(int loopIndex) {}
    virtual void RewindState() {}
    // This tween has just been killed (a sequence ends the tweens it still plays).
    virtual void Killed() {}

    bool started = false;
    bool completed = false;
    bool killed = false;
    int loopsDone = 0;
    double loopTime = 0;
    double delayLeft = -1; // < 0: not initialised
};

} // namespace detail
} // namespace korvel
