#include "platform/LineBreakRule.h"

#include <algorithm>

namespace korvel {

namespace {

bool IsIn(char32_t ch, std::u32string_view set) {
    return set.find(ch) != std::u32string_view::npos;
}

bool IsBlank(char32_t ch) {
    return ch == ' ' || ch == '\t' || ch == 0x3000;
}

} // namespace

bool LineBreakRule::NoLineStart(char32_t ch) {
    // Closing brackets and quotes, stops and commas, the middle dot, the long vowel mark,
    // iteration marks, small kana (both scripts), and the full-width stop and question marks.
    static constexpr std::u32string_view SET =
        U")]}»）］｝〕〉》」』】〙〗〟’”｠"
        U"、。，．,.・：；:;！？!?‼⁇⁈⁉"
        U"ー―‐゠–〜～ヽヾゝゞ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"ｧｨｩｪｫｯｬｭｮｰ％%‰℃°";
    return IsIn(ch, SET);
}

bool LineBreakRule::NoLineEnd(char32_t ch) {
    static constexpr std::u32string_view SET = U"([{«（［｛〔〈《「『【〘〖〝‘“｟＄$￥¥＃#";
    return IsIn(ch, SET);
}

LineBreakRule::Units LineBreakRule::Join(const std::u32string& text, Units units) {
    if (units.size() < 2) return units;
    Units joined;
    joined.reserve(units.size());
    for (const auto& unit : units) {
        if (!joined.empty()) {
            auto& last = joined.back();
            // The last mark of the unit before, its trailing spaces left out.
            size_t end = last.second;
            while (end > last.first && IsBlank(text[end - 1]))
                --end;
            bool openBefore = end > last.first && NoLineEnd(text[end - 1]) && end == last.second;
            bool closeNow = unit.second > unit.first && NoLineStart(text[unit.first]);
            if (openBefore || closeNow) {
                last.second = unit.second;
                continue;
            }
        }
        joined.push_back(unit);
    }
    return joined;
}

} // namespace korvel
