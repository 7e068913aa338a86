#pragma once
// The fonts of the interface: "common" (the main face) and "gotham" (bold, for numbers and
// titles), found on the device through fontconfig, and the device's CJK fonts appended to
// the fallback lists of both.

#include "platform/CurrentInstance.h"
#include "platform/Font.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class TextRenderer;

// The writing systems the interface fonts lack, each with its own forms of the shared
// Han characters. Which one a locale writes is the localization layer's rule.
enum class CjkLanguage { None, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

class FontLibrary {
public:
    static constexpr const char* COMMON = "common";
    static constexpr const char* GOTHAM = "gotham";

    // An unlisted library never becomes Current() (one kept for measuring text alone).
    explicit FontLibrary(bool listed = true);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library of the running renderer (the newest one alive), or null.
    static FontLibrary* Current();

    // Finds Noto Sans regular and bold for the two interface fonts and sets up the CJK
    // device fonts. A missing face is logged and replaced by any sans face of the device.
    void LoadInterfaceFonts();

    // The device-font rules: "NotoSansCJK-Regular" as one pan-CJK font, else the
    // language-specific faces. Each found font shares `common`'s baseline metrics and is
    // appended to the fallbacks of `common` and `gotham`.
    void SetUpDeviceFonts(const std::vector<std::string>& devicePaths);

    // A font asset from a device font file (a face of a collection, the first by default).
    // Kept by the library.
    Font* Add(const std::string& name, const std::string& path, long faceIndex = 0);
    // The named font: a library name ("common", "gotham", "cjkFont"), or a device font by
    // file name without extension ("NotoSans-Bold"), built on first use with the device CJK
    // fallbacks. An unknown name (or empty) gives `common`, logged once. Null only when no
    // font exists at all.
    Font* Get(const std::string& name);
    // Like Get, without the `common` default: null for an unknown name.
    Font* Resolve(const std::string& name);
    Font* Find(const std::string& name) const;

    Font* Common() const { return common; }
    Font* Gotham() const { return gotham; }
    Font* CjkFont() const { return cjkFont; }
    // The bold cut beside `cjkFont` (null when the device has none): what bold text falls back to.
    Font* CjkBoldFont() const { return cjkBoldFont; }
    Font* JapaneseFont() const { return japaneseFont; }
    Font* KoreanFont() const { return koreanFont; }
    Font* HansFont() const { return hansFont; }
    Font* HantFont() const { return hantFont; }

    // The font a language's characters go into (and preload into): `common` for None, else
    // the pan-CJK font, else that language's own device font; null when the device has none.
    Font* FontFor(CjkLanguage language) const;

    // Makes `language` the one CJK text draws in: the pan-CJK font is opened at the face
    // made for it (found by family name, "Noto Sans CJK KR", among the faces fontconfig
    // says cover it), and a language's own font moves to the front of the fallbacks.
    // None leaves things as they are. Drawn texts are laid out again afterwards.
    void UseCjkLanguage(CjkLanguage language);
    // Layouts for measuring labels without drawing them, over this library's fonts.
    TextRenderer& Measurer();

    // Bumped whenever a font changes its face, so cached layouts and strings are dropped.
    uint64_t Generation() const { return generation; }

    // The face of a font collection that writes `language`: a face whose family ends in
    // the language's tag (" JP", " KR", " SC", " TC") and is not a monospaced cut, among
    // those fontconfig says cover the language; else the first proportional face covering
    // it; else the first face.
    static long CjkFaceIndex(const std::string& path, CjkLanguage language);

private:
    Font* BuildDeviceFont(const std::string& name, const std::string& path, CjkLanguage language);
    void SetUpCjkBold(const std::string& path);
    // Opens `face` of the font's collection; a face that does not open keeps the old one.
    bool SwitchFace(Font& font, long face);
    std::vector<std::unique_ptr<Font>> fonts;
    std::unique_ptr<TextRenderer> measurer;
    Font* common = nullptr;
    Font* gotham = nullptr;
    Font* cjkFont = nullptr;
    Font* cjkBoldFont = nullptr; // bold cut of the pan-CJK collection, first fallback of `gotham`
    Font* japaneseFont = nullptr;
    Font* koreanFont = nullptr;
    Font* hansFont = nullptr;
    Font* hantFont = nullptr;
    std::vector<std::string> unknownNames; // reported once each
    uint64_t generation = 0;
    bool ttfStarted = false;
    std::optional<CurrentInstance<FontLibrary>> registration;
};

} // namespace korvel
