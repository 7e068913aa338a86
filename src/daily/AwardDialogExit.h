#pragma once
// What the daily screen may ask of the award dialog it is handed after a daily win, beyond
// closing it: the dialog's own way out, given by whoever knows the dialog (the app root).
// Either part may be empty: the screen then goes on without it.

#include <functional>

namespace korvel {

struct AwardDialogExit {
    // Hides the dialog behind its closing circle; `ended` runs once, when the circle has
    // closed (or at once when there is none to play).
    std::function<void(std::function<void()> ended)> hideCircle;
    // Fades the dialog's medal out ahead of the ring's progress.
    std::function<void()> fadeMedal;

    // Runs `then` after the closing circle, or at once without one.
    void AfterCircle(std::function<void()> then) const {
        if (hideCircle)
            hideCircle(std::move(then));
        else if (then)
            then();
    }
};

} // namespace korvel
