/*
 * Passes a review request to the platform controller and makes sure the caller's callback ends the
 * flow, whether there is no controller, the flow completes or its start throws.
 */
#include "rating/InAppReview.h"

#include <exception>

#include "log/GameLog.h"
#include "rating/OnceCallback.h"
#include "save/PlatformController.h"

namespace korvel {

namespace {
constexpr const char* IAR = "[IAR]";
}

bool InAppReview::IsAvailable() {
    PlatformController* platform = PlatformController::Instance();
    return platform && platform->RateIsAvailable();
}

void InAppReview::RunShowInAppReviewTask(std::function<void()> callback, int delayMS) {
    OnceCallback done(std::move(callback));
    PlatformController* platform = PlatformController::Instance();
    if (!platform) {
        done();
        return;
    }
    GameLog::Print(IAR, "Try Show In-app Review...");
    try {
        platform->RateMe(
            [done] {
                // This copy shares its flag with the one in the catch below, so an exception after
                // completion does not run the callback twice.
                GameLog::Print(IAR, "Completed Show In-app Review!", "In-App Review");
                done();
            },
            delayMS);
    } catch (const std::exception& e) {
        GameLog::Error(IAR, "LaunchReviewFlow Error: ", e.what());
        done();
    }
}

} // namespace korvel
