#pragma once
// Scales the reference canvas onto a screen of any shape. Screens are designed on one
// 1080 x 1920 reference canvas; on a screen of another aspect the canvas grows in one
// direction instead of leaving black bars: the scale factor blends the width ratio and
// the height ratio (in log space) by `matchWidthOrHeight` (0 keeps the reference width,
// 1 the reference height), and the canvas is the screen divided by that factor.

#include "platform/Geometry.h"

namespace korvel {

struct CanvasScaler {
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;
    static constexpr Vec2 REFERENCE_SIZE{REFERENCE_WIDTH, REFERENCE_HEIGHT};

    Vec2 referenceResolution = REFERENCE_SIZE;
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactor(Vec2 screen) const;
    // The canvas size in reference units for that screen (the reference size for a
    // screen of the reference aspect, or for an empty screen).
    Vec2 CanvasSize(Vec2 screen) const;
};

} // namespace korvel
