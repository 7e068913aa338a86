#pragma once
// Activation of the game-services client and sign-in.

#include <functional>
#include <memory>
#include <string>

#include "save/IGameServicesPlatform.h"

namespace korvel {

class GameServicesController {
public:
    explicit GameServicesController(IGameServicesPlatform* platform);
    ~GameServicesController();

    // Start-up sign-in: calls back exactly once with whether the player is signed in.
    void Init(std::function<void(bool)> callback);
    // A sign-in the player asks for (about dialog): the platform's interactive default.
    void Connect(std::function<void(bool)> callback);
    // The next sign-in attempt may prompt again.
    void ForceAuthenticate() { signInInteractivity = SignInInteractivity::CanPromptAlways; }
    bool IsAuthenticated() const;
    std::string UserName() const;
    SignInInteractivity Interactivity() const { return signInInteractivity; }

private:
    bool Usable() const;

    IGameServicesPlatform* platform;
    SignInInteractivity signInInteractivity = SignInInteractivity::CanPromptOnce;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace korvel
