#pragma once
// Which CJK writing system a locale code writes: the one rule over locale codes behind the
// fonts. The font library turns the answer into a font (and the face of a pan-CJK font).

#include <string>

#include "platform/FontLibrary.h"

namespace korvel {

class FontRules {
public:
    // The codes "ja-JP", "kr-KR", "zh-Hans" and "zh-Hant" are recognised as substrings; so
    // are the correct Korean "ko-KR" and the bare codes our own tables and devices use
    // ("ja", "ko", "zh", "zh-TW", "zh-HK"…). Chinese without a script is Simplified unless
    // its region writes Traditional (Taiwan, Hong Kong, Macao).
    static CjkLanguage LanguageOf(const std::string& localeCode);
};

} // namespace korvel
