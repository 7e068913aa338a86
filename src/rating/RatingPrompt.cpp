#include "rating/RatingPrompt.h"

#include <exception>

#include "log/GameLog.h"
#include "rating/OnceCallback.h"

namespace korvel {

void RatingPrompt::TryShow(std::function<void()> callback) {
    OnceCallback done(std::move(callback));
    try {
        rateMe.TryShow(done);
    } catch (const std::exception& e) {
        // The completion goes on (and saves) as if the prompt had been closed.
        GameLog::Error("[RateMe]", "the rating flow failed:", e.what());
        done();
    }
}

} // namespace korvel
