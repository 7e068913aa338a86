#include "core/GameServicesController.h"

#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/PlatformUtils.h"
#include "telemetry/GameLog.h"

namespace korvel {

namespace {
const char* SIGN_IN = "GameServices";
}

GameServicesController::GameServicesController(IGameServicesPlatform* platform) : platform(platform) {
    GameLog::Print(GameLog::SERVICES(), SIGN_IN, "Activate...");
}

GameServicesController::~GameServicesController() {
    *alive = false;
}

GameServicesController* GameServicesController::Instance() {
    DataOwners* root = DataOwners::Current();
    return root ? root->gameServicesController.get() : nullptr;
}

// The null test comes first, so the other methods can call the platform once this has returned
// true.
bool GameServicesController::Usable() const {
    return platform && !PlatformUtils::IsEditor() && platform->IsAvailable();
}

bool GameServicesController::IsAuthenticated() const {
    return Usable() && platform->IsAuthenticated();
}

std::string GameServicesController::UserName() const {
    return Usable() ? platform->UserName() : std::string();
}

void GameServicesController::Init(std::function<void(bool)> callback) {
    GameLog::Print(GameLog::LOADING(), SIGN_IN, "Init...");
    if (!Usable()) {
        GameLog::Print(GameLog::LOADING(), SIGN_IN, "Not Available");
        callback(false);
        return;
    }
    if (platform->IsAuthenticated()) {
        GameLog::Print(GameLog::LOADING(), SIGN_IN, "Welcome " + platform->UserName());
        callback(true);
        return;
    }
    GameLog::Print(GameLog::LOADING(), SIGN_IN, "Authenticating...");
    std::weak_ptr<bool> self = alive;
    platform->Authenticate(signInInteractivity, [this, self, callback](SignInStatus status) {
        bool ok = status == SignInStatus::Success;
        // The caller still gets its answer when the controller is gone; only the members are left
        // untouched.
        if (self.expired()) {
            callback(ok);
            return;
        }
        if (ok)
            GameLog::Print(GameLog::LOADING(), SIGN_IN, "Welcome " + platform->UserName());
        else
            GameLog::Print(GameLog::LOADING(), SIGN_IN,
                           std::string("Authentication Status: ") + SignInStatusName(status));
        // CanPromptAlways lasts for one answered attempt, successful or not; ForceAuthenticate has
        // to be called again for another.
        if (signInInteractivity == SignInInteractivity::CanPromptAlways)
            signInInteractivity = SignInInteractivity::CanPromptOnce;
        callback(ok);
    });
}

void GameServicesController::Connect(std::function<void(bool)> callback) {
    if (!Usable()) {
        callback(false);
        return;
    }
    // Captures no controller state, so a late answer needs no check of alive.
    platform->Authenticate(SignInInteractivity::CanPromptAlways,
                           [callback](SignInStatus status) { callback(status == SignInStatus::Success); });
}

} // namespace korvel
