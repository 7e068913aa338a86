#pragma once
// Text layout and drawing over SDL_ttf: fallback fonts per character, wrapping (between
// words, and between any two CJK characters), alignment, best-fit size, colour. Each drawn
// piece of a line is a rendered string cached by (text, font, size); layouts are cached too.
// Whatever a string holds (thousands of combining marks, a word far wider than any box), the
// work and memory stay bounded: a label lays out at most MAX_CHARACTERS characters, the
// layouts kept hold at most MAX_LAYOUT_BYTES, the rendered strings STRING_BUDGET_BYTES.

#include "platform/RendererTypes.h"
#include "platform/RichText.h"
#include "platform/TextureCache.h"

#include <functional>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvel {

class Font;
class FontLibrary;

struct TextSegment {
    Font* font = nullptr;
    std::string text;
    int width = 0;
    std::optional<DrawColor> color; // a rich run's own colour; none: the label's
    int link = -1;                  // index into TextLayout::links
};

struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;
};

struct TextLayout {
    int pixelSize = 0;
    int lineHeight = 0;
    int ascent = 0;
    int width = 0; // widest line
    int height = 0;
    std::vector<TextLine> lines;
    std::vector<std::string> links; // identifiers of a rich text's links
};

class TextRenderer {
public:
    static constexpr size_t MAX_CHARACTERS = 10000;
    static constexpr size_t MAX_LAYOUT_BYTES = 16u * 1024 * 1024;
    static constexpr size_t STRING_BUDGET_BYTES = 64u * 1024 * 1024;
    // One rendered string larger than this (far wider than any screen, or marks stacked out
    // of sight) is measured, not rendered: it draws nothing, logged once.
    static constexpr size_t MAX_STRING_BYTES = 16u * 1024 * 1024;

    explicit TextRenderer(FontLibrary& fonts);

    // Lays `text` out for a box of boxWidth x boxHeight pixels.
    const TextLayout& Layout(const std::string& text, const TextStyle& style, float boxWidth,
                             float boxHeight);

    // Draws into `box` (pixels). The layout is made for the box shrunk by `glyphScale` and
    // then drawn scaled by it, so a scale animation reuses the same rendered strings.
    void Draw(SDL_Renderer* renderer, const std::string& text, const TextStyle& style, const DrawRect& box,
              float glyphScale, const DrawTurn& turn, const DrawColor& color);

    // The identifier of the link drawn under `point` (pixels, as `box`), or empty.
    std::string LinkAt(const std::string& text, const TextStyle& style, const DrawRect& box, float pointX,
                       float pointY);

    TextureCache& Strings() { return strings; }
    // Set by a renderer with a faster way to copy a rendered string unturned (scaled or not): true
    // when it drew it (tint given with its alpha), false to leave it to SDL.
    std::function<bool(const TextureCache::Entry&, const DrawRect& dst, const DrawColor& tint)> directCopy;
    const TextureCache& Strings() const { return strings; }
    // The bytes the kept layouts hold (their keys and texts), never above MAX_LAYOUT_BYTES.
    size_t LayoutBytes() const { return layoutBytes; }
    void EndFrame(uint64_t frame);

private:
    struct FontChain {
        Font* primary = nullptr;
        std::vector<Font*> labelFallbacks;
        Font* For(char32_t ch) const;
    };
    // A rich run in bold takes the bold chain (the label's own when it has none).
    struct FontChains {
        FontChain regular;
        FontChain bold;
    };
    TextLayout LayoutAt(const RichText& text, const FontChains& fonts, int pixelSize, float wrapWidth,
                        float spacing);
    // Calls place(segment, x, y) for every segment with its top-left corner in pixels.
    template <class F>
    static void PlaceSegments(const TextLayout& layout, const TextStyle& style, const DrawRect& box,
                              float glyphScale, F&& place);
    int Measure(Font& font, const std::string& utf8, int pixelSize);
    FontLibrary& fonts;
    TextureCache strings{"Text", 300, STRING_BUDGET_BYTES};
    std::unordered_map<std::string, TextLayout> layouts;
    size_t layoutBytes = 0;
    bool oversizeLogged = false;
    uint64_t fontGeneration = 0;
};

} // namespace korvel
