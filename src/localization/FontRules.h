#pragma once
// Which device fonts make Chinese, Japanese and Korean drawable, and which font a locale's
// glyphs are preloaded into. Plain rules over file names and locale codes.

#include <functional>
#include <string>

namespace korvel {

enum class CjkLanguage { None, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

enum class PreloadFont { Skip, Common, Cjk, Japanese, Korean, Hans, Hant };

// Device font paths, empty where nothing was found. With a pan-CJK font only `cjk` is set.
struct DeviceFontChoice {
    std::string cjk, japanese, korean, hans, hant;
    bool Any() const {
        return !cjk.empty() || !japanese.empty() || !korean.empty() || !hans.empty() || !hant.empty();
    }
};

class FontRules {
public:
    // `findByFileName(stem)` answers the device path whose file name without extension is
    // exactly `stem`, or "".
    static DeviceFontChoice
    ChooseDeviceFonts(const std::function<std::string(const std::string&)>& findByFileName);

    // The CJK language a locale code writes. The codes "ja-JP", "kr-KR", "zh-Hans" and
    // "zh-Hant" are recognised as substrings; so are the correct Korean "ko-KR" and the
    // bare language codes ("ja", "ko", "zh", "zh-TW"…) our own tables use.
    static CjkLanguage LanguageOf(const std::string& localeCode);

    // The font a locale's glyphs go into, given which fonts were built.
    static PreloadFont ChoosePreloadFont(const std::string& localeCode, const DeviceFontChoice& built);
};

} // namespace korvel
