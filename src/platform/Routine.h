#pragma once
// Routines written as coroutines, for multi-frame work that reads top to bottom:
//
//   Routine Reveal(Node& panel) {
//       co_await Routine::Seconds(0.5);          // scaled time; Seconds(0.5, true) is real time
//       co_await Routine::Until([&] { return ready; });
//       co_await Routine::NextFrame();
//       co_await Routine::EndOfFrame();
//   }
//   TaskHandle h = engine.GetScheduler().Start(Reveal(panel), panel);
//
// Start runs the body at once up to its first co_await; the scheduler resumes it from
// then on. Cancelling the handle, or the owner going, destroys the suspended coroutine (its
// locals are destroyed; the rest of the body never runs). An exception escaping the body
// is logged and ends the routine.

#include "platform/CoroutineCompat.h"
#include <exception>
#include <functional>
#include <utility>

namespace korvel {

class TaskHandle;

class Routine {
public:
    struct Wait {
        enum class Kind { NextFrame, EndOfFrame, Seconds, Until };
        Kind kind = Kind::NextFrame;
        double seconds = 0;
        bool realtime = false;
        std::function<bool()> until;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    struct Awaiter {
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) { h.promise().wait = std::move(wait); }
        void await_resume() const noexcept {}
    };

    static Awaiter NextFrame() { return {{Wait::Kind::NextFrame, 0, false, nullptr}}; }
    static Awaiter EndOfFrame() { return {{Wait::Kind::EndOfFrame, 0, false, nullptr}}; }
    static Awaiter Seconds(double seconds, bool realtime = false) {
        return {{Wait::Kind::Seconds, seconds, realtime, nullptr}};
    }
    static Awaiter Until(std::function<bool()> predicate) {
        return {{Wait::Kind::Until, 0, false, std::move(predicate)}};
    }
    // Until another task or routine has finished (or was cancelled).
    static Awaiter Finished(const TaskHandle& task);

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

} // namespace korvel
