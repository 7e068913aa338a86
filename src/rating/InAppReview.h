#pragma once
// The app store's own review flow, reached through the platform controller: available only
// where the store's review service is (never on the desktop, whose game services have none),
// started there after a delay. The store does not say whether the player rated, so no
// rating flag is set on this path.

#include <functional>

namespace korvel {

class InAppReview {
public:
    // The device offers the store's review flow.
    static bool IsAvailable();
    // Starts the review flow after `delayMS`; `callback` runs once when it is over, also
    // after a failure (logged) or when there is no flow to start.
    static void RunShowInAppReviewTask(std::function<void()> callback, int delayMS);
};

} // namespace korvel
