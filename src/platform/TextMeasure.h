#pragma once
// Measures labels exactly as they will be drawn, without drawing: the preferred width of a
// label (its widest paragraph on one line), its preferred height at a given width, the
// size best-fit settles on, and which link lies under a point. Layout groups, size fitters
// and screens that size a section by its text use this; so do tests, which need no frame.
//
// The fonts are those of the running renderer; when no renderer runs (a headless test that
// takes no screenshot), the interface fonts are loaded once for measuring alone.

#include <string>

#include "platform/Geometry.h"
#include "platform/TextRenderer.h"

namespace korvel {

class Text;

// The drawing style of a label, at its reference size.
TextStyle TextStyleOf(const Text& label);

class TextMeasure {
public:
    // The label's size with no box to fit: the widest paragraph unwrapped, by its lines.
    static Vec2 PreferredSize(const Text& label);
    // The height the label takes in a box `width` wide (wrapped when the label wraps).
    static float PreferredHeight(const Text& label, float width);
    // The layout drawn into a box of `box` reference pixels (best fit applied).
    static const TextLayout& LayoutIn(const Text& label, Vec2 box);
    // The font size best fit chooses for the box (the label's size when it does not fit).
    static float FittedFontSize(const Text& label, Vec2 box);
    // The link identifier under `point`, given from the box's top-left corner (y down), or empty.
    static std::string LinkAt(const Text& label, Vec2 box, Vec2 point);

private:
    static TextRenderer& Renderer();
};

} // namespace korvel
