/*
 * Turns a label's string into lines of measured segments and draws them, or finds the link under a
 * point. Draw and LinkAt both go through Layout, which returns a kept layout or builds one with
 * LayoutAt, and then through PlaceSegments, so a tap is tested against the same positions that are
 * drawn. Layouts hold whole unscaled pixels; scale, alignment and the label's colour come in only
 * at placing and drawing. Two caches share the work, one of layouts and one of rendered strings,
 * and both are emptied when the font library's generation changes.
 */
#include "platform/TextRenderer.h"

#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/LineBreakRule.h"
#include "platform/LogStream.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// Caps the number of kept layouts, beside the cap on their bytes; reaching either one empties the
// whole cache, not just its oldest part.
constexpr size_t MAX_LAYOUTS = 4000;

// Hangul, kana and fullwidth forms count here as well as ideographs, so Tokens first cuts Korean
// text at every syllable too and not only at its spaces.
bool IsCjk(char32_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF) ||
           (ch >= 0x20000 && ch <= 0x2FFFF);
}

// U+3000, the ideographic space, also lies in the first range of IsCjk, so Tokens must ask this
// first; otherwise that space would become a token of its own. A no-break space is not listed and
// so never opens a break.
bool IsSpace(char32_t ch) {
    return ch == ' ' || ch == '\t' || ch == 0x3000;
}

// The units a line may break between, as [begin, end) ranges of a paragraph: a word with
// its trailing spaces, or one CJK character with its trailing spaces.
std::vector<std::pair<size_t, size_t>> Tokens(const std::u32string& text, size_t begin, size_t end) {
    std::vector<std::pair<size_t, size_t>> tokens;
    size_t tokenStart = begin;
    // Closes the current token at `at` and starts the next one there. Nothing is added for an
    // empty range, so a blank paragraph yields no tokens.
    auto flush = [&](size_t at) {
        if (at > tokenStart) tokens.emplace_back(tokenStart, at);
        tokenStart = at;
    };
    for (size_t i = begin; i < end; ++i) {
        char32_t ch = text[i];
        // True on the first character after spaces, which is where a new word begins: in "ab cd"
        // the 'c' at 3 closes [0,3) and the end closes [3,5). The test i > tokenStart also keeps
        // text[i - 1] from reaching before the paragraph.
        bool trailingSpaceMode = i > tokenStart && IsSpace(text[i - 1]);
        if (IsSpace(ch)) continue;
        if (IsCjk(ch)) {
            flush(i);
            // Keep the spaces after it with it; the next character starts a new token.
            while (i + 1 < end && IsSpace(text[i + 1]))
                ++i;
            flush(i + 1);
        } else if (trailingSpaceMode) {
            flush(i);
        }
    }
    flush(end);
    // The ranges pass through the line break rule last, so LayoutAt wraps between the tokens it
    // returns, not between the raw ones cut above.
    return LineBreakRule::Join(text, std::move(tokens));
}

// Everything LayoutAt depends on must be in this key, or two different labels would share a
// layout. Alignment is left out because PlaceSegments applies it afterwards. Numbers are rounded,
// so box widths of 100.2 and 99.8 share one entry; the control character keeps neighbouring
// strings from running together.
std::string LayoutKey(const std::string& text, const TextStyle& style, float w, float h) {
    std::string fallbacks;
    for (const auto& name : style.fallbacks)
        fallbacks += name + ',';
    return text + '\x1f' + style.font + '\x1f' + fallbacks + '\x1f' +
           std::to_string(std::lround(style.size * 10)) + ':' + std::to_string(static_cast<int>(style.wrap)) +
           std::to_string(static_cast<int>(style.bestFit)) + ':' +
           std::to_string(std::lround(style.minSize)) + ':' +
           std::to_string(std::lround(style.lineSpacing * 100)) + ':' +
           std::to_string(static_cast<int>(style.richText)) + ':' + std::to_string(std::lround(w)) + 'x' +
           std::to_string(std::lround(h));
}

// What a kept layout costs: its key and the texts of its pieces, with their bookkeeping.
size_t LayoutCost(const std::string& key, const TextLayout& layout) {
    size_t cost = key.size() + sizeof(TextLayout);
    for (const auto& line : layout.lines) {
        cost += sizeof(TextLine);
        for (const auto& segment : line.segments)
            cost += sizeof(TextSegment) + segment.text.size();
    }
    for (const auto& link : layout.links)
        cost += link.size();
    return cost;
}

// Two absent colours are equal, as both mean the label's colour; an absent one never equals a set
// one, even if they would look alike.
bool SameColor(const std::optional<DrawColor>& a, const std::optional<DrawColor>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->r == b->r && a->g == b->g && a->b == b->b && a->a == b->a);
}

} // namespace

// Only a reference to the library is held, so the library must outlive the renderer.
TextRenderer::TextRenderer(FontLibrary& fonts) : fonts(fonts) {}

// Gives 0 for an empty string, a face that can't be had or a failed measurement, so such a piece
// takes no room and layout goes on.
int TextRenderer::Measure(Font& font, const std::string& utf8, int pixelSize) {
    TTF_Font* face = font.MeasuringAt(pixelSize);
    int w = 0, h = 0;
    if (!face || utf8.empty() || TTF_SizeUTF8(face, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Spaces and control characters stay with the primary font without a glyph check, so they don't
// switch a word to a fallback. After that the label's own fallbacks are asked in order, and the
// primary font's FontFor decides last.
Font* TextRenderer::FontChain::For(char32_t ch) const {
    if (ch <= 0x20 || primary->HasGlyph(ch)) return primary;
    for (Font* fallback : labelFallbacks)
        if (fallback->HasGlyph(ch)) return fallback;
    return primary->FontFor(ch);
}

TextLayout TextRenderer::LayoutAt(const RichText& rich, const FontChains& chains, int px, float wrapWidth,
                                  float spacing) {
    Font& primary = *chains.regular.primary;
    TextLayout layout;
    layout.pixelSize = px;
    // Each line has the same height, taken from the regular primary font whatever fallbacks it
    // holds, and at least 1 pixel even with a tiny spacing.
    layout.lineHeight = std::max(1, static_cast<int>(std::lround(primary.LineHeight(px) * spacing)));
    layout.ascent = primary.Ascent(px);
    layout.links = rich.links;

    // The text as one string with the run of every character beside it.
    std::u32string text;
    // Kept exactly as long as the text: resize gives each newly added character the index r, so
    // runs of 3 and 2 characters give 0, 0, 0, 1, 1.
    std::vector<size_t> runOf;
    for (size_t r = 0; r < rich.runs.size(); ++r) {
        text += rich.runs[r].text;
        runOf.resize(text.size(), r);
    }
    auto fontFor = [&](size_t i) {
        const FontChain& chain = rich.runs[runOf[i]].bold ? chains.bold : chains.regular;
        return chain.For(text[i]);
    };

    auto finishLine = [&](TextLine& line) {
        // Trailing spaces take no room when the line is aligned.
        while (!line.segments.empty()) {
            auto& last = line.segments.back();
            size_t end = last.text.find_last_not_of(" \t");
            if (end == std::string::npos) {
                // The piece held nothing but spaces, so it goes entirely and the one before it is
                // trimmed in turn.
                line.segments.pop_back();
                continue;
            }
            if (end + 1 != last.text.size()) {
                last.text.resize(end + 1);
                last.width = Measure(*last.font, last.text, px);
            }
            break;
        }
        line.width = 0;
        for (auto& seg : line.segments)
            line.width += seg.width;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
        line = TextLine{};
    };

    size_t start = 0;
    // The comparison includes text.size() so that an empty text, or one ending in a newline, still
    // gets its last blank line: "a\n" makes two lines. After the final paragraph start is size +
    // 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::string::npos) end = text.size();
        TextLine line;
        for (auto [tokenBegin, tokenEnd] : Tokens(text, start, end)) {
            // Split the token into pieces of one font and one run each.
            std::vector<TextSegment> pieces;
            std::vector<size_t> pieceRuns;
            for (size_t i = tokenBegin; i < tokenEnd; ++i) {
                Font* font = fontFor(i);
                if (pieces.empty() || pieces.back().font != font || pieceRuns.back() != runOf[i]) {
                    const RichRun& run = rich.runs[runOf[i]];
                    pieces.push_back({font, {}, 0, run.color, run.link});
                    pieceRuns.push_back(runOf[i]);
                }
                pieces.back().text += Font::EncodeUtf8(std::u32string(1, text[i]));
            }
            int tokenWidth = 0;
            for (auto& piece : pieces)
                tokenWidth += piece.width = Measure(*piece.font, piece.text, px);
            int lineWidth = 0;
            for (auto& seg : line.segments)
                lineWidth += seg.width;
            // A wrapWidth of 0 means no wrapping. A token is never split: when the line is still
            // empty it is placed even if wider than the box, and it then sticks out.
            if (wrapWidth > 0 && !line.segments.empty() && lineWidth + tokenWidth > wrapWidth) {
                // Measured without the spaces that will be trimmed from the line end.
                int visible = tokenWidth;
                // With 100 to fill, 60 taken and a word 45 wide, 40 without its trailing space,
                // the first test asks for a wrap but 60 + 40 still fits, so the word stays.
                const std::string& lastText = pieces.back().text;
                size_t kept = lastText.find_last_not_of(" \t");
                if (kept + 1 != lastText.size())
                    visible = tokenWidth - pieces.back().width +
                              (kept == std::string::npos
                                   ? 0
                                   : Measure(*pieces.back().font, lastText.substr(0, kept + 1), px));
                if (lineWidth + visible > wrapWidth) finishLine(line);
            }
            for (auto& piece : pieces) {
                // Neighbours alike in font, link and colour become one segment, which means fewer
                // strings to render and copy. The joined text is measured again because the widths
                // of its parts need not add up to its own.
                if (!line.segments.empty() && line.segments.back().font == piece.font &&
                    line.segments.back().link == piece.link &&
                    SameColor(line.segments.back().color, piece.color)) {
                    line.segments.back().text += piece.text;
                    line.segments.back().width = Measure(*piece.font, line.segments.back().text, px);
                } else {
                    line.segments.push_back(std::move(piece));
                }
            }
        }
        finishLine(line);
        start = end + 1;
    }
    layout.height = layout.lineHeight * static_cast<int>(layout.lines.size());
    return layout;
}

// The reference points into the cache and holds only until a later call empties it, so callers use
// it at once and don't keep it.
const TextLayout& TextRenderer::Layout(const std::string& text, const TextStyle& style, float boxWidth,
                                       float boxHeight) {
    if (fonts.Generation() != fontGeneration) {
        // A font changed its face: widths and rendered strings of the old one are stale.
        fontGeneration = fonts.Generation();
        layouts.clear();
        layoutBytes = 0;
        strings.Clear();
    }
    std::string key = LayoutKey(text, style, boxWidth, boxHeight);
    if (auto it = layouts.find(key); it != layouts.end()) return it->second;
    if (layouts.size() >= MAX_LAYOUTS) {
        layouts.clear();
        layoutBytes = 0;
    }

    static TextLayout empty;
    FontChains chain{{fonts.Get(style.font), {}}, {}};
    // Without a primary font the shared empty layout is returned and not cached, so the next call
    // looks for the font again. It has no lines, so nothing is drawn or hit.
    if (!chain.regular.primary) return empty;
    for (const auto& name : style.fallbacks)
        if (Font* fallback = fonts.Resolve(name)) chain.regular.labelFallbacks.push_back(fallback);
    // Copied only after the fallbacks are filled in, so bold runs have the same ones; only the
    // primary font is then swapped, and only for rich text.
    chain.bold = chain.regular;
    if (Font* bold = fonts.Gotham(); bold && style.richText) chain.bold.primary = bold;
    std::u32string plain = Font::DecodeUtf8(text);
    // No label of the game comes near this; a longer text shows its beginning.
    if (plain.size() > MAX_CHARACTERS) plain.resize(MAX_CHARACTERS);
    // Plain text is wrapped as a single run without links, so LayoutAt needs no separate path for
    // it.
    RichText decoded = style.richText ? RichText::Parse(plain) : RichText{{RichRun{plain, std::nullopt}}, {}};
    float wrapWidth = style.wrap ? boxWidth : 0;
    int size = std::max(1, static_cast<int>(std::lround(style.size)));
    TextLayout layout = LayoutAt(decoded, chain, size, wrapWidth, style.lineSpacing);
    auto fits = [&](const TextLayout& l) {
        // Layout sizes are whole pixels while the box may be fractional; the half pixel lets a
        // text 100 wide fit a box of 99.6.
        return l.width <= boxWidth + 0.5f && l.height <= boxHeight + 0.5f;
    };
    if (style.bestFit && !fits(layout)) {
        // Largest size that fits, searched between the minimum and the asked size.
        int low = std::max(1, static_cast<int>(std::lround(style.minSize)));
        int high = size - 1;
        // The minimum is laid out first and stands as the result if no larger size fits, even when
        // it overflows the box itself.
        TextLayout best = LayoutAt(decoded, chain, low, wrapWidth, style.lineSpacing);
        while (low < high) {
            // Rounded up so the range always shrinks: with low 25 and high 26, rounding down would
            // try 25 forever. From 10 to 39 the first try is 25; if it fits, the next is 32.
            int mid = (low + high + 1) / 2;
            TextLayout candidate = LayoutAt(decoded, chain, mid, wrapWidth, style.lineSpacing);
            if (fits(candidate)) {
                low = mid;
                best = std::move(candidate);
            } else {
                high = mid - 1;
            }
        }
        if (best.pixelSize != low) best = LayoutAt(decoded, chain, low, wrapWidth, style.lineSpacing);
        layout = std::move(best);
    }
    // Counted before the key and layout are moved into the map, since they are empty afterwards.
    size_t cost = LayoutCost(key, layout);
    if (layoutBytes + cost > MAX_LAYOUT_BYTES) {
        layouts.clear();
        layoutBytes = 0;
    }
    layoutBytes += cost;
    return layouts.emplace(std::move(key), std::move(layout)).first->second;
}

// Offsets come from the scaled sizes: a 300 pixel line at scale 0.5 takes 150, so in a box 200
// wide it is centred 25 from the left. Text larger than the box gives a negative offset and sticks
// out evenly when centred.
template <class F>
void TextRenderer::PlaceSegments(const TextLayout& layout, const TextStyle& style, const DrawRect& box,
                                 float glyphScale, F&& place) {
    float lineHeight = layout.lineHeight * glyphScale;
    float total = lineHeight * layout.lines.size();
    float y = box.y;
    if (style.alignV == TextAlignV::Middle) y += (box.h - total) / 2;
    if (style.alignV == TextAlignV::Bottom) y += box.h - total;
    for (const auto& line : layout.lines) {
        float x = box.x;
        float lineWidth = line.width * glyphScale;
        if (style.alignH == TextAlignH::Center) x += (box.w - lineWidth) / 2;
        if (style.alignH == TextAlignH::Right) x += box.w - lineWidth;
        for (const auto& seg : line.segments) {
            place(seg, x, y);
            x += seg.width * glyphScale;
        }
        y += lineHeight;
    }
}

void TextRenderer::Draw(SDL_Renderer* renderer, const std::string& text, const TextStyle& style,
                        const DrawRect& box, float glyphScale, const DrawTurn& turn, const DrawColor& color) {
    if (text.empty() || color.a <= 0 || glyphScale <= 0) return;
    // A box 150 wide at scale 1.5 asks for the layout of 100, the same one used at rest. The check
    // above keeps this division from meeting a zero scale.
    const TextLayout& layout = Layout(text, style, box.w / glyphScale, box.h / glyphScale);
    if (layout.lines.empty()) return;
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };

    PlaceSegments(layout, style, box, glyphScale, [&](const TextSegment& seg, float x, float y) {
        // Colour is not part of the key: strings are rendered in white and tinted when copied, so
        // one texture serves every colour.
        std::string key = seg.text + '\x1f' + seg.font->Name() + '\x1f' + std::to_string(layout.pixelSize);
        Font* font = seg.font;
        int px = layout.pixelSize;
        const auto& entry = strings.Get(renderer, key, [&]() -> SDL_Surface* {
            TTF_Font* face = font->AtSize(px);
            if (!face) return nullptr;
            // Sized before it is rendered: the surface of a hostile string alone could take
            // gigabytes.
            int w = 0, h = 0;
            if (TTF_SizeUTF8(face, seg.text.c_str(), &w, &h) != 0) return nullptr;
            // Negative sizes are raised to 0 before the cast, which would turn them into huge
            // numbers, and the product is taken in size_t so it can't overflow an int. At 4 bytes
            // a pixel, 65536x64 is exactly the limit and still passes.
            if (static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4 > MAX_STRING_BYTES) {
                if (!oversizeLogged)
                    LogStream::Write(LogType::Error, "Text: a string of " + std::to_string(w) + "x" +
                                                         std::to_string(h) + " pixels is too large to draw");
                oversizeLogged = true;
                return nullptr;
            }
            return TTF_RenderUTF8_Blended(face, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
        });
        if (!entry.texture) return;
        // The rendered piece has its own face's ascent; line it up on the line's baseline.
        TTF_Font* face = font->AtSize(px);
        // A face with ascent 30 on a line with ascent 36 is moved down by 6, so fallback glyphs
        // stand on the same baseline as the rest.
        float offset = face ? static_cast<float>(layout.ascent - TTF_FontAscent(face)) : 0.0f;
        SDL_FRect dst{x, y + offset * glyphScale, entry.width * glyphScale, entry.height * glyphScale};
        // A run's own colour keeps the label's fade.
        DrawColor tint = seg.color ? seg.color->WithAlpha(color.a) : color;
        if (directCopy && turn.degrees == 0 && directCopy(entry, DrawRect{dst.x, dst.y, dst.w, dst.h}, tint))
            return;
        // These settings stay on the texture, which other labels may share, so they are set again
        // before each copy.
        SDL_SetTextureColorMod(entry.texture, channel(tint.r), channel(tint.g), channel(tint.b));
        SDL_SetTextureAlphaMod(entry.texture, channel(tint.a));
        if (turn.degrees != 0) {
            // SDL takes the centre relative to dst, so the pivot is shifted for each segment; all
            // of them then turn about one point, as a single block.
            SDL_FPoint center{turn.pivotX - dst.x, turn.pivotY - dst.y};
            SDL_RenderCopyExF(renderer, entry.texture, nullptr, &dst, turn.degrees, &center, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer, entry.texture, nullptr, &dst);
        }
    });
}

std::string TextRenderer::LinkAt(const std::string& text, const TextStyle& style, const DrawRect& box,
                                 float pointX, float pointY) {
    if (!style.richText || text.empty()) return {};
    const TextLayout& layout = Layout(text, style, box.w, box.h);
    std::string hit;
    PlaceSegments(layout, style, box, 1, [&](const TextSegment& seg, float x, float y) {
        // The walk can't be stopped from here, so once a link is found the remaining segments are
        // passed over.
        if (seg.link < 0 || !hit.empty()) return;
        // The right and bottom edges are excluded, so a point between two touching segments
        // belongs to just one. The full line height counts, not only the glyphs.
        if (pointX >= x && pointX < x + seg.width && pointY >= y && pointY < y + layout.lineHeight)
            hit = layout.links[static_cast<size_t>(seg.link)];
    });
    return hit;
}

// Only the rendered strings are told of the frame; layouts are limited inside Layout, as they are
// added.
void TextRenderer::EndFrame(uint64_t frame) {
    strings.EndFrame(frame);
}

} // namespace korvel
