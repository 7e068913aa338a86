#pragma once
// Makes Chinese, Japanese and Korean drawable and preloads the glyphs the selected language
// needs. The font library (the renderer's) finds the device fonts and chains them behind
// the two interface fonts; this controller tells it which CJK language the locale writes,
// so that font (and that face of a pan-CJK font) draws and takes the preload.

#include <string>

namespace korvel {

class Font;
class FontLibrary;

class FontController {
public:
    // preloadCharacters: a JSON object, locale code → characters to preload for it.
    explicit FontController(FontLibrary* fonts, std::string preloadCharacters = {});

    // The preload text made from the glyph lists in assets/glyphs/.
    static std::string PreloadTextFromFolder(const std::string& glyphFolder);

    // Makes the fonts draw CJK text in the forms of the locale's language (a Korean or
    // Chinese locale gets its own face of a pan-CJK font, not the Japanese one).
    void UseLocale(const std::string& localeCode);

    // Uses the locale (above), then loads its characters into its font, once; the text is
    // cleared when used up or unusable. Returns the font that took them, or null.
    Font* AddCharacters(const std::string& localeCode);
    // The same for the locale the tables facility has selected (start-up, once texts are ready).
    Font* AddCharacters();

    const std::string& PreloadCharacters() const { return preloadCharacters; }

private:
    FontLibrary* fonts;
    std::string preloadCharacters;
};

} // namespace korvel
