// Floats to and from text: the portable path must write and read exactly what the standard
// library's std::to_chars / std::from_chars do, since saves written by one build are read
// by another.

#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace korvel {
namespace {

// With no format argument, to_chars writes the fewest digits that read back to the same float. It
// adds no closing zero, so the string must end at the returned ptr.
std::string LibraryShortest(float value) {
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// from_chars stops at the first character it cannot use and still reports success: "1.2.3" gives
// 1.2 with ".3" left over. Comparing end with the end of the text turns such a partial read into
// nullopt, the same answer as an error.
std::optional<double> LibraryParse(std::string_view text, std::chars_format format) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// memcpy is the defined way to view the bits as a float; reading through a cast pointer is not.
// 0x4B800001, for example, is one step above 2^24: 16777218.
float FromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Values where shortest printing goes wrong: powers of two (a lopsided rounding interval),
// powers of ten and their neighbours, whole numbers past 2^24, the extremes, subnormals.
const float TRICKY[] = {
    0.1f, 0.2f, 0.3f, 1.0f / 3, 2.0f / 3, 1.5f, 12.5f, 100.0f, 1000000.0f, 1e7f, 1e10f, 1e-7f, 1.5e-7f,
    123456792.0f, 16777216.0f, 16777218.0f, 33554432.0f, 8388608.0f, 0.5f, 0.25f, 1024.0f, 65536.0f,
    4294967296.0f, 9.999999e-4f, 1e-3f, 1e-4f, 999999.94f, 9999999.0f, 99999.99f, 3.4028235e38f,
    std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 1.17549421e-38f, 7.038531e-26f,
    9.403954e-38f, 6.7108864e7f, 2.5f, 59.999996f, 0.016666668f, 86400.0f, 4.7e-44f, 1.0f, -1.0f, -0.1f,
    -123.456f, 0.0f, -0.0f, std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f), std::nextafter(10.0f, 0.0f),
    std::nextafter(100.0f, 200.0f), FromBits(0x4B800001), FromBits(0x3F7FFFFF), FromBits(0x7F7FFFFE)};

TEST(FloatText, ThePortableShortestTextIsTheLibrarysOnTrickyValues) {
    for (float value : TRICKY) {
        SCOPED_TRACE(LibraryShortest(value));
        EXPECT_EQ(FloatText::PortableShortest(value), LibraryShortest(value));
        EXPECT_EQ(FloatText::Shortest(value), LibraryShortest(value));
    }
    // These stay out of TRICKY because the ShortestAsDouble test also walks that table, comparing
    // results byte by byte.
    const float special[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float value : special)
        EXPECT_EQ(FloatText::PortableShortest(value), LibraryShortest(value));
}

TEST(FloatText, ThePortableShortestTextIsTheLibrarysAcrossRandomFloatsAndReadsBack) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int i = 0; i < 100000; ++i) {
        // Random bits rather than random values spread the floats over all exponents, subnormals
        // included. About 1 pattern in 256 is an infinity or NaN and is passed over, since NaN
        // would fail the equality check below.
        float value = FromBits(random());
        if (!std::isfinite(value)) continue;
        std::string text = FloatText::PortableShortest(value);
        ASSERT_EQ(text, LibraryShortest(value)) << "bits " << std::hex << i;
        std::optional<double> read = FloatText::PortableParse(text, FloatSyntax::General);
        ASSERT_TRUE(read) << text;
        // The text is read as a double and then narrowed: 0.1f gives "0.1", the double 0.1, and
        // 0.1f again.
        ASSERT_EQ(static_cast<float>(*read), value) << text;
    }
}

// The save's play time: the nearest double to the float's shortest text, as the save has
// always written it (to_chars of the float, read back as a double).
TEST(FloatText, ShortestAsDoubleIsTheSavesValue) {
    for (float value : TRICKY) {
        std::string text = LibraryShortest(value);
        SCOPED_TRACE(text);
        // Dereferenced unchecked: TRICKY holds finite floats only, and the library reads back its
        // own text for them.
        double expected = *LibraryParse(text, std::chars_format::general);
        double got = FloatText::ShortestAsDouble(value);
        // Comparing bytes tells -0.0 from 0.0, which == would call equal.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " vs " << expected;
    }
    // A plain widening would give about 0.10000000149; going through the text "0.1" gives the
    // double nearest to 0.1.
    EXPECT_EQ(FloatText::ShortestAsDouble(0.1f), 0.1);
}

TEST(FloatText, ParsingReadsTheWholeTextAsTheLibraryDoes) {
    struct Case {
        const char* text;
        FloatSyntax syntax;
    } cases[] = {
        {"12.4", FloatSyntax::Fixed},     {"12.4", FloatSyntax::General},    {"-3", FloatSyntax::Fixed},
        {".5", FloatSyntax::General},     {"5.", FloatSyntax::General},      {"1e+5", FloatSyntax::General},
        {"1E5", FloatSyntax::General},    {"1e5", FloatSyntax::Fixed},       {"1e", FloatSyntax::General},
        {"1e-", FloatSyntax::General},    {"+1", FloatSyntax::General},      {" 1", FloatSyntax::General},
        {"1 ", FloatSyntax::General},     {"0x10", FloatSyntax::General},    {"", FloatSyntax::General},
        {"-", FloatSyntax::General},      {".", FloatSyntax::General},       {"1.2.3", FloatSyntax::General},
        {"1,5", FloatSyntax::General},    {"inf", FloatSyntax::General},     {"-Infinity", FloatSyntax::General},
        {"infx", FloatSyntax::General},   {"1e400", FloatSyntax::General},   {"-1e400", FloatSyntax::General},
        {"1e-400", FloatSyntax::General}, {"1e-310", FloatSyntax::General},  {"0e-400", FloatSyntax::General},
        {"-0", FloatSyntax::General},     {"0.000", FloatSyntax::Fixed},     {"007.50", FloatSyntax::Fixed},
        {"2.2250738585072014e-308", FloatSyntax::General},                   {"1.7976931348623157e308", FloatSyntax::General},
        {"0.1000000000000000055511151231257827", FloatSyntax::General},      {"12345678901234567890", FloatSyntax::Fixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto format = c.syntax == FloatSyntax::Fixed ? std::chars_format::fixed : std::chars_format::general;
        // The table holds no answers; the library supplies them, so a new case needs only a text
        // and a syntax. "1e5" shows why the syntax matters: General reads 100000, while Fixed
        // stops at the "e" and the leftover makes it nullopt.
        std::optional<double> expected = LibraryParse(c.text, format);
        for (auto got : {FloatText::PortableParse(c.text, c.syntax), FloatText::Parse(c.text, c.syntax)}) {
            ASSERT_EQ(got.has_value(), expected.has_value());
            if (expected) EXPECT_EQ(std::memcmp(&*got, &*expected, sizeof(double)), 0) << *got;
        }
    }
    // Not-a-number reads as one, whatever its payload text.
    for (const char* text : {"nan", "-NaN", "nan(abc)", "nan()"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(LibraryParse(text, std::chars_format::general));
        auto got = FloatText::PortableParse(text, FloatSyntax::General);
        ASSERT_TRUE(got);
        // NaN equals nothing, itself included, and its payload bits may differ, so only its kind
        // is checked.
        EXPECT_TRUE(std::isnan(*got));
    }
    // In each of these the library reads "nan" and stops, because what follows is no complete
    // payload; the leftover characters make it a refusal.
    for (const char* text : {"nan(", "nan(a b)", "nanx"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LibraryParse(text, std::chars_format::general));
        EXPECT_FALSE(FloatText::PortableParse(text, FloatSyntax::General));
    }
}

// A locale with a decimal comma changes what the C library reads and writes; the text here
// keeps its point.
TEST(FloatText, TheLocalesDecimalCommaChangesNothing) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text that previous points to.
    std::string saved = previous ? previous : "C";
    bool comma = false;
    // Locale names differ between systems. setlocale returns null for one that is not installed,
    // and the decimal point is checked as well, so the name alone is not relied on.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            comma = true;
            break;
        }
    if (!comma) {
        // The search may have switched to a locale without a comma, and GTEST_SKIP leaves the
        // function, so the old locale is put back first.
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    // These checks are EXPECT, not ASSERT: a failed ASSERT would return before the locale is
    // restored and leave the comma to later tests in the process.
    EXPECT_EQ(FloatText::PortableShortest(12.5f), "12.5");
    EXPECT_EQ(FloatText::PortableShortest(1.5e-7f), "1.5e-07");
    EXPECT_EQ(FloatText::PortableParse("12.5", FloatSyntax::Fixed), 12.5);
    EXPECT_FALSE(FloatText::PortableParse("12,5", FloatSyntax::Fixed));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
} // namespace korvel
