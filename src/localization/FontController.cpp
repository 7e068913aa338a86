/*
 * Points the font library at the CJK language of a locale and loads that locale's preload
 * characters into the matching font. The text comes in as JSON through the constructor, and
 * PreloadTextFromFolder can produce it from glyph lists. AddCharacters selects the language first,
 * then takes the locale's entry and empties the stored text, so a later call only selects the
 * language.
 */
#include "localization/FontController.h"

#include <nlohmann/json.hpp>

#include "localization/FontRules.h"
#include "localization/GlyphList.h"
#include "platform/FontLibrary.h"
#include "platform/LocalizationTables.h"
#include "log/GameLog.h"

namespace korvel {

FontController::FontController(FontLibrary* fonts, std::string preloadCharacters)
    : fonts(fonts), preloadCharacters(std::move(preloadCharacters)) {
    // A null library is logged but allowed; the methods that use it check for null.
    if (!fonts)
        GameLog::Error(GameLog::LOC(), "Fonts:", "no font library; CJK text cannot be set up");
    else if (!fonts->CjkFont() && !fonts->JapaneseFont() && !fonts->KoreanFont() && !fonts->HansFont() &&
             !fonts->HantFont())
        GameLog::Print(GameLog::LOC(),
                       "Fonts:", "no CJK device font, CJK text draws with the interface fonts");
}

std::string FontController::PreloadTextFromFolder(const std::string& glyphFolder) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [locale, characters] : GlyphList::ReadFolder(glyphFolder))
        object[locale] = characters;
    // The dump throws on invalid UTF-8, which ReadFolder has already removed.
    return object.dump();
}

void FontController::UseLocale(const std::string& localeCode) {
    if (fonts) fonts->UseCjkLanguage(FontRules::LanguageOf(localeCode));
}

Font* FontController::AddCharacters() {
    LocalizationTables* tables = LocalizationTables::Current();
    if (!tables) {
        GameLog::Error(GameLog::LOC(), "No localization tables; no glyphs preloaded");
        preloadCharacters.clear();
        return nullptr;
    }
    return AddCharacters(tables->SelectedLocale());
}

Font* FontController::AddCharacters(const std::string& localeCode) {
    // Comes before the early returns, so the language changes even when the preload is used up.
    UseLocale(localeCode);
    if (preloadCharacters.empty()) return nullptr;
    std::string characters;
    try {
        auto object = nlohmann::json::parse(preloadCharacters);
        // The key must equal the locale code exactly: an entry for "ja" does not serve "ja-JP".
        if (object.is_object() && object.contains(localeCode) && object[localeCode].is_string())
            characters = object[localeCode].get<std::string>();
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::LOC(), "Preload characters are not JSON:", e.what());
    }
    // Used up either way: the preload runs once.
    preloadCharacters.clear();
    if (characters.empty() || !fonts) return nullptr;

    // Null when the locale writes a CJK language the device has no font for.
    Font* font = fonts->FontFor(FontRules::LanguageOf(localeCode));
    if (!font) return nullptr;
    // Missing characters are only logged; the font is still returned.
    int missing = font->AddCharacters(characters);
    if (missing > 0) GameLog::Print(GameLog::LOC(), "Preload characters missing from", font->Name(), missing);
    return font;
}

} // namespace korvel
