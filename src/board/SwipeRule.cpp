/*
 * Tells a swipe from a drifting tap by comparing the movement with the larger of the touch slop
 * and a third of the tile's side.
 */
#include "board/SwipeRule.h"

#include <algorithm>

namespace korvel {

float SwipeRule::TouchSlop(Vec2 screen, float canvasScale) {
    float shortSide = std::min(screen.x, screen.y);
    // A short side of 1440 pixels would give 4, which is capped to 3.
    float pixelsPerDp =
        shortSide > 0 ? std::min(shortSide / PHONE_WIDTH_DP, MAX_PIXELS_PER_DP) : MAX_PIXELS_PER_DP;
    pixelsPerDp = std::max(pixelsPerDp, 1.0f);
    float scale = canvasScale > 0 ? canvasScale : 1;
    return TOUCH_SLOP_DP * pixelsPerDp / scale;
}

float SwipeRule::SwipeDistance(float touchSlop, float tileSide) {
    return std::max(touchSlop, tileSide * TILE_SHARE);
}

bool SwipeRule::IsSwipe(Vec2 delta, float touchSlop, float tileSide) {
    return delta.Length() >= SwipeDistance(touchSlop, tileSide);
}

} // namespace korvel
