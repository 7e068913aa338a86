#pragma once
// Entry point for the start-up sign-in, the cloud store and the store's review flow.

#include <functional>
#include <vector>

#include "platform/CurrentInstance.h"
#include "save/CloudSave.h"

namespace korvel {

class GameServicesController;
class IGameServicesPlatform;

class PlatformController {
public:
    // Open list: told with the sign-in result at start-up.
    static std::vector<std::function<void(bool)>> onSocialActivated;

    PlatformController(GameServicesController* services, CloudSave cloud, IGameServicesPlatform* platform)
        : cloud(cloud), services(services), platform(platform) {}

    static PlatformController* Instance();

    // Start-up sign-in; calls `authenticated` exactly once.
    void Init(std::function<void(bool)> authenticated);
    CloudSave& GetCloud() { return cloud; }
    // The store's game services are present.
    bool PlayServicesAvailable() const;
    bool RateIsAvailable() const;
    void RateMe(std::function<void()> callback, int delayMS);

private:
    CloudSave cloud;
    GameServicesController* services;
    IGameServicesPlatform* platform;
    CurrentInstance<PlatformController> registration{this};
};

} // namespace korvel
