#pragma once
// Floating-point numbers to and from text, the same on every standard library and in every
// locale: the shortest decimal that reads back as the same number (what a save writes), and
// a strict read of the whole text. Where the standard library has floating-point
// std::to_chars/from_chars they do the work; elsewhere (libc++ before 14) a portable path
// gives the same text and the same values.

#include <optional>
#include <string>
#include <string_view>

namespace korvel {

enum class FloatSyntax {
    General, // "12.5", "-3", "1e-07"
    Fixed,   // no exponent: "12.5", "-3"
};

struct FloatText {
    // The shortest text that reads back as exactly `value`, as std::to_chars writes it
    // without a format: fixed or scientific, whichever is shorter (fixed on a tie);
    // "inf", "-inf", "nan" for those.
    static std::string Shortest(float value);
    // The nearest double to a float's shortest text: 0.1f becomes 0.1, not 0.10000000149….
    static double ShortestAsDouble(float value);
    // The whole of `text` as a double ('.' as the decimal point whatever the locale; no
    // leading '+' or blanks, as std::from_chars); none when it is no number or out of range.
    static std::optional<double> Parse(std::string_view text, FloatSyntax syntax = FloatSyntax::General);

    // The portable path, always compiled so that it is tested where the library path exists.
    static std::string PortableShortest(float value);
    static std::optional<double> PortableParse(std::string_view text, FloatSyntax syntax);
};

} // namespace korvel
