/*
 * Checks how theme text becomes colours and theme lists, and what is left when the text is bad.
 * The parser drops a broken part, keeps the rest and logs an error; an unusable document gives an
 * empty list, which the file loader replaces with one compiled-in theme. Tests that look at the
 * log create a CapturedLog before the call under test, since it sees only messages sent while it
 * exists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "support/TempFolder.h"
#include "themes/CapturedLog.h"
#include "themes/ThemeData.h"

namespace korvel {
namespace {

TEST(ThemeColorText, ReadsBothAuthoredForms) {
    // Eight digits carry alpha last, 0x80 being 128 of 255; six digits mean full alpha.
    EXPECT_EQ(ParseThemeColor("#FF000080"), (ThemeColor{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(ParseThemeColor("#00ff00"), (ThemeColor{0, 1, 0, 1}));
    // In turn: nothing, no digits, no hash sign, four digits, letters outside hex, nine digits, a
    // space that makes up the six characters.
    for (const char* bad : {"", "#", "FF0000", "#FF00", "#GG0000", "#FF0000800", "#FF00 0"})
        EXPECT_FALSE(ParseThemeColor(bad)) << bad;
    EXPECT_EQ(ThemeColorHex(*ParseThemeColor("#12AB3C")), "#12AB3CFF");
}

TEST(ThemeDataParse, BrokenDocumentsGiveNoThemesAndSayWhy) {
    // The last two are valid JSON of the wrong shape: a list at the top, and a number where the
    // theme list belongs.
    for (const char* text : {"", "{", "[]", "{\"themes\": 3}"}) {
        CapturedLog log;
        EXPECT_TRUE(ThemeData::ParseList(text).empty()) << text;
        EXPECT_TRUE(log.HasError()) << text;
    }
}

// A shipped themes file that is missing, empty, broken or holds no theme: the game still
// draws with the first theme's colours, compiled in, and says so.
TEST(ThemeDataLoad, AnUnusableFileGivesTheBuiltInTheme) {
    TempFolder temp;
    const std::string path = temp.File("themes.json");
    // Null writes no file, and it comes first because the later rounds leave one at the same path.
    // The cast lets the list's type be deduced as const char*.
    for (const char* text : {static_cast<const char*>(nullptr), "", "{", "{\"themes\": []}", "{\"themes\": [3]}"}) {
        SCOPED_TRACE(text ? text : "missing");
        if (text) FileSystem::WriteText(path, text);
        CapturedLog log;
        auto themes = ThemeData::LoadFile(path);
        ASSERT_EQ(themes.size(), 1u);
        EXPECT_EQ(themes[0].themeName, "Daylight");
        const ThemeColors* base = themes[0].Find("base");
        ASSERT_TRUE(base);
        EXPECT_EQ(base->Find("title").a, 1.0f); // labels are visible
        EXPECT_TRUE(log.Contains("using the built-in theme"));
    }
}

// The compiled-in copy is the shipped file's first theme, group for group and key for key.
TEST(ThemeDataLoad, TheBuiltInThemeIsTheShippedFirstTheme) {
    auto shipped = nlohmann::json::parse(*FileSystem::ReadText(std::string(KORVEL_SOURCE_ASSETS) + "/themes.json"));
    auto builtIn = nlohmann::json::parse(ThemeData::BuiltInText());
    ASSERT_EQ(builtIn["themes"].size(), 1u);
    // Parsed values are compared, so layout and key order in the two texts do not matter.
    EXPECT_EQ(builtIn["themes"][0], shipped["themes"][0]);
    CapturedLog log;
    EXPECT_EQ(ThemeData::BuiltIn().size(), 1u);
    EXPECT_FALSE(log.HasError());
}

TEST(ThemeDataParse, MalformedEntriesAreSkippedAndTheThemeKept) {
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
        // Each case gets its own log, so an error from one cannot satisfy the check for the next.
        CapturedLog log;
        auto themes = ThemeData::ParseList(text);
        ASSERT_EQ(themes.size(), 1u) << text;
        EXPECT_EQ(themes[0].themeName, "T");
        EXPECT_TRUE(log.HasError()) << text;
    }
}

TEST(ThemeDataParse, BadColorReadsAsTransparentBlackAndKeepsTheRest) {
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
    EXPECT_EQ(base->Find("title"), ThemeColor::Clear());
    EXPECT_EQ(base->Find("descr"), *ParseThemeColor("#102030")); // first match wins
    // An unknown plain key gives the clear colour, whereas an unknown group or entry gives null
    // and an unknown state an empty value, so callers have to check those three.
    EXPECT_EQ(base->Find("missing"), ThemeColor::Clear());
    EXPECT_EQ(themes[0].Find("game"), nullptr);
    const ThemeSet* buttons = themes[0].FindSet("buttons");
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->Find("primary"), nullptr);
    EXPECT_EQ(buttons->Find("secondary"), nullptr);
    EXPECT_FALSE(buttons->Find("primary")->Find("pressed"));
}

} // namespace
} // namespace korvel
