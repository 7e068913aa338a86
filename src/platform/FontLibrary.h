#pragma once
// The fonts of the interface: "common" (the main face) and "gotham" (bold, for numbers and
// titles), found on the device through fontconfig, and the device's CJK fonts appended to
// the fallback lists of both.

#include "platform/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {

class FontLibrary {
public:
    static constexpr const char* COMMON = "common";
    static constexpr const char* GOTHAM = "gotham";

    FontLibrary();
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

    // A font asset from a device font file (first face of a collection). Kept by the library.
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
    Font* JapaneseFont() const { return japaneseFont; }
    Font* KoreanFont() const { return koreanFont; }
    Font* HansFont() const { return hansFont; }
    Font* HantFont() const { return hantFont; }

    // The glyph preload: the font a locale's characters load into (`common` for non-CJK
    // locales, the CJK font for "ja-JP", "kr-KR", "zh-Hans", "zh-Hant"), or null when the
    // locale needs a CJK font the device does not have.
    Font* PreloadFontFor(const std::string& localeCode) const;
    // Loads the characters into that font; false when there was no font for them.
    bool AddCharacters(const std::string& localeCode, const std::string& characters);

private:
    Font* BuildDeviceFont(const std::string& name, const std::string& path);
    std::vector<std::unique_ptr<Font>> fonts;
    Font* common = nullptr;
    Font* gotham = nullptr;
    Font* cjkFont = nullptr;
    Font* japaneseFont = nullptr;
    Font* koreanFont = nullptr;
    Font* hansFont = nullptr;
    Font* hantFont = nullptr;
    std::vector<std::string> unknownNames; // reported once each
    bool ttfStarted = false;
    FontLibrary* previous = nullptr;
};

} // namespace korvel
