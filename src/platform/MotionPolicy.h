#pragma once
// How much may move on screen. With reduced motion on, every tween but the named
// exceptions plays within REDUCED_LIMIT seconds of real time (sped up to fit; an endless
// loop plays once), particles are not emitted and turning pictures stand still. The tween
// runner asks this once per tween, when the tween first plays.
//
// The switch is the player's setting alone: SDL2 offers no desktop preference for reduced
// motion to read.

#include <cstdint>

namespace korvel {

// What a tween animates, for the exceptions to the limit.
enum class Motion : std::uint8_t {
    Decoration, // everything by default: held to the limit when motion is reduced
    TileSlide,  // a tile sliding to its cell: the move itself keeps its own time
};

namespace MotionPolicy {

inline constexpr double REDUCED_LIMIT = 0.15;
inline constexpr const char* SETTING_KEY = "reduced_motion";

// The player's switch, kept in the settings store (off when there is none).
bool Reduced();
void SetReduced(bool on);

// How many times faster than authored a tween of `seconds` (every loop, no delay) plays:
// 1 unless motion is reduced and it would outlast the limit.
double SpeedFor(double seconds, Motion motion, bool reduced);

} // namespace MotionPolicy
} // namespace korvel
