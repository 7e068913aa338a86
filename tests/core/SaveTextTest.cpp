/*
 * Feeds texts to SaveText::Parse and ParseObject and checks which become a value and which are
 * refused with a message. Accepted values are written back with dump() and compared as text, so
 * key order and the spelling of numbers count too. Too much nesting or too many bytes refuse the
 * whole text, while a number too large for a double only turns its own field into null.
 * ParseObject also demands an object at the top level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SaveText.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// `depth` nested arrays around a 1.
std::string Nested(int depth) {
    return Repeat("[", size_t(depth)) + "1" + Repeat("]", size_t(depth));
}

TEST(SaveTextTest, ReadsDocumentsAndRefusesTextThatCouldExhaustTheReader) {
    struct Case {
        const char* name;
        std::string text;
        std::string dump; // the parsed value written back; "" = refused
        std::string error = {};
    };
    // A 1 and 4999 sevens is about 1.8e4999, far beyond the largest double, about 1.8e308.
    const std::string digits5000 = "1" + std::string(4999, '7');
    // The NUL case passes its length, 7, because a string built from the bare literal would end at
    // the NUL, after five characters. The 8 MB case exceeds MAX_BYTES by its two brackets and two
    // quotes. 0.0000000000000001e324 is 1e-16 * 1e324 = 1e308, which fits a double although its
    // exponent alone looks too large.
    const Case cases[] = {
        {"plain object", R"({"a":1,"b":[true,null,"x"]})", R"({"a":1,"b":[true,null,"x"]})"},
        {"byte-order mark dropped", "\xEF\xBB\xBF{\"a\":1}", R"({"a":1})"},
        {"64 levels are a document", Nested(64), Nested(64)},
        {"65 levels are not", Nested(65), "", "nested deeper than 64"},
        {"100000 open brackets", Repeat("[", 100000), "", "nested deeper than 64"},
        {"100000 nested objects", Repeat("{\"a\":", 100000) + "1" + Repeat("}", 100000), "",
         "nested deeper than 64"},
        {"brackets inside strings are text", "{\"a\":\"" + Repeat("[{", 50000) + "\\\"]\"}",
         "{\"a\":\"" + Repeat("[{", 50000) + "\\\"]\"}"},
        {"1e400 costs only its field", R"({"a":1e400,"b":2,"c":-1E+400})", R"({"a":null,"b":2,"c":null})"},
        {"a 5000-digit integer costs only its field",
         "{\"a\":" + digits5000 + ",\"b\":[-" + digits5000 + "]}", R"({"a":null,"b":[null]})"},
        {"the largest double stays", R"([1.7976931348623157e308,0.0000000000000001e324])",
         R"([1.7976931348623157e+308,1e+308])"},
        {"just past the largest double is null", R"([1.7976931348623159e308])", R"([null])"},
        {"tiny numbers read as zero", R"([1e-400])", R"([0.0])"},
        {"repeated key keeps its first place and its last value", R"({"a":1,"b":2,"a":3})",
         R"({"a":3,"b":2})"},
        {"larger than 8 MB", "[\"" + std::string(SaveText::MAX_BYTES, 'x') + "\"]", "", "larger than 8 MB"},
        {"not JSON", "{\"a\":", "", "parse error"},
        {"NUL byte", std::string("{\"a\":\0}", 7), "", "parse error"},
        {"invalid UTF-8 in a string", "{\"a\":\"\xff\"}", "", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto value = SaveText::Parse(c.text, &error);
        // A refusal is matched by a part of its message, so the parser may add details such as a
        // position around the expected words.
        if (c.dump.empty()) {
            EXPECT_FALSE(value.has_value());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_TRUE(value.has_value()) << error;
            EXPECT_EQ(value->dump(), c.dump);
        }
    }
}

TEST(SaveTextTest, OnlyAnObjectIsADocument) {
    std::string error;
    EXPECT_FALSE(SaveText::ParseObject("[1]", &error));
    EXPECT_EQ(error, "not a JSON object");
    // The error argument can be left out, and spaces around the object do not count against it.
    EXPECT_TRUE(SaveText::ParseObject(" {} "));
}

TEST(SaveTextTest, AHugeObjectKeepsEveryKeyInOrder) {
    std::string text = "{";
    for (int i = 0; i < 100000; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
    // k5 arrives a second time as member 100001: the size must stay 100000 and the value change
    // from "5" to "again".
    text += ",\"k5\":\"again\"}";
    auto value = SaveText::ParseObject(text);
    ASSERT_TRUE(value);
    ASSERT_EQ(value->size(), 100000u);
    auto it = value->begin();
    EXPECT_EQ(it.key(), "k0");
    EXPECT_EQ((*value)["k5"], "again");
    EXPECT_EQ((*value)["k99999"], "99999");
}

} // namespace
