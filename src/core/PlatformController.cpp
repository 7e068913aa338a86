#include "core/PlatformController.h"

#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/GameServicesController.h"
#include "core/IGameServicesPlatform.h"
#include "telemetry/GameLog.h"

namespace korvel {

std::vector<std::function<void(bool)>> PlatformController::onSocialActivated;

PlatformController* PlatformController::Instance() {
    DataOwners* root = DataOwners::Current();
    return root ? root->platformController.get() : nullptr;
}

void PlatformController::Init(std::function<void(bool)> authenticated) {
    GameLog::Print(GameLog::LOADING(), "Platform", "Start...");
    if (!services) {
        authenticated(false);
        return;
    }
    services->Init([authenticated](bool ok) {
        // Iterating over a copy lets a handler add to or remove from the static list without
        // invalidating this loop. The listeners hear the result before the caller does.
        auto handlers = onSocialActivated;
        for (auto& handler : handlers)
            if (handler) handler(ok);
        authenticated(ok);
    });
}

bool PlatformController::RateIsAvailable() const {
    return platform && platform->IsReviewAvailable();
}

void PlatformController::RateMe(std::function<void()> callback, int delayMS) {
    if (!RateIsAvailable()) {
        // Without a review flow the callback runs at once, and delayMS is ignored.
        callback();
        return;
    }
    platform->LaunchReview(delayMS, std::move(callback));
}

} // namespace korvel
