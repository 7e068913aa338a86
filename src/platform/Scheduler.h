#pragma once
// Routines: work that waits for the next frame, the end of the frame, a delay in scaled or
// real time, or a condition checked once per frame. Every task hands back a cancellable
// handle; a task bound to an owner (a node, a component, or any Lifetime) is dropped once
// the owner is gone. Tasks never run in the frame they were made in, except end-of-frame
// ones.
//
// A task that throws is logged and dropped; the frame goes on.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Routine.h"

namespace korvel {

namespace detail {
struct TaskState;
}

class TaskHandle {
public:
    TaskHandle() = default;
    void Cancel();
    // Still waiting to run (not run, cancelled, or dropped with its owner).
    bool IsPending() const;
    explicit operator bool() const { return IsPending(); }

private:
    friend class Scheduler;
    friend class Routine;
    explicit TaskHandle(std::shared_ptr<detail::TaskState> state) : state(std::move(state)) {}
    std::shared_ptr<detail::TaskState> state;
};

// Owns one task: cancels it when replaced or destroyed (a member of the object that waits).
class ScopedTask {
public:
    ScopedTask() = default;
    ScopedTask(TaskHandle handle) : handle(std::move(handle)) {}
    ScopedTask(ScopedTask&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ScopedTask& operator=(ScopedTask&& other) noexcept {
        if (this != &other) {
            handle.Cancel();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ScopedTask& operator=(TaskHandle next) {
        handle.Cancel();
        handle = std::move(next);
        return *this;
    }
    ~ScopedTask() { handle.Cancel(); }
    void Cancel() { handle.Cancel(); }
    bool IsPending() const { return handle.IsPending(); }

private:
    TaskHandle handle;
};

class Scheduler {
public:
    using Action = std::function<void()>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TaskHandle NextFrame(Action action, Owner owner = {});
    // At the end of the current frame (after the tweens); outside a frame, of the next one.
    TaskHandle EndOfFrame(Action action, Owner owner = {});
    // After seconds of scaled time (game time) or, with realtime, of unscaled time.
    TaskHandle Delay(double seconds, Action action, bool realtime = false, Owner owner = {});
    TaskHandle Delay(double seconds, bool realtime, Action action, Owner owner = {}) {
        return Delay(seconds, std::move(action), realtime, std::move(owner));
    }
    // Checks the predicate once per frame from the next frame on; runs then once it holds.
    TaskHandle WaitUntil(std::function<bool()> predicate, Action then, Owner owner = {});
    // A routine resumed once per frame while step returns true.
    TaskHandle EveryFrame(std::function<bool()> step, Owner owner = {});
    // Runs a coroutine routine (see Routine.h) up to its first wait, then resumes it
    // whenever that wait is over.
    TaskHandle Start(Routine routine, Owner owner = {});

    void CancelAll();
    size_t PendingCount() const;
    // Unscaled seconds until the next task wants a frame: 0 when one waits for the next
    // frame (or checks a condition every frame), infinity when none is waiting. A scaled
    // delay is converted with the time scale (a zero scale never brings it due).
    double SecondsUntilDue(double timeScale) const;

    // Engine side.
    void BeginFrame(uint64_t frame, double time, double unscaledTime);
    void RunRoutines();
    void RunEndOfFrame();

private:
    TaskHandle Add(std::shared_ptr<detail::TaskState> task);
    static bool RunGuarded(detail::TaskState& task);
    static bool Dropped(const std::shared_ptr<detail::TaskState>& task);

    std::vector<std::shared_ptr<detail::TaskState>> tasks;
    std::vector<std::shared_ptr<detail::TaskState>> endOfFrame;
    uint64_t frame = 0;
    double time = 0;
    double unscaledTime = 0;
};

} // namespace korvel
