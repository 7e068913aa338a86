// The one rule every reader of an integer from JSON follows: the save, the settings file, the app
// and remote configuration, the dialog database.

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/JsonInteger.h"

namespace korvel {
namespace {

struct IntegerCase {
    const char* json; // the value as JSON text
    std::optional<int> asInt;
    std::optional<int64_t> asLong;
};

const IntegerCase CASES[] = {
    {"12", 12, 12},
    {"-3", -3, -3},
    {"0", 0, 0},
    // A number with nothing after the point is a whole number, however it was written.
    {"12.0", 12, 12},
    {"-0.0", 0, 0},
    {"1e3", 1000, 1000},
    // A fraction is no integer: neither rounded (2) nor cut (1).
    {"1.5", std::nullopt, std::nullopt},
    {"2.5", std::nullopt, std::nullopt},
    {"-0.5", std::nullopt, std::nullopt},
    {"7.2", std::nullopt, std::nullopt},
    // Decimal text, as counters are saved and remote values may come.
    {R"("12")", 12, 12},
    {R"("-3")", -3, -3},
    {R"("+7")", 7, 7},
    {R"("007")", 7, 7},
    {R"("1.5")", std::nullopt, std::nullopt},
    {R"("12.0")", std::nullopt, std::nullopt},
    {R"(" 1")", std::nullopt, std::nullopt},
    {R"("1 ")", std::nullopt, std::nullopt},
    {R"("")", std::nullopt, std::nullopt},
    {R"("+")", std::nullopt, std::nullopt},
    {R"("+-1")", std::nullopt, std::nullopt},
    {R"("0x10")", std::nullopt, std::nullopt},
    {R"("one")", std::nullopt, std::nullopt},
    // Other kinds of value are no numbers.
    {"true", std::nullopt, std::nullopt},
    {"false", std::nullopt, std::nullopt},
    {"null", std::nullopt, std::nullopt},
    {"[1]", std::nullopt, std::nullopt},
    {R"({"v":1})", std::nullopt, std::nullopt},
    // The edges of each range, and past them: refused, never clamped or wrapped.
    {"2147483647", 2147483647, 2147483647},
    {"-2147483648", INT32_MIN, -2147483648LL},
    {"2147483648", std::nullopt, 2147483648LL},
    {"-2147483649", std::nullopt, -2147483649LL},
    {"4294967297", std::nullopt, 4294967297LL},
    {R"("2147483648")", std::nullopt, 2147483648LL},
    {"2147483647.0", 2147483647, 2147483647},
    {"2147483648.0", std::nullopt, 2147483648LL},
    {"9223372036854775807", std::nullopt, INT64_MAX},
    {"-9223372036854775808", std::nullopt, INT64_MIN},
    {"9223372036854775808", std::nullopt, std::nullopt},
    {"18446744073709551615", std::nullopt, std::nullopt},
    {R"("9223372036854775808")", std::nullopt, std::nullopt},
    {"9.3e18", std::nullopt, std::nullopt},
    {"-9.3e18", std::nullopt, std::nullopt},
    {"1e300", std::nullopt, std::nullopt},
};

TEST(JsonInteger, OneRuleForEveryReader) {
    for (const IntegerCase& c : CASES) {
        SCOPED_TRACE(c.json);
        nlohmann::json value = nlohmann::json::parse(c.json);
        EXPECT_EQ(JsonInteger::Read<int>(value), c.asInt);
        EXPECT_EQ(JsonInteger::Read<int64_t>(value), c.asLong);
        // The save document keeps its members in order; the rule is the same.
        EXPECT_EQ(JsonInteger::Read<int>(nlohmann::ordered_json::parse(c.json)), c.asInt);
    }
}

} // namespace
} // namespace korvel
