#pragma once
// Where a line of Japanese or Chinese may not break: no line starts with a closing mark
// (、。，．・ー, small kana, closing brackets, ！？ and the like) and none ends with an opening
// bracket. The layout cuts a paragraph into units it may break between; Join glues a unit
// that may not start a line to the one before it, and one that ends with an opening bracket
// to the one after it.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace korvel {

struct LineBreakRule {
    using Units = std::vector<std::pair<size_t, size_t>>; // [begin, end) ranges of a text

    // May not stand first on a line.
    static bool NoLineStart(char32_t ch);
    // May not stand last on a line.
    static bool NoLineEnd(char32_t ch);
    // The units with every forbidden break between two of them removed.
    static Units Join(const std::u32string& text, Units units);
};

} // namespace korvel
