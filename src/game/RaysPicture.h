#pragma once
// A sunburst of `count` rays from near the centre of the node's rect out to the screen's
// edges (at least the largest circle inside the rect), turned by `angle`. Drawn as row spans of one colour,
// so turning it every frame costs no more than standing still (a turned picture of that size would be
// resampled on the software renderer each frame).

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

    void Draw(const DrawContext& ctx) override;

    // The spans of one frame, in output pixels (for a test to look at).
    static void Spans(float centreX, float centreY, float radius, int count, float share, float degrees,
                      float rowHeight, std::vector<DrawRect>& out, RayClip clip = {});

private:
    std::vector<DrawRect> spans; // kept between frames: no allocation per frame
};

} // namespace korvel
