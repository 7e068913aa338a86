#pragma once
// The screen auto-lock switch ("screen_timeout", off by default): on, the device's own
// sleep timeout applies; off, the screen never sleeps while the game is in front. In the
// background the device always decides.

#include "platform/Event.h"

namespace korvel {

class ScreenTimeoutController {
public:
    static constexpr const char* SCREEN_TIMEOUT_KEY = "screen_timeout";

    // Only a stored 1 is on.
    static bool IsOn();
    // Applies the switch to the device (start-up and coming back to the front).
    static void CheckAndSetScreenTimeout();
    static void SetSystemSetting();
    static void SetNeverSleep();
    static void OnScreenTimeout();
    static void OffScreenTimeout();

    // Applies the switch now and follows the running engine's pause and resume.
    static void StartWatching();
    static void StopWatching();

private:
    static EventToken pauseToken;
};

} // namespace korvel
