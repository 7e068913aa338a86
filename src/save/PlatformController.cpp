/*
 * Runs the start-up sign-in and passes its result on, and guards the review flow behind an
 * availability check. Either pointer may be null, which reads as the feature being absent.
 */
#include "save/PlatformController.h"

#include "save/GameServicesController.h"
#include "save/IGameServicesPlatform.h"
#include "log/GameLog.h"

namespace korvel {

std::vector<std::function<void(bool)>> PlatformController::onSocialActivated;

PlatformController* PlatformController::Instance() {
    return CurrentInstance<PlatformController>::Get();
}

void PlatformController::Init(std::function<void(bool)> authenticated) {
    GameLog::Print(GameLog::LOADING(), "Platform", "Start...");
    if (!services) {
        authenticated(false);
        return;
    }
    services->Init([authenticated](bool ok) {
        // Iterates over a copy, so a handler may add to or clear the shared list without
        // invalidating this loop.
        auto handlers = onSocialActivated;
        for (auto& handler : handlers)
            if (handler) handler(ok);
        authenticated(ok);
    });
}

bool PlatformController::PlayServicesAvailable() const {
    return platform && platform->IsAvailable();
}

bool PlatformController::RateIsAvailable() const {
    return platform && platform->IsReviewAvailable();
}

void PlatformController::RateMe(std::function<void()> callback, int delayMS) {
    // Without a review flow the callback runs at once and the delay is not applied.
    if (!RateIsAvailable()) {
        callback();
        return;
    }
    platform->LaunchReview(delayMS, std::move(callback));
}

} // namespace korvel
