#pragma once
// A hint search that waits for the test: it says when it has started, then holds until
// released, and tells whether it saw its cancel flag raised. A safety limit ends the hold, so
// a worker that waited for its search fails the test instead of hanging it.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "solver/Hint.h"

namespace korvel {

class HintGate : public std::enable_shared_from_this<HintGate> {
public:
    static constexpr auto SAFETY_LIMIT = std::chrono::seconds(30);

    // The search: holds, then answers `hint`.
    HintWorker::Job Job(Hint hint) {
        return [self = shared_from_this(), hint](const SolveOptions& options) {
            std::unique_lock<std::mutex> guard(self->lock);
            self->started = true;
            self->changed.notify_all();
            self->changed.wait_for(guard, SAFETY_LIMIT, [&] { return self->released; });
            self->sawCancel = options.cancel && options.cancel->load();
            self->ended = true;
            self->changed.notify_all();
            return hint;
        };
    }

    bool WaitStarted() { return WaitFor([this] { return started; }); }
    bool WaitEnded() { return WaitFor([this] { return ended; }); }
    void Release() {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }
    bool Ended() {
        std::lock_guard<std::mutex> guard(lock);
        return ended;
    }
    bool SawCancel() {
        std::lock_guard<std::mutex> guard(lock);
        return sawCancel;
    }

private:
    template <class Done> bool WaitFor(Done done) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, 2 * SAFETY_LIMIT, done);
    }

    std::mutex lock;
    std::condition_variable changed;
    bool started = false, released = false, ended = false, sawCancel = false;
};

inline Hint SolvedHint(int movesLeft, Coords tile = {-1, -1}) {
    Hint hint;
    hint.status = SolveStatus::Solved;
    hint.movesLeft = movesLeft;
    hint.tile = tile;
    return hint;
}

} // namespace korvel
