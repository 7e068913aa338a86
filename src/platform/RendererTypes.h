#pragma once
// Plain drawing values shared by the renderer, its caches and the tree drawer.

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

// Color with components in 0..1; alpha multiplies down the tree.
struct DrawColor {
    float r = 1, g = 1, b = 1, a = 1;
    DrawColor WithAlpha(float factor) const { return {r, g, b, a * factor}; }
    // An alpha that comes to 0 of 255 on the output blends nothing in: skip the drawing
    // (a software blend at alpha 0 still walks every pixel of the rect).
    bool Invisible() const { return !(a * 255.0f >= 0.5f); }
};

// A rectangle in output pixels (x, y = top left).
struct DrawRect {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    DrawRect Intersect(const DrawRect& other) const;
};

// How a placed quad is turned: degrees clockwise about a point given in output pixels.
struct DrawTurn {
    float degrees = 0;
    float pivotX = 0, pivotY = 0;
};

enum class ShapeKind { Solid, RoundedRect, Circle, Ring };

// What an image draws when it is not a sprite. Sizes are in output pixels.
struct ShapeStyle {
    ShapeKind kind = ShapeKind::Solid;
    float radius = 0;     // corner radius of a rounded rectangle
    float thickness = 0;  // ring width; 0 draws a quarter of the radius
    float fillAmount = 1; // ring or circle: share drawn, from the top
    bool clockwise = true;
};

// A placed quad of a node: its rect through the node's visual transform on the y-down
// canvas, unturned and centred where the node is drawn, with its rotation about the centre.
struct DrawPlacement {
    DrawRect rect;
    DrawTurn turn;
    float scaleX = 1, scaleY = 1;
};

// A colour change applied to everything drawn in a subtree (a greyed-out panel).
struct ColorFilter {
    float desaturate = 0; // 0 keeps the colours, 1 turns them grey
    float brightness = 1; // multiplies red, green and blue
    bool IsIdentity() const { return desaturate <= 0 && brightness == 1; }
    DrawColor Apply(DrawColor c) const;
    // Another filter applied after this one.
    ColorFilter Then(const ColorFilter& next) const;
};

// One copy of a cached shape: centre and size on the y-down canvas, turn, colour.
struct ShapeQuad {
    float x = 0, y = 0;
    float w = 0, h = 0;
    float degrees = 0; // clockwise
    DrawColor color;
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    std::string font; // a font of the library by name; unknown or empty → "common"
    float size = 40;  // pixels
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = false;
    bool bestFit = false; // largest size in [minSize, size] that fits the box
    float minSize = 10;
    float lineSpacing = 1;
    // Tried in order, before the font's own fallbacks, for characters the font lacks.
    std::vector<std::string> fallbacks;
    // The text holds markup (colour, link and bold tags; see RichText).
    bool richText = false;
};

} // namespace korvel
