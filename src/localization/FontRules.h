#pragma once
// Which font a locale's glyphs are preloaded into. A plain rule over locale codes; the
// device fonts themselves are found and chained as fallbacks by the font library.

#include <string>

namespace korvel {

enum class CjkLanguage { None, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

enum class PreloadFont { Skip, Common, Cjk, Japanese, Korean, Hans, Hant };

// Which device fonts were built. With a pan-CJK font only `cjk` is set.
struct BuiltFonts {
    bool cjk = false, japanese = false, korean = false, hans = false, hant = false;
};

class FontRules {
public:
    // The CJK language a locale code writes. The codes "ja-JP", "kr-KR", "zh-Hans" and
    // "zh-Hant" are recognised as substrings; so are the correct Korean "ko-KR" and the
    // bare language codes ("ja", "ko", "zh", "zh-TW"…) our own tables use.
    static CjkLanguage LanguageOf(const std::string& localeCode);

    // The font a locale's glyphs go into, given which fonts were built.
    static PreloadFont ChoosePreloadFont(const std::string& localeCode, const BuiltFonts& built);
};

} // namespace korvel
