#pragma once
// Pixel probes for render tests: what a shot shows at a place, in pixels of the shot or at
// a node of the canvas the shot was taken of.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/RendererTypes.h"
#include "platform/Screenshot.h"

namespace korvel {

// Lit pixels (any channel above 100) inside a rect of the shot; with `pixels`, the rect's
// pixels as well.
inline int CountLitPixels(const Screenshot& shot, const DrawRect& r, std::vector<Pixel>* pixels = nullptr) {
    int lit = 0;
    for (int y = static_cast<int>(r.y); y < r.Bottom(); ++y)
        for (int x = static_cast<int>(r.x); x < r.Right(); ++x) {
            Pixel p = shot.At(x, y);
            lit += (p.r > 100 || p.g > 100 || p.b > 100);
            if (pixels) pixels->push_back(p);
        }
    return lit;
}

// Where a rect of the y-up reference canvas `canvas` lies in the shot (y down).
inline DrawRect InShot(const Screenshot& shot, const Rect& canvas, const Rect& r) {
    float scale = static_cast<float>(shot.Width()) / canvas.width;
    return {(r.x - canvas.x) * scale, (canvas.Top() - r.Top()) * scale, r.width * scale, r.height * scale};
}

// The shot's pixel at the point (fx, fy) of a node's rect: fractions from its left and top.
inline Pixel AtNode(const Screenshot& shot, const Rect& canvas, const Node& node, float fx = 0.5f,
                    float fy = 0.5f) {
    DrawRect r = InShot(shot, canvas, node.WorldRect());
    return shot.At(static_cast<int>(r.x + fx * r.w), static_cast<int>(r.y + fy * r.h));
}

// Whether a pixel shows `color` (an opaque theme colour), within `tolerance` per channel.
inline bool Shows(Pixel p, Color color, int tolerance = 12) {
    auto near = [tolerance](uint8_t channel, float want) {
        return std::abs(int(channel) - int(std::lround(want * 255))) <= tolerance;
    };
    return near(p.r, color.r) && near(p.g, color.g) && near(p.b, color.b);
}

// Pixels of a rect of the shot that differ from `ground` by more than a little (the marks
// drawn on it: a label's letters, an icon's strokes).
inline int CountMarked(const Screenshot& shot, const DrawRect& r, Pixel ground) {
    int marked = 0;
    for (int y = static_cast<int>(r.y); y < r.Bottom(); ++y)
        for (int x = static_cast<int>(r.x); x < r.Right(); ++x) {
            Pixel p = shot.At(x, y);
            marked += std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 60;
        }
    return marked;
}

// The marks drawn inside a node's box (a label's letters) against what its top-left corner
// shows (the ground under them).
inline int MarkedIn(const Screenshot& shot, const Rect& canvas, const Node& node) {
    return CountMarked(shot, InShot(shot, canvas, node.WorldRect()),
                       AtNode(shot, canvas, node, 0.01f, 0.02f));
}

} // namespace korvel
