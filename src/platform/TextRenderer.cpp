#include "platform/TextRenderer.h"

#include "platform/Font.h"
#include "platform/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

constexpr size_t MAX_LAYOUTS = 4000;

bool IsCjk(char32_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF) ||
           (ch >= 0x20000 && ch <= 0x2FFFF);
}

bool IsSpace(char32_t ch) {
    return ch == ' ' || ch == '\t' || ch == 0x3000;
}

// The units a line may break between: a word with its trailing spaces, or one CJK character.
std::vector<std::u32string> Tokens(const std::u32string& paragraph) {
    std::vector<std::u32string> tokens;
    std::u32string current;
    auto flush = [&] {
        if (!current.empty()) tokens.push_back(std::move(current));
        current.clear();
    };
    for (size_t i = 0; i < paragraph.size(); ++i) {
        char32_t ch = paragraph[i];
        bool trailingSpaceMode = !current.empty() && IsSpace(current.back());
        if (IsSpace(ch)) {
            current += ch;
        } else if (IsCjk(ch)) {
            flush();
            current += ch;
            // Keep the spaces after it with it; the next character starts a new token.
            while (i + 1 < paragraph.size() && IsSpace(paragraph[i + 1]))
                current += paragraph[++i];
            flush();
        } else {
            if (trailingSpaceMode) flush();
            current += ch;
        }
    }
    flush();
    return tokens;
}

std::string LayoutKey(const std::string& text, const TextStyle& style, float w, float h) {
    std::string fallbacks;
    for (const auto& name : style.fallbacks)
        fallbacks += name + ',';
    return text + '\x1f' + style.font + '\x1f' + fallbacks + '\x1f' +
           std::to_string(std::lround(style.size * 10)) + ':' + std::to_string(static_cast<int>(style.wrap)) +
           std::to_string(static_cast<int>(style.bestFit)) + ':' +
           std::to_string(std::lround(style.minSize)) + ':' +
           std::to_string(std::lround(style.lineSpacing * 100)) + ':' + std::to_string(std::lround(w)) + 'x' +
           std::to_string(std::lround(h));
}

} // namespace

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts(fonts) {}

int TextRenderer::Measure(Font& font, const std::string& utf8, int pixelSize) {
    TTF_Font* face = font.AtSize(pixelSize);
    int w = 0, h = 0;
    if (!face || utf8.empty() || TTF_SizeUTF8(face, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

Font* TextRenderer::FontChain::For(char32_t ch) const {
    if (ch <= 0x20 || primary->HasGlyph(ch)) return primary;
    for (Font* fallback : labelFallbacks)
        if (fallback->HasGlyph(ch)) return fallback;
    return primary->FontFor(ch);
}

TextLayout TextRenderer::LayoutAt(const std::u32string& text, const FontChain& chain, int px, float wrapWidth,
                                  float spacing) {
    Font& primary = *chain.primary;
    TextLayout layout;
    layout.pixelSize = px;
    layout.lineHeight = std::max(1, static_cast<int>(std::lround(primary.LineHeight(px) * spacing)));
    layout.ascent = primary.Ascent(px);

    auto finishLine = [&](TextLine& line) {
        // Trailing spaces take no room when the line is aligned.
        while (!line.segments.empty()) {
            auto& last = line.segments.back();
            size_t end = last.text.find_last_not_of(" \t");
            if (end == std::string::npos) {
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
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        TextLine line;
        for (const auto& token : Tokens(paragraph)) {
            // Split the token into runs of one font each.
            std::vector<TextSegment> pieces;
            for (char32_t ch : token) {
                Font* font = chain.For(ch);
                if (pieces.empty() || pieces.back().font != font) pieces.push_back({font, {}, 0});
                pieces.back().text += Font::EncodeUtf8(std::u32string(1, ch));
            }
            int tokenWidth = 0;
            for (auto& piece : pieces)
                tokenWidth += piece.width = Measure(*piece.font, piece.text, px);
            int lineWidth = 0;
            for (auto& seg : line.segments)
                lineWidth += seg.width;
            if (wrapWidth > 0 && !line.segments.empty() && lineWidth + tokenWidth > wrapWidth) {
                // Measured without the spaces that will be trimmed from the line end.
                std::u32string trimmed = token;
                while (!trimmed.empty() && IsSpace(trimmed.back()))
                    trimmed.pop_back();
                int visible = tokenWidth;
                if (trimmed.size() != token.size())
                    visible = Measure(*pieces.back().font, Font::EncodeUtf8(trimmed), px);
                if (lineWidth + visible > wrapWidth) finishLine(line);
            }
            for (auto& piece : pieces) {
                if (!line.segments.empty() && line.segments.back().font == piece.font) {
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

const TextLayout& TextRenderer::Layout(const std::string& text, const TextStyle& style, float boxWidth,
                                       float boxHeight) {
    if (fonts.Generation() != fontGeneration) {
        // A font changed its face: widths and rendered strings of the old one are stale.
        fontGeneration = fonts.Generation();
        layouts.clear();
        strings.Clear();
    }
    std::string key = LayoutKey(text, style, boxWidth, boxHeight);
    if (auto it = layouts.find(key); it != layouts.end()) return it->second;
    if (layouts.size() >= MAX_LAYOUTS) layouts.clear();

    static TextLayout empty;
    FontChain chain{fonts.Get(style.font), {}};
    if (!chain.primary) return empty;
    for (const auto& name : style.fallbacks)
        if (Font* fallback = fonts.Resolve(name)) chain.labelFallbacks.push_back(fallback);
    std::u32string decoded = Font::DecodeUtf8(text);
    float wrapWidth = style.wrap ? boxWidth : 0;
    int size = std::max(1, static_cast<int>(std::lround(style.size)));
    TextLayout layout = LayoutAt(decoded, chain, size, wrapWidth, style.lineSpacing);
    auto fits = [&](const TextLayout& l) {
        return l.width <= boxWidth + 0.5f && l.height <= boxHeight + 0.5f;
    };
    if (style.bestFit && !fits(layout)) {
        // Largest size that fits, searched between the minimum and the asked size.
        int low = std::max(1, static_cast<int>(std::lround(style.minSize)));
        int high = size - 1;
        TextLayout best = LayoutAt(decoded, chain, low, wrapWidth, style.lineSpacing);
        while (low < high) {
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
    return layouts.emplace(key, std::move(layout)).first->second;
}

void TextRenderer::Draw(SDL_Renderer* renderer, const std::string& text, const TextStyle& style,
                        const DrawRect& box, float glyphScale, const DrawTurn& turn, const DrawColor& color) {
    if (text.empty() || color.a <= 0 || glyphScale <= 0) return;
    const TextLayout& layout = Layout(text, style, box.w / glyphScale, box.h / glyphScale);
    if (layout.lines.empty()) return;
    float lineHeight = layout.lineHeight * glyphScale;
    float total = lineHeight * layout.lines.size();
    float y = box.y;
    if (style.alignV == TextAlignV::Middle) y += (box.h - total) / 2;
    if (style.alignV == TextAlignV::Bottom) y += box.h - total;
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };

    for (const auto& line : layout.lines) {
        float x = box.x;
        float lineWidth = line.width * glyphScale;
        if (style.alignH == TextAlignH::Center) x += (box.w - lineWidth) / 2;
        if (style.alignH == TextAlignH::Right) x += box.w - lineWidth;
        for (const auto& seg : line.segments) {
            std::string key =
                seg.text + '\x1f' + seg.font->Name() + '\x1f' + std::to_string(layout.pixelSize);
            Font* font = seg.font;
            int px = layout.pixelSize;
            const auto& entry = strings.Get(renderer, key, [&]() -> SDL_Surface* {
                TTF_Font* face = font->AtSize(px);
                if (!face) return nullptr;
                return TTF_RenderUTF8_Blended(face, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
            });
            if (entry.texture) {
                // The rendered piece has its own face's ascent; line it up on the line's baseline.
                TTF_Font* face = font->AtSize(px);
                float offset = face ? static_cast<float>(layout.ascent - TTF_FontAscent(face)) : 0.0f;
                SDL_FRect dst{x, y + offset * glyphScale, entry.width * glyphScale,
                              entry.height * glyphScale};
                SDL_SetTextureColorMod(entry.texture, channel(color.r), channel(color.g), channel(color.b));
                SDL_SetTextureAlphaMod(entry.texture, channel(color.a));
                if (turn.degrees != 0) {
                    SDL_FPoint center{turn.pivotX - dst.x, turn.pivotY - dst.y};
                    SDL_RenderCopyExF(renderer, entry.texture, nullptr, &dst, turn.degrees, &center,
                                      SDL_FLIP_NONE);
                } else {
                    SDL_RenderCopyF(renderer, entry.texture, nullptr, &dst);
                }
            }
            x += seg.width * glyphScale;
        }
        y += lineHeight;
    }
}

void TextRenderer::EndFrame(uint64_t frame) {
    strings.EndFrame(frame);
}

} // namespace korvel
