#pragma once
// A sunburst of `count` rays from near the centre of the node's rect out to the screen's
// edges (at least the largest circle inside the rect), turned by `angle`. Drawn as one-pixel
// row spans: each ray's inside as one span a row, its edges' pixels as short spans of the
// part of the pixel the ray covers, a few steps of alpha. Turning it every frame costs no
// more than standing still (a turned picture of that size would be resampled on the
// software renderer each frame).

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/RendererTypes.h"

namespace korvel {

// A circle in output pixels the rays are cut to; a negative radius: no clip.
struct RayClip {
    float x = 0, y = 0, radius = -1;
    // Rows drawn (output pixels; all when rowsTo <= rowsFrom), and the radius of the
    // centre left clear.
    float rowsFrom = 0, rowsTo = 0, inner = 0;
    // A rect in output pixels drawn opaque over the rays (a card): nothing is drawn under it.
    DrawRect covered;
};

// The spans of one frame in output pixels, by how much of their pixels the rays cover:
// `spans[k]` covers (k + 1) / LEVELS of each (the last, whole pixels).
struct RayCoverage {
    static constexpr int LEVELS = 16;
    std::array<std::vector<DrawRect>, LEVELS> spans;

    void Clear();
    // How much of the pixel at (x, y) is covered, 0..1.
    float At(float x, float y) const;
    // The covered area, each pixel weighted by its coverage.
    double Area() const;
};

class RaysPicture final : public Component, public IDrawable {
public:
    // The share of the radius left clear at the centre, where rays would be thinner than a pixel.
    static constexpr float INNER_SHARE = 0.04f;
    int count = 16;
    float share = 0.5f; // of each ray's sector that the ray covers
    float angle = 0;    // degrees, counter-clockwise
    Color color = Color::White();
    // When set, the rays show only inside a circle centred on this node's rect, of
    // `clipShare` times its half diagonal (the growing circle of a reveal).
    NodeRef clipCircle;
    float clipShare = 1;
    // A card drawn over the rays: while it shows opaque and unturned, the rays under it are
    // not drawn (the frame's largest part is its card).
    NodeRef coveredBy;

    void Draw(const DrawContext& ctx) override;

    // The spans of one frame, in output pixels (for a test to look at).
    static void Spans(float centreX, float centreY, float radius, int count, float share, float degrees,
                      RayCoverage& out, RayClip clip = {});

private:
    // Where `coveredBy` hides the rays this frame, in output pixels; empty when it does not.
    DrawRect CoveredRect(const DrawContext& ctx) const;

    RayCoverage spans; // kept between frames: no allocation per frame
};

} // namespace korvel
