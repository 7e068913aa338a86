/*
 * Keeps two task lists, one run by RunRoutines and one by RunEndOfFrame, after BeginFrame has set
 * the frame number and both clocks. Each task is a shared state that its handles also hold;
 * clearing pending ends it, and the list forgets it at its next sweep. A coroutine is built on top
 * of this: RoutineRun resumes the body, reads the wait it left in the promise and books an
 * ordinary task that resumes it again.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/LogStream.h"

namespace korvel {

namespace detail {
struct TaskState {
    enum class Kind { NextFrame, EndOfFrame, Delay, WaitUntil, EveryFrame };
    Kind kind = Kind::NextFrame;
    Owner owner;
    std::function<void()> action;
    std::function<bool()> predicate; // WaitUntil: the condition; EveryFrame: the step
    uint64_t madeInFrame = 0;
    double dueAt = 0;
    bool realtime = false;
    bool pending = true;
    std::function<void()> onCancel; // a routine drops its current wait

    bool Live() const { return pending && !owner.Expired(); }
};
} // namespace detail

using detail::TaskState;

// Frees what the task captured at once, though its entry stays in the list until the next sweep.
// For a routine, the hook cancels the wait now booked, and dropping that wait's action lets go of
// the coroutine.
void TaskHandle::Cancel() {
    if (state) {
        state->pending = false;
        state->action = nullptr;
        state->predicate = nullptr;
        if (auto hook = std::move(state->onCancel)) hook();
    }
}

namespace {
// Drives one coroutine: after each resume it books the wait the body asked for. The booked
// task holds this object, so when that task is dropped (cancel, owner gone, scheduler
// gone) the suspended coroutine is destroyed with it.
struct RoutineRun : std::enable_shared_from_this<RoutineRun> {
    Routine::Handle handle;
    std::shared_ptr<TaskState> control;
    Scheduler* scheduler = nullptr;
    Owner owner;
    TaskHandle current;

    ~RoutineRun() {
        control->pending = false; // however it ended, it is over
        if (handle) handle.destroy();
    }

    void Resume() {
        // A finished coroutine must not be resumed, and one whose handle was cancelled or whose
        // owner has gone must not run again.
        if (!control->Live() || !handle || handle.done()) return;
        handle.resume();
        if (handle.done()) {
            control->pending = false;
            control->onCancel = nullptr;
            if (auto error = handle.promise().error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    LogStream::Write(LogType::Exception, std::string("Routine failed: ") + e.what());
                } catch (...) {
                    LogStream::Write(LogType::Exception, "Routine failed with an unknown exception");
                }
            }
            return;
        }
        // No new wait is booked, so nothing keeps this object once the caller lets go, and the
        // suspended coroutine is destroyed with it.
        if (!control->Live()) return; // cancelled itself while running
        auto self = shared_from_this();
        // This strong reference is what keeps the routine alive between frames; it lives in the
        // booked task's action.
        auto next = [self] { self->Resume(); };
        Routine::Wait& wait = handle.promise().wait;
        switch (wait.kind) {
        case Routine::Wait::Kind::NextFrame:
            current = scheduler->NextFrame(next, owner);
            break;
        case Routine::Wait::Kind::EndOfFrame:
            current = scheduler->EndOfFrame(next, owner);
            break;
        case Routine::Wait::Kind::Seconds:
            current = scheduler->Delay(wait.seconds, next, wait.realtime, owner);
            break;
        case Routine::Wait::Kind::Until:
            current = scheduler->WaitUntil(wait.until, next, owner);
            break;
        }
    }
};
} // namespace

Routine::Awaiter Routine::Finished(const TaskHandle& task) {
    // The captured handle keeps the task's state readable after the scheduler has dropped it. An
    // empty handle counts as finished, so the wait ends at its first check.
    return Until([task] { return !task.IsPending(); });
}

TaskHandle Scheduler::Start(Routine routine, Owner owner) {
    auto control = std::make_shared<TaskState>();
    control->owner = owner;
    auto run = std::make_shared<RoutineRun>();
    run->handle = routine.Release();
    run->control = control;
    run->scheduler = this;
    run->owner = std::move(owner);
    std::weak_ptr<RoutineRun> weak = run;
    // Weak, because the run already holds control: a strong reference here would make a cycle, and
    // neither would be freed.
    control->onCancel = [weak] {
        if (auto r = weak.lock()) r->current.Cancel();
    };
    // The body runs up to its first wait inside this call, so the returned handle may already be
    // finished. A Routine that was moved from has no handle and ends here.
    if (run->handle)
        run->Resume();
    else
        control->pending = false;
    return TaskHandle(control);
}

bool TaskHandle::IsPending() const {
    return state && state->Live();
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    // Done in the destructor's body, while the members still exist, since the locals of a
    // cancelled coroutine may call back into the scheduler.
    CancelAll();
}

TaskHandle Scheduler::Add(std::shared_ptr<TaskState> task) {
    // RunRoutines compares this stamp with the current frame to hold a new task back.
    task->madeInFrame = frame;
    if (task->kind == TaskState::Kind::EndOfFrame)
        endOfFrame.push_back(task);
    else
        tasks.push_back(task);
    return TaskHandle(std::move(task));
}

TaskHandle Scheduler::NextFrame(Action action, Owner owner) {
    auto task = std::make_shared<TaskState>();
    task->action = std::move(action);
    task->owner = std::move(owner);
    return Add(std::move(task));
}

TaskHandle Scheduler::EndOfFrame(Action action, Owner owner) {
    auto task = std::make_shared<TaskState>();
    task->kind = TaskState::Kind::EndOfFrame;
    task->action = std::move(action);
    task->owner = std::move(owner);
    return Add(std::move(task));
}

TaskHandle Scheduler::Delay(double seconds, Action action, bool realtime, Owner owner) {
    auto task = std::make_shared<TaskState>();
    task->kind = TaskState::Kind::Delay;
    task->action = std::move(action);
    task->owner = std::move(owner);
    task->realtime = realtime;
    // An absolute time on the chosen clock; a delay of zero or less is due at once but still waits
    // for a later frame.
    task->dueAt = (realtime ? unscaledTime : time) + seconds;
    return Add(std::move(task));
}

TaskHandle Scheduler::WaitUntil(std::function<bool()> predicate, Action then, Owner owner) {
    auto task = std::make_shared<TaskState>();
    task->kind = TaskState::Kind::WaitUntil;
    task->predicate = std::move(predicate);
    task->action = std::move(then);
    task->owner = std::move(owner);
    return Add(std::move(task));
}

TaskHandle Scheduler::EveryFrame(std::function<bool()> step, Owner owner) {
    auto task = std::make_shared<TaskState>();
    task->kind = TaskState::Kind::EveryFrame;
    task->predicate = std::move(step);
    task->owner = std::move(owner);
    return Add(std::move(task));
}

bool Scheduler::Dropped(const std::shared_ptr<TaskState>& task) {
    if (task->Live()) return false;
    // What the task would have run goes now, not when the last handle goes: a routine's
    // wait holds the routine, which holds the wait's handle.
    task->action = nullptr;
    task->predicate = nullptr;
    return true;
}

void Scheduler::CancelAll() {
    // Moved out first: a cancelled routine's locals may book or cancel tasks as they go.
    auto all = std::move(tasks);
    auto ends = std::move(endOfFrame);
    tasks.clear();
    endOfFrame.clear();
    // Cancelled one by one rather than just released: a handle held elsewhere keeps its state
    // alive and must see that it has ended.
    for (auto& t : all)
        TaskHandle(t).Cancel();
    for (auto& t : ends)
        TaskHandle(t).Cancel();
}

size_t Scheduler::PendingCount() const {
    size_t count = 0;
    for (auto& t : tasks)
        count += t->Live();
    for (auto& t : endOfFrame)
        count += t->Live();
    return count;
}

double Scheduler::SecondsUntilDue(double timeScale) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (auto* list : {&tasks, &endOfFrame})
        for (const auto& t : *list) {
            if (!t->Live()) continue;
            // Any other kind needs the very next frame, so no delay can come sooner.
            if (t->kind != TaskState::Kind::Delay) return 0;
            double left = t->dueAt - (t->realtime ? unscaledTime : time);
            // With 3 scaled seconds left and a time scale of 0.5, the wait is 6 real seconds.
            if (!t->realtime)
                left = timeScale > 0 ? left / timeScale : std::numeric_limits<double>::infinity();
            soonest = std::min(soonest, std::max(0.0, left));
        }
    return soonest;
}

void Scheduler::BeginFrame(uint64_t frameNumber, double now, double unscaledNow) {
    frame = frameNumber;
    time = now;
    unscaledTime = unscaledNow;
}

// Returns true when the task is to stay in the list: a step that asked to go on, or a condition
// that does not hold yet. A throw counts as finished.
bool Scheduler::RunGuarded(TaskState& task) {
    try {
        if (task.kind == TaskState::Kind::EveryFrame) return task.predicate && task.predicate();
        if (task.kind == TaskState::Kind::WaitUntil && !(task.predicate && task.predicate())) return true;
        // Cleared before the action runs, so the task no longer counts as pending inside it.
        // Moving the action out keeps it alive should it cancel its own handle.
        task.pending = false;
        auto action = std::move(task.action);
        task.predicate = nullptr;
        if (action) action();
    } catch (const std::exception& e) {
        LogStream::Write(LogType::Exception, std::string("Routine failed: ") + e.what());
    } catch (...) {
        LogStream::Write(LogType::Exception, "Routine failed with an unknown exception");
    }
    return false;
}

void Scheduler::RunRoutines() {
    // Tasks added while these run are appended and wait for a later frame.
    size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since an action that books a task can make the vector reallocate.
        std::shared_ptr<TaskState> task = tasks[i];
        // A task made in frame 7 is passed over in frame 7 and first looked at in frame 8.
        if (!task->Live() || task->madeInFrame >= frame) continue;
        if (task->kind == TaskState::Kind::Delay && (task->realtime ? unscaledTime : time) < task->dueAt)
            continue;
        if (!RunGuarded(*task)) task->pending = false;
    }
    // Swept only after the loop, so the indexes stay valid while tasks run.
    std::erase_if(tasks, Dropped);
}

void Scheduler::RunEndOfFrame() {
    // Tasks made while these run are appended past count: they wait for the next frame's end.
    size_t count = endOfFrame.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TaskState> task = endOfFrame[i];
        // Has no check on the frame of making, so a task booked earlier in this frame still runs
        // at its end. The result can be ignored because RunGuarded clears pending before the
        // action.
        if (task->Live()) RunGuarded(*task);
    }
    std::erase_if(endOfFrame, Dropped);
}

} // namespace korvel
