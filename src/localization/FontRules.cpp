/*
 * Maps a locale code to the CJK language it writes. LanguageOf first looks for fixed,
 * case-sensitive substrings, then splits the code into lower-case subtags and judges by the first
 * one. For Chinese, the later subtags choose between Traditional and Simplified.
 */
#include "localization/FontRules.h"

#include <cctype>
#include <vector>

namespace korvel {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// "zh_Hant_TW" → {"zh", "hant", "tw"}
std::vector<std::string> LowerSubtags(const std::string& code) {
    // Starting with one empty part means subtags[0] exists even for an empty code, which then maps
    // to None.
    std::vector<std::string> parts(1);
    for (char ch : code) {
        if (ch == '-' || ch == '_')
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return parts;
}

bool WritesTraditional(const std::vector<std::string>& subtags) {
    // The first deciding subtag wins: "zh_Hans_HK" stops at "hans" and is Simplified, "zh_HK" is
    // Traditional, and "zh_CN" matches nothing and is Simplified.
    for (size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "hans") return false;
        if (subtags[i] == "hant" || subtags[i] == "tw" || subtags[i] == "hk" || subtags[i] == "mo")
            return true;
    }
    return false;
}

} // namespace

CjkLanguage FontRules::LanguageOf(const std::string& code) {
    if (Contains(code, "ja-JP")) return CjkLanguage::Japanese;
    if (Contains(code, "kr-KR") || Contains(code, "ko-KR")) return CjkLanguage::Korean;
    if (Contains(code, "zh-Hans")) return CjkLanguage::SimplifiedChinese;
    if (Contains(code, "zh-Hant")) return CjkLanguage::TraditionalChinese;
    auto subtags = LowerSubtags(code);
    if (subtags[0] == "ja") return CjkLanguage::Japanese;
    if (subtags[0] == "ko") return CjkLanguage::Korean;
    if (subtags[0] == "zh")
        return WritesTraditional(subtags) ? CjkLanguage::TraditionalChinese : CjkLanguage::SimplifiedChinese;
    return CjkLanguage::None;
}

} // namespace korvel
