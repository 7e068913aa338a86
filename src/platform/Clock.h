#pragma once
// The game's local clock. By default it is the system's local time. A test or "--now"
// sets a start time with Set(); from then on the clock runs on with the engine's frames
// (the engine advances it by each frame's unscaled time), so a headless run on the
// virtual clock sees the same times every time.

#include "platform/DateTime.h"

namespace korvel {

class Clock {
public:
    static DateTime Now();
    static void Set(const DateTime& now);
    // Back to the system clock.
    static void Reset();
    static bool IsSet();
    // Called by the engine once per frame with the frame's unscaled seconds.
    static void Advance(double seconds);
};

} // namespace korvel
