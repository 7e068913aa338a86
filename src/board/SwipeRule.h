#pragma once
// When a press on a tile becomes a swipe. A finger drifts while it taps; the press only
// counts as a swipe once it has travelled past the touch slop and a clear share of a tile,
// so a tap that drifts never moves anything.

#include "platform/Geometry.h"

namespace korvel {

struct SwipeRule {
    // The least movement, in density-independent points, that is not a drifting tap.
    static constexpr float TOUCH_SLOP_DP = 8;
    // Screen pixels per point assumed for a screen: a phone is about 360 points across, and
    // densities above xxhdpi are taken as xxhdpi (a tablet has more points, not more pixels
    // per point), so the slop never falls below 8 points on a screen up to that density.
    static constexpr float PHONE_WIDTH_DP = 360;
    static constexpr float MAX_PIXELS_PER_DP = 3;
    // The share of a tile's side a swipe travels at least.
    static constexpr float TILE_SHARE = 1.0f / 3;

    // The touch slop in canvas units, for a screen of `screen` pixels drawn at `canvasScale`
    // screen pixels per canvas unit (24 units on a 1080-wide phone).
    static float TouchSlop(Vec2 screen, float canvasScale);
    // The distance a press must travel to be a swipe on tiles of side `tileSide`.
    static float SwipeDistance(float touchSlop, float tileSide);
    // True when the movement `delta` since the press is a swipe.
    static bool IsSwipe(Vec2 delta, float touchSlop, float tileSide);
};

} // namespace korvel
