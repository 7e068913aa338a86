#pragma once
// Relaxed play: the player's choice to play without the running timer on screen. The time
// is still kept and shown with the result; only the play screen's clock is hidden.

#include "platform/Event.h"

namespace korvel {

class RelaxedPlay {
public:
    static constexpr const char* KEY = "relaxed_play";

    static bool IsOn();
    // Stores the choice and raises onChanged.
    static void SetOn(bool on);
    static Event<bool> onChanged;
};

} // namespace korvel
