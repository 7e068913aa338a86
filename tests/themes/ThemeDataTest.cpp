/*
 * Feeds theme JSON, mostly broken, to the parser and checks how far each fault spreads. A document
 * unusable as a whole gives an empty list, a malformed entry costs only that entry, and an
 * unreadable colour becomes transparent black while its neighbours stay. The faulty documents must
 * also leave an error in the log, which a CapturedLog created before the parse picks up.
 */
#include <gtest/gtest.h>

#include "themes/CapturedLog.h"
#include "themes/ThemeData.h"

namespace korvel {
namespace {

TEST(ThemeColorText, ReadsBothAuthoredForms) {
    // Eight digits carry alpha last, so 80 is 128 / 255, about 0.5. Six digits mean full alpha.
    EXPECT_EQ(ParseThemeColor("#FF000080"), (ThemeColor{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(ParseThemeColor("#00ff00"), (ThemeColor{0, 1, 0, 1}));
    // Covers a missing hash, too few and too many digits, a letter outside hex, and a space in an
    // otherwise full-length text.
    for (const char* bad : {"", "#", "FF0000", "#FF00", "#GG0000", "#FF0000800", "#FF00 0"})
        EXPECT_FALSE(ParseThemeColor(bad)) << bad;
    // Writing uses the eight-digit form even if the text read had six, so the alpha FF appears.
    EXPECT_EQ(ThemeColorHex(*ParseThemeColor("#12AB3C")), "#12AB3CFF");
}

TEST(ThemeDataParse, BrokenDocumentsGiveNoThemesAndSayWhy) {
    for (const char* text : {"", "{", "[]", "{\"themes\": 3}"}) {
        // A new log for each text, so an error from an earlier one cannot satisfy the check.
        CapturedLog log;
        EXPECT_TRUE(ThemeData::ParseList(text).empty()) << text;
        EXPECT_TRUE(log.HasError()) << text;
    }
    CapturedLog log;
    EXPECT_TRUE(ThemeData::LoadFile("/nonexistent/themes.json").empty());
    EXPECT_TRUE(log.HasError());
}

TEST(ThemeDataParse, MalformedEntriesAreSkippedAndTheThemeKept) {
    // The faults sit at different depths: a number where an object belongs, an id that is not
    // text, a missing id, and an object or a string where an array belongs. In the fourth case the
    // stray 4 is dropped and "T" remains.
    const char* cases[] = {
        R"({"themes": [{"themeName": "T", "themeColors": [5, {"themeId": "base", "colorSet": []}]}]})",
        R"({"themes": [{"themeName": "T", "themeColors": [{"themeId": "base", "colorSet": [3, {"id": 1}]}]}]})",
        R"({"themes": [{"themeName": "T", "themeSet": [{"themeId": "buttons", "colorSet": [{"color": [7]}]}]}]})",
        R"({"themes": [{"themeName": "T"}, 4]})",
        R"({"themes": [{"themeName": "T", "themeColors": {"themeId": "base", "colorSet": []}}]})",
        R"({"themes": [{"themeName": "T", "themeColors": [{"themeId": "base", "colorSet": "#FFFFFF"}]}]})",
        R"({"themes": [{"themeName": "T", "themeSet": [{"themeId": "buttons", "colorSet": [{"id": "primary", "color": "#FFFFFF"}]}]}]})",
    };
    for (const char* text : cases) {
        CapturedLog log;
        auto themes = ThemeData::ParseList(text);
        ASSERT_EQ(themes.size(), 1u) << text;
        EXPECT_EQ(themes[0].themeName, "T");
        EXPECT_TRUE(log.HasError()) << text;
    }
}

TEST(ThemeDataParse, BadColorReadsAsTransparentBlackAndKeepsTheRest) {
    // The document has one bad colour, "red", and a duplicate "descr", so both rules are checked
    // beside valid values.
    CapturedLog log;
    auto themes = ThemeData::ParseList(R"({"themes": [{"themeName": "T",
        "themeColors": [{"themeId": "base", "colorSet": [
            {"id": "title", "color": "red"}, {"id": "descr", "color": "#102030"},
            {"id": "descr", "color": "#FFFFFF"}]}],
        "themeSet": [{"themeId": "buttons", "colorSet": [{"id": "primary", "color": [
            {"id": "normal", "color": "#FFFFFF"}]}]}]}]})");
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_TRUE(log.HasError());
    const ThemeColors* base = themes[0].Find("base");
    ASSERT_NE(base, nullptr);
    // A key with an unreadable colour and a key that is absent read the same through Find; the log
    // tells them apart.
    EXPECT_EQ(base->Find("title"), ThemeColor::Clear());
    EXPECT_EQ(base->Find("descr"), *ParseThemeColor("#102030")); // first match wins
    EXPECT_EQ(base->Find("missing"), ThemeColor::Clear());
    EXPECT_EQ(themes[0].Find("game"), nullptr);
    const ThemeSet* buttons = themes[0].FindSet("buttons");
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->Find("primary"), nullptr);
    EXPECT_EQ(buttons->Find("secondary"), nullptr);
    // A missing entry is a null pointer, but a missing state inside an existing entry is an empty
    // result.
    EXPECT_FALSE(buttons->Find("primary")->Find("pressed"));
}

} // namespace
} // namespace korvel
