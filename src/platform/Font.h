#pragma once
// A font asset: one font file (a face of it), opened at the pixel sizes in use, with a
// fallback list for the characters it lacks (CJK text falls back to the device's CJK font).

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace korvel {

class Font {
public:
    Font(std::string name, std::string path, long faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    long FaceIndex() const { return faceIndex; }
    // Reopens the font at another face of its collection (a .ttc holds several); every open
    // size and known glyph is dropped.
    void SetFaceIndex(long index);
    // The family name the open face gives itself ("Noto Sans CJK KR"); empty when it does not open.
    std::string FamilyName();
    // Whether the file opens as a font at all (checked once, a failure is logged).
    bool IsValid();

    // The face at a pixel size, opened on first use and kept (the oldest size is closed
    // when too many are open). Null when the file does not open.
    TTF_Font* AtSize(int pixelSize);
    // A face set to the pixel size for measuring (widths, ascent, line height): an open size
    // when there is one, else one face of its own moved from size to size, so a layout that
    // tries sizes (a best fit) opens no face per size it tries. Null when the file does not open.
    TTF_Font* MeasuringAt(int pixelSize);

    bool HasGlyph(char32_t ch);
    void AddFallback(Font* font);
    // Moves a fallback to the front of the list (the selected language's font goes first).
    void PreferFallback(Font* font);
    // The font that draws `ch`: this one, else the first fallback that has it, else this one.
    Font* FontFor(char32_t ch);

    // Takes the ascent and descent of another face (as shares of the size), so text that
    // mixes this font with that one keeps one baseline.
    void ShareMetricsOf(Font& other);
    int Ascent(int pixelSize);
    int LineHeight(int pixelSize);

    // Loads the glyphs of `utf8` at `pixelSize` ahead of use; returns how many of its
    // characters this font lacks.
    int AddCharacters(const std::string& utf8, int pixelSize = 48);

    static std::u32string DecodeUtf8(const std::string& utf8);
    static std::string EncodeUtf8(const std::u32string& text);

private:
    static constexpr size_t MAX_OPEN_SIZES = 24;
    // The answers kept for "has this glyph": past this many (a text walking through Unicode)
    // they are forgotten and asked again.
    static constexpr size_t MAX_KNOWN_GLYPHS = 65536;
    std::string name;
    std::string path;
    long faceIndex;
    int validState = 0; // 0 unknown, 1 valid, -1 broken
    std::map<int, TTF_Font*> sizes;
    TTF_Font* measuring = nullptr;
    int measuringSize = 0;
    std::vector<int> sizeOrder; // oldest first
    std::unordered_map<char32_t, bool> glyphKnown;
    std::vector<Font*> fallbacks;
    float ascentShare = -1, descentShare = -1;
};

} // namespace korvel
