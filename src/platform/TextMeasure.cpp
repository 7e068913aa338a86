#include "platform/TextMeasure.h"

#include <memory>

#include "platform/FontLibrary.h"
#include "platform/Text.h"
#include "platform/TextScale.h"

namespace korvel {

namespace {

TextAlignH ToAlign(TextAlign a) {
    switch (a) {
    case TextAlign::Left:
        return TextAlignH::Left;
    case TextAlign::Right:
        return TextAlignH::Right;
    case TextAlign::Center:
        break;
    }
    return TextAlignH::Center;
}

TextAlignV ToAlign(TextVerticalAlign a) {
    switch (a) {
    case TextVerticalAlign::Top:
        return TextAlignV::Top;
    case TextVerticalAlign::Bottom:
        return TextAlignV::Bottom;
    case TextVerticalAlign::Middle:
        break;
    }
    return TextAlignV::Middle;
}

// A box too large to constrain anything, kept finite for the layout cache's keys.
constexpr float UNBOUNDED = 1e6f;

} // namespace

TextStyle TextStyleOf(const Text& label) {
    // The player's text size enlarges every label here, where all drawing and measuring
    // take their style. Best fit keeps the label's own floor: a box that holds its text at
    // the normal size holds it at any larger one, the text then only as large as it allows.
    const float scale = label.followsTextSize ? TextScale::Factor() : 1.0f;
    TextStyle style;
    style.font = label.font;
    style.fallbacks = label.fallbackFonts;
    style.size = (label.bestFit ? label.bestFitMax : label.fontSize) * scale;
    style.minSize = label.bestFitMin;
    style.bestFit = label.bestFit;
    style.wrap = label.wrap;
    style.lineSpacing = label.lineSpacing;
    style.alignH = ToAlign(label.alignment);
    style.alignV = ToAlign(label.verticalAlignment);
    style.richText = label.richText;
    return style;
}

TextRenderer& TextMeasure::Renderer() {
    // Measuring before any renderer exists loads the fonts once. The library is never freed:
    // at exit the registry of current instances may already be gone.
    static FontLibrary* own = nullptr;
    FontLibrary* fonts = FontLibrary::Current();
    if (!fonts) {
        if (!own) {
            // Kept apart from the current library, so a renderer that starts later takes over on
            // the next call.
            own = new FontLibrary(false); // never the renderer's current library
            own->LoadInterfaceFonts();
        }
        fonts = own;
    }
    return fonts->Measurer();
}

Vec2 TextMeasure::PreferredSize(const Text& label) {
    // The layout of an empty string still has one blank line, so without this check an empty label
    // would claim a line's height.
    if (label.text.empty()) return {0, 0};
    TextStyle style = TextStyleOf(label);
    style.wrap = false;
    style.bestFit = false;
    const TextLayout& layout = Renderer().Layout(label.text, style, UNBOUNDED, UNBOUNDED);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

float TextMeasure::PreferredHeight(const Text& label, float width) {
    if (label.text.empty()) return 0;
    TextStyle style = TextStyleOf(label);
    // Only the search is switched off: the size was already chosen, so a best-fit label is
    // measured at bestFitMax.
    style.bestFit = false;
    return static_cast<float>(Renderer().Layout(label.text, style, width, UNBOUNDED).height);
}

const TextLayout& TextMeasure::LayoutIn(const Text& label, Vec2 box) {
    // The reference points into the renderer's layout cache, which a later Layout call may clear;
    // use it before measuring again.
    return Renderer().Layout(label.text, TextStyleOf(label), box.x, box.y);
}

float TextMeasure::FittedFontSize(const Text& label, Vec2 box) {
    const TextStyle style = TextStyleOf(label);
    if (!label.bestFit) return style.size;
    const TextLayout& layout = LayoutIn(label, box);
    return layout.pixelSize > 0 ? static_cast<float>(layout.pixelSize) : style.size;
}

std::string TextMeasure::LinkAt(const Text& label, Vec2 box, Vec2 point) {
    // The point is relative to the box's corner, so the box is placed at the origin.
    return Renderer().LinkAt(label.text, TextStyleOf(label), DrawRect{0, 0, box.x, box.y}, point.x, point.y);
}

} // namespace korvel
