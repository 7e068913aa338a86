#include "localization/FontRules.h"

namespace korvel {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string LanguageSubtag(const std::string& code) {
    return code.substr(0, code.find_first_of("-_"));
}

std::string RegionOrScript(const std::string& code) {
    auto cut = code.find_first_of("-_");
    return cut == std::string::npos ? "" : code.substr(cut + 1);
}

} // namespace

CjkLanguage FontRules::LanguageOf(const std::string& code) {
    if (Contains(code, "ja-JP")) return CjkLanguage::Japanese;
    if (Contains(code, "kr-KR") || Contains(code, "ko-KR")) return CjkLanguage::Korean;
    if (Contains(code, "zh-Hans")) return CjkLanguage::SimplifiedChinese;
    if (Contains(code, "zh-Hant")) return CjkLanguage::TraditionalChinese;
    std::string language = LanguageSubtag(code);
    if (language == "ja") return CjkLanguage::Japanese;
    if (language == "ko") return CjkLanguage::Korean;
    if (language == "zh") {
        std::string rest = RegionOrScript(code);
        bool traditional = rest == "TW" || rest == "HK" || rest == "MO";
        return traditional ? CjkLanguage::TraditionalChinese : CjkLanguage::SimplifiedChinese;
    }
    return CjkLanguage::None;
}

PreloadFont FontRules::ChoosePreloadFont(const std::string& code, const BuiltFonts& built) {
    CjkLanguage language = LanguageOf(code);
    if (language == CjkLanguage::None) return PreloadFont::Common;
    if (built.cjk) return PreloadFont::Cjk;
    if (built.japanese && language == CjkLanguage::Japanese) return PreloadFont::Japanese;
    if (built.korean && language == CjkLanguage::Korean) return PreloadFont::Korean;
    if (built.hans && language == CjkLanguage::SimplifiedChinese) return PreloadFont::Hans;
    if (built.hant && language == CjkLanguage::TraditionalChinese) return PreloadFont::Hant;
    return PreloadFont::Skip;
}

} // namespace korvel
