#pragma once
// The rating prompt after a won game: asks the player to rate the app when a prompt is
// due and says when it is over.

#include <functional>

namespace korvel {

class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;

    // Runs the rating flow if a prompt is due; `callback` runs once it is over (at once
    // when none is due).
    virtual void TryShow(std::function<void()> callback) = 0;
};

} // namespace korvel
