#pragma once
// What start-up asks of the screens and dialogs: the loading dialog, the switch to the
// first screen, the fader's colour and the navigator's settings. The application root gets
// one from the app; the sequence itself never sees a screen or a dialog class.
//
// Every call comes from the main thread. Waits are polled once per frame by the sequence,
// so an answer may come at once or frames later.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace korvel {

class IStartupHost {
public:
    using SceneEntered = std::function<void(const std::string& sceneName)>;

    virtual ~IStartupHost() = default;

    // Creation: the navigator's screen-switch duration (seconds of each fade half). (The
    // dialogs come with the interface the app root built.)
    virtual void SetSceneChangeTime(std::function<float()> seconds) = 0;
    // The navigator's did-enter notification (every screen entered, by name); the token
    // unsubscribes when the root goes.
    virtual uint64_t SubscribeDidSceneEntered(SceneEntered handler) = 0;
    virtual void UnsubscribeDidSceneEntered(uint64_t token) = 0;
    // A screen switch is under way: saving waits.
    virtual bool IsSceneChanging() const = 0;
    // The full-screen fader's target colour (the theme's page background).
    virtual void SetFaderColor(Color color) = 0;

    // The loading dialog: opened (set up, then shown) and polled until it has appeared.
    virtual void OpenLoadingPopup() = 0;
    virtual bool LoadingPopupIsDone() const = 0;
    // Starts the switch to the screen; its entry arrives through the did-enter notification.
    // False when no switch started (no such screen, or one under way).
    virtual bool ChangeTo(const std::string& sceneName) = 0;
    // Closes the loading dialog; `closed` runs once, when it has finished closing.
    virtual void CloseLoadingPopup(std::function<void()> closed) = 0;
};

} // namespace korvel
