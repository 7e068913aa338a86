#include "platform/FloatText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace korvel {

namespace {

// Floating-point std::to_chars/from_chars are in the library (libstdc++ 11, libc++ 14 on).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define KORVEL_LIBRARY_FLOATS 1
#else
#define KORVEL_LIBRARY_FLOATS 0
#endif

// The C library reads and writes numbers with the locale's decimal point; this text is
// always written with '.', so it is swapped for the locale's before a C call reads it.
std::string WithLocalePoint(std::string_view text) {
    const char* point = std::localeconv()->decimal_point;
    std::string out;
    for (char c : text) {
        if (c == '.' && point && *point)
            out += point;
        else
            out += c;
    }
    return out;
}

// A decimal: `digits` (no sign, no leading zero), the value digits[0].digits[1..] × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The value correctly rounded to `precision` significant digits, by the C library.
Decimal Rounded(double value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, std::fabs(value));
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p; // whatever the locale's point is
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

// The next decimal of the same number of digits up or down (across a power of ten the
// spacing changes: below 1000 the next three-digit decimal is 999, not 990).
Decimal Neighbour(Decimal d, bool up) {
    std::string& s = d.digits;
    if (up) {
        int i = static_cast<int>(s.size()) - 1;
        while (i >= 0 && s[i] == '9')
            s[i--] = '0';
        if (i >= 0) {
            ++s[i];
        } else {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        }
    } else {
        if (s[0] == '1' && s.find_first_not_of('0', 1) == std::string::npos) {
            s.assign(s.size(), '9');
            --d.exponent;
            return d;
        }
        int i = static_cast<int>(s.size()) - 1;
        while (s[i] == '0')
            s[i--] = '9';
        --s[i];
    }
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

bool ReadsBackAs(const Decimal& d, float value) {
    std::string text = Scientific(d);
    if (std::signbit(value)) text.insert(text.begin(), '-');
    return std::strtof(WithLocalePoint(text).c_str(), nullptr) == value;
}

// The shortest decimal that reads back as `value` and, of those, the nearest to it.
Decimal ShortestDecimal(float value) {
    for (int precision = 1; precision < 9; ++precision) {
        Decimal nearest = Rounded(value, precision);
        if (ReadsBackAs(nearest, value)) return nearest;
        // A rounding interval that is lopsided (at a power of two) may hold a neighbour only.
        for (bool up : {false, true}) {
            Decimal next = Neighbour(nearest, up);
            if (ReadsBackAs(next, value)) return next;
        }
    }
    return Rounded(value, 9); // nine digits always read back as the same float
}

std::string Fixed(const Decimal& d, float value) {
    const int length = static_cast<int>(d.digits.size());
    if (d.exponent >= length - 1) {
        // A whole number is written in full, as its exact value (16777216, not 16777220).
        char text[64];
        std::snprintf(text, sizeof text, "%.0f", std::fabs(static_cast<double>(value)));
        return text;
    }
    if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != lower[i]) return false;
    return true;
}

} // namespace

std::string FloatText::PortableShortest(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    Decimal d = ShortestDecimal(value);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string fixed = Fixed(d, value), scientific = Scientific(d);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::optional<double> FloatText::PortableParse(std::string_view text, FloatSyntax syntax) {
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    // Infinity and not-a-number by name, as std::from_chars reads them.
    if (EqualsNoCase(rest, "inf") || EqualsNoCase(rest, "infinity"))
        return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    if (rest.size() >= 3 && EqualsNoCase(rest.substr(0, 3), "nan")) {
        std::string_view tail = rest.substr(3);
        bool named = tail.empty();
        if (tail.size() >= 2 && tail.front() == '(' && tail.back() == ')') {
            named = true;
            for (char c : tail.substr(1, tail.size() - 2))
                if (!IsDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') named = false;
        }
        if (!named) return std::nullopt;
        return text.front() == '-' ? -std::nan("") : std::nan("");
    }
    // Digits with at most one point, at least one digit, then an exponent if allowed.
    size_t i = 0, digits = 0;
    bool nonZero = false;
    for (; i < rest.size() && IsDigit(rest[i]); ++i, ++digits)
        nonZero |= rest[i] != '0';
    if (i < rest.size() && rest[i] == '.')
        for (++i; i < rest.size() && IsDigit(rest[i]); ++i, ++digits)
            nonZero |= rest[i] != '0';
    if (digits == 0) return std::nullopt;
    if (i < rest.size() && syntax == FloatSyntax::General && (rest[i] | 0x20) == 'e') {
        size_t j = i + 1;
        if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
        size_t start = j;
        while (j < rest.size() && IsDigit(rest[j]))
            ++j;
        if (j > start) i = j;
    }
    if (i != rest.size()) return std::nullopt;
    double value = std::strtod(WithLocalePoint(text).c_str(), nullptr);
    // Too large, or too small for even the smallest subnormal: out of range.
    if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
    return value;
}

std::string FloatText::Shortest(float value) {
#if KORVEL_LIBRARY_FLOATS
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#else
    return PortableShortest(value);
#endif
}

double FloatText::ShortestAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    return Parse(Shortest(value)).value_or(value);
}

std::optional<double> FloatText::Parse(std::string_view text, FloatSyntax syntax) {
#if KORVEL_LIBRARY_FLOATS
    double value = 0;
    auto format = syntax == FloatSyntax::Fixed ? std::chars_format::fixed : std::chars_format::general;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return PortableParse(text, syntax);
#endif
}

} // namespace korvel
