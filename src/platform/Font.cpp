/*
 * Turns one font file into SDL_ttf faces opened on demand, and answers glyph, fallback and metric
 * questions from them. Drawing goes through AtSize, which keeps a bounded set of open sizes;
 * measuring goes through MeasuringAt, which borrows an open size or resizes one face of its own.
 * These paths share validState, so a file that failed to open is not tried again until
 * SetFaceIndex resets it. The faces belong to the Font, and callers only borrow them.
 */
#include "platform/Font.h"

#include "platform/LogStream.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {
// Size-independent questions are asked at this size, and ShareMetricsOf divides by it.
constexpr int GLYPH_PROBE_SIZE = 32;
}

Font::Font(std::string name, std::string path, long faceIndex)
    : name(std::move(name)), path(std::move(path)), faceIndex(faceIndex) {}

Font::~Font() {
    if (!TTF_WasInit()) return; // the library already closed every face
    for (auto& [size, face] : sizes)
        TTF_CloseFont(face);
    if (measuring) TTF_CloseFont(measuring);
}

// Pointers handed out earlier by AtSize or MeasuringAt dangle once the face changes. Fallbacks and
// shared metrics stay.
void Font::SetFaceIndex(long index) {
    if (index == faceIndex) return;
    if (TTF_WasInit())
        for (auto& [size, face] : sizes)
            TTF_CloseFont(face);
    sizes.clear();
    sizeOrder.clear();
    if (measuring && TTF_WasInit()) TTF_CloseFont(measuring);
    measuring = nullptr;
    measuringSize = 0;
    glyphKnown.clear();
    validState = 0;
    faceIndex = index;
}

std::string Font::FamilyName() {
    TTF_Font* face = AtSize(GLYPH_PROBE_SIZE);
    const char* family = face ? TTF_FontFaceFamilyName(face) : nullptr;
    return family ? family : "";
}

// A state still at 0 after the probe means the text library did not start, so a later call tries
// again.
bool Font::IsValid() {
    if (validState == 0) AtSize(GLYPH_PROBE_SIZE);
    return validState > 0;
}

// Eviction follows opening order, not use, so a returned pointer lasts only until enough other
// sizes are opened; fetch it again rather than storing it.
TTF_Font* Font::AtSize(int pixelSize) {
    if (validState < 0) return nullptr;
    // The clamped size is also the map key, so 5000 and 2048 share one face and 0 becomes 1.
    pixelSize = std::clamp(pixelSize, 1, 2048);
    if (auto it = sizes.find(pixelSize); it != sizes.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogStream::Write(LogType::Error, std::string("Fonts: text library failed: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (!face) {
        // Remembering the failure makes later calls return early, so it is logged once.
        validState = -1;
        LogStream::Write(LogType::Error,
                         "Fonts: cannot open font \"" + name + "\" from " + path + ": " + TTF_GetError());
        return nullptr;
    }
    validState = 1;
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    // sizeOrder and sizes must lose the same entry, or a later eviction would look up a size that
    // is gone. With 24 sizes open, a 25th closes the first opened.
    if (sizes.size() >= MAX_OPEN_SIZES) {
        int oldest = sizeOrder.front();
        sizeOrder.erase(sizeOrder.begin());
        TTF_CloseFont(sizes[oldest]);
        sizes.erase(oldest);
    }
    sizes[pixelSize] = face;
    sizeOrder.push_back(pixelSize);
    return face;
}

// The result may be the shared measuring face, which the next call at another size changes; finish
// measuring before asking again.
TTF_Font* Font::MeasuringAt(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    if (auto it = sizes.find(pixelSize); it != sizes.end()) return it->second;
    if (validState < 0) return nullptr;
    if (!measuring) {
        if (!AtSize(GLYPH_PROBE_SIZE)) return nullptr; // opens the library, logs a broken file
        measuring = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
        if (!measuring) return AtSize(pixelSize);
        TTF_SetFontHinting(measuring, TTF_HINTING_LIGHT);
        measuringSize = pixelSize;
    } else if (measuringSize != pixelSize) {
        // The same metrics as a face opened at that size: opening sets its size the same way.
        if (TTF_SetFontSize(measuring, pixelSize) != 0) return AtSize(pixelSize);
        measuringSize = pixelSize;
    }
    return measuring;
}

bool Font::HasGlyph(char32_t ch) {
    if (auto it = glyphKnown.find(ch); it != glyphKnown.end()) return it->second;
    TTF_Font* face = AtSize(GLYPH_PROBE_SIZE);
    bool has = face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(ch)) != 0;
    if (glyphKnown.size() >= MAX_KNOWN_GLYPHS) glyphKnown.clear();
    glyphKnown[ch] = has;
    return has;
}

void Font::AddFallback(Font* font) {
    if (!font || font == this) return;
    if (std::find(fallbacks.begin(), fallbacks.end(), font) == fallbacks.end()) fallbacks.push_back(font);
}

void Font::PreferFallback(Font* font) {
    auto it = std::find(fallbacks.begin(), fallbacks.end(), font);
    // Rotation keeps the others in order: preferring C in A, B, C gives C, A, B.
    if (it != fallbacks.end()) std::rotate(fallbacks.begin(), it, it + 1);
}

Font* Font::FontFor(char32_t ch) {
    // Spaces and controls stay with the primary face, so runs are not split by them.
    if (ch <= 0x20 || HasGlyph(ch)) return this;
    // A fallback's own fallbacks are not followed, so two fonts may list each other without
    // looping.
    for (Font* fallback : fallbacks)
        if (fallback->HasGlyph(ch)) return fallback;
    return this;
}

// SDL_ttf gives the descent as a negative number, so it is negated. An ascent of 34 and a descent
// of -9 at 32 become 1.0625 and 0.28125, which at size 64 give an ascent of 68 and a line height
// of 86.
void Font::ShareMetricsOf(Font& other) {
    TTF_Font* face = other.AtSize(GLYPH_PROBE_SIZE);
    if (!face) return;
    ascentShare = static_cast<float>(TTF_FontAscent(face)) / GLYPH_PROBE_SIZE;
    descentShare = static_cast<float>(-TTF_FontDescent(face)) / GLYPH_PROBE_SIZE;
}

int Font::Ascent(int pixelSize) {
    // Shares start at -1, so a non-negative one means ShareMetricsOf has set them and no face is
    // needed.
    if (ascentShare >= 0) return static_cast<int>(std::lround(ascentShare * pixelSize));
    TTF_Font* face = MeasuringAt(pixelSize);
    return face ? TTF_FontAscent(face) : pixelSize;
}

int Font::LineHeight(int pixelSize) {
    if (ascentShare >= 0) return static_cast<int>(std::lround((ascentShare + descentShare) * pixelSize));
    TTF_Font* face = MeasuringAt(pixelSize);
    return face ? TTF_FontLineSkip(face) : pixelSize;
}

// A missing character counts each time it occurs; blanks and controls are not counted.
int Font::AddCharacters(const std::string& utf8, int pixelSize) {
    TTF_Font* face = AtSize(pixelSize);
    int missing = 0;
    for (char32_t ch : DecodeUtf8(utf8)) {
        if (ch <= 0x20) continue;
        if (!HasGlyph(ch)) {
            ++missing;
            continue;
        }
        int minx, maxx, miny, maxy, advance;
        // Asking for the metrics loads the glyph into the face's cache.
        if (face) TTF_GlyphMetrics32(face, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance);
    }
    return missing;
}

std::u32string Font::DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits tell how many continuation bytes follow: one for 0xC3. A stray
        // continuation byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= utf8.size()) {
            out.push_back(0xFFFD); // broken byte: draw the replacement character, go on
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29
        // is 0xE9.
        char32_t ch = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            ch = (ch << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skipping one byte only keeps good characters behind a broken lead: E4 41 42 gives
            // U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(ch);
        i += extra + 1;
    }
    return out;
}

std::string Font::EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else if (ch < 0x10000) {
            // Four bits, then two groups of six: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (ch >> 18));
            out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

} // namespace korvel
