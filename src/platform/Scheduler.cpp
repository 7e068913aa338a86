#include "platform/Scheduler.h"

#include <exception>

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

    bool Live() const { return pending && !owner.Expired(); }
};
} // namespace detail

using detail::TaskState;

void TaskHandle::Cancel() {
    if (state) {
        state->pending = false;
        state->action = nullptr;
        state->predicate = nullptr;
    }
}

bool TaskHandle::IsPending() const {
    return state && state->Live();
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    CancelAll();
}

TaskHandle Scheduler::Add(std::shared_ptr<TaskState> task) {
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

void Scheduler::CancelAll() {
    for (auto& t : tasks)
        TaskHandle(t).Cancel();
    for (auto& t : endOfFrame)
        TaskHandle(t).Cancel();
    tasks.clear();
    endOfFrame.clear();
}

size_t Scheduler::PendingCount() const {
    size_t count = 0;
    for (auto& t : tasks)
        count += t->Live();
    for (auto& t : endOfFrame)
        count += t->Live();
    return count;
}

void Scheduler::BeginFrame(uint64_t frameNumber, double now, double unscaledNow) {
    frame = frameNumber;
    time = now;
    unscaledTime = unscaledNow;
}

bool Scheduler::RunGuarded(TaskState& task) {
    try {
        if (task.kind == TaskState::Kind::EveryFrame) return task.predicate && task.predicate();
        if (task.kind == TaskState::Kind::WaitUntil && !(task.predicate && task.predicate())) return true;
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
        std::shared_ptr<TaskState> task = tasks[i];
        if (!task->Live() || task->madeInFrame >= frame) continue;
        if (task->kind == TaskState::Kind::Delay && (task->realtime ? unscaledTime : time) < task->dueAt)
            continue;
        if (!RunGuarded(*task)) task->pending = false;
    }
    std::erase_if(tasks, [](const auto& t) { return !t->Live(); });
}

void Scheduler::RunEndOfFrame() {
    // Tasks made while these run are appended past count: they wait for the next frame's end.
    size_t count = endOfFrame.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TaskState> task = endOfFrame[i];
        if (task->Live()) RunGuarded(*task);
    }
    std::erase_if(endOfFrame, [](const auto& t) { return !t->Live(); });
}

} // namespace korvel
