#pragma once
// A callback that runs at most once, however many paths reach it (a dialog's close, a
// failure, a platform answer that comes twice): every copy shares one flag.

#include <functional>
#include <memory>
#include <utility>

namespace korvel {

class OnceCallback {
public:
    OnceCallback() = default;
    explicit OnceCallback(std::function<void()> callback)
        : state(std::make_shared<State>(State{std::move(callback), false})) {}

    void operator()() const {
        if (!state || state->called) return;
        state->called = true;
        // Moved out first: the callback may drop the last copy of this one.
        std::function<void()> run = std::move(state->callback);
        if (run) run();
    }
    bool Called() const { return state && state->called; }

private:
    struct State {
        std::function<void()> callback;
        bool called = false;
    };
    std::shared_ptr<State> state;
};

} // namespace korvel
