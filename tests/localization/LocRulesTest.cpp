/*
 * Checks the localization rules that need no running engine: month and day keys, the mapping from
 * locale codes to CJK languages, and the glyph lists collected from texts, list folders and string
 * tables. The first GlyphList tests call the class directly and compare its result with fixed
 * texts or with the checked-in lists. The last two run the built glyphs program as a separate
 * process and read what it wrote back through GlyphList::ReadFolder, so that program must exist in
 * the binary folder. Output folders are removed before they are filled, so files from an earlier
 * run cannot count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "localization/FontController.h"
#include "localization/FontRules.h"
#include "localization/GlyphList.h"
#include "localization/Loc.h"
#include "support/TempFolder.h"
#include "themes/CapturedLog.h"

namespace korvel {
namespace {

// Both numberings start at 1 and the week starts on Monday. A number outside the range gives an
// empty result and is not wrapped, so day 8 is not Monday again.
TEST(LocKeys, MonthsAndShortDaysOnlyForTheirNumbers) {
    EXPECT_EQ(Loc::GetMonthKey(1), "month_january");
    EXPECT_EQ(Loc::GetMonthKey(5), "month_may");
    EXPECT_EQ(Loc::GetMonthKey(12), "month_december");
    for (int bad : {0, 13, -1, 100})
        EXPECT_FALSE(Loc::GetMonthKey(bad)) << bad;
    EXPECT_EQ(Loc::GetDayShortKey(1), "day_short_monday");
    EXPECT_EQ(Loc::GetDayShortKey(3), "day_short_wednesday");
    EXPECT_EQ(Loc::GetDayShortKey(7), "day_short_sunday");
    for (int bad : {0, 8, -7})
        EXPECT_FALSE(Loc::GetDayShortKey(bad)) << bad;
}

TEST(FontRules, LocaleCodesToLanguages) {
    // Hyphen and underscore count the same, and a script beats a region: zh-HK is Traditional, but
    // zh_Hans_HK is Simplified. The last two rows show that a matching prefix is not enough: "kr"
    // counts only in a form like "kr-KR", and "jam" is not "ja".
    const std::vector<std::pair<std::string, CjkLanguage>> cases = {
        {"ja-JP", CjkLanguage::Japanese},
        {"ja", CjkLanguage::Japanese},
        {"kr-KR", CjkLanguage::Korean},
        {"ko-KR", CjkLanguage::Korean},
        {"ko", CjkLanguage::Korean},
        {"zh-Hans", CjkLanguage::SimplifiedChinese},
        {"zh", CjkLanguage::SimplifiedChinese},
        {"zh-CN", CjkLanguage::SimplifiedChinese},
        {"zh-Hant", CjkLanguage::TraditionalChinese},
        {"zh-HK", CjkLanguage::TraditionalChinese},
        {"zh-TW", CjkLanguage::TraditionalChinese},
        {"zh_TW", CjkLanguage::TraditionalChinese},
        {"zh-MO", CjkLanguage::TraditionalChinese},
        {"zh_Hant", CjkLanguage::TraditionalChinese},
        {"zh-Hant-TW", CjkLanguage::TraditionalChinese},
        {"zh-SG", CjkLanguage::SimplifiedChinese},
        {"zh_Hans_HK", CjkLanguage::SimplifiedChinese},
        {"pt-BR", CjkLanguage::None},
        {"", CjkLanguage::None},
        {"tr", CjkLanguage::None},
        {"kr", CjkLanguage::None},
        {"jam", CjkLanguage::None},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(FontRules::LanguageOf(code), expected) << code;
}

TEST(GlyphList, DistinctDrawableCharactersInCodePointOrder) {
    // Both texts go into one set, and the newline, tab and space are dropped. Code point order
    // puts "A" (0x41) before "a" (0x61).
    EXPECT_EQ(GlyphList::Collect({"baba", "Ab\n\t c"}), "Aabc");
    EXPECT_EQ(GlyphList::Collect({"日本語 日本", "カ"}), "カ日本語");
    // U+3000 is the ideographic space, which is dropped like the ASCII one.
    EXPECT_EQ(GlyphList::Collect({"한국어\u3000"}), "국어한");
    int invalid = 0;
    // Invalid input is counted per byte: one for 0xff, one for the cut-off 0xc3 and three for the
    // encoded surrogate, 5 in all. The literal is split after \xff because the following "b" would
    // otherwise be read as another hex digit.
    EXPECT_EQ(GlyphList::Collect({std::string("a\xff") + "b\xc3", "\xed\xa0\x80z"}, &invalid), "abz");
    EXPECT_EQ(invalid, 5);
    // The round trip covers sequences of two, three and four bytes.
    EXPECT_EQ(GlyphList::Encode(GlyphList::Decode("é€😀")), "é€😀");
}

// The checked-in preload lists are what the glyphs tool makes from the checked-in tables,
// so no table change leaves characters out of the atlas.
TEST(GlyphList, CheckedInListsMatchTheTables) {
    std::string loc = std::string(KORVEL_SOURCE_ASSETS) + "/loc";
    if (!std::filesystem::exists(loc)) GTEST_SKIP() << "no string tables yet";
    auto lists = GlyphList::ReadFolder(std::string(KORVEL_SOURCE_ASSETS) + "/glyphs");
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(loc)) {
        if (entry.path().extension() != ".json") continue;
        ++tables;
        auto glyphs = GlyphList::FromTableFile(entry.path().string());
        ASSERT_TRUE(glyphs) << entry.path();
        // The count comes first because operator[] would add an empty list for an unknown locale.
        ASSERT_TRUE(lists.count(glyphs->locale)) << glyphs->locale << ": run the glyphs tool";
        EXPECT_EQ(lists[glyphs->locale], glyphs->characters) << glyphs->locale << ": run the glyphs tool";
    }
    // Without this, a folder holding no tables would pass.
    EXPECT_GT(tables, 0);
}

// A glyph list with bytes that are not UTF-8 keeps its good characters, is reported, and
// still makes a preload text.
TEST(GlyphList, ListWithBrokenBytesIsCleanedAndReported) {
    TempFolder temp;
    std::string dir = temp.File("korvel-broken-glyphs");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A stray byte stands in front and a lead byte without its continuation stands before the
    // newline, so both ends of the list need cleaning.
    std::ofstream(dir + "/ja.txt", std::ios::binary) << "\xff日本\xc3\n";
    std::ofstream(dir + "/de.txt", std::ios::binary) << "Täglich\n";
    CapturedLog log;
    auto lists = GlyphList::ReadFolder(dir);
    EXPECT_EQ(lists["ja"], "日本");
    EXPECT_EQ(lists["de"], "Täglich");
    EXPECT_TRUE(log.Contains("ja.txt"));
    std::string preload;
    // The preload text is JSON, and nlohmann::json by default throws when it dumps a string that
    // is not UTF-8.
    ASSERT_NO_THROW(preload = FontController::PreloadTextFromFolder(dir));
    auto object = nlohmann::json::parse(preload);
    EXPECT_EQ(object["ja"], "日本");
    std::filesystem::remove_all(dir);
}

TEST(GlyphList, UnreadableTablesAreReported) {
    CapturedLog log;
    EXPECT_FALSE(GlyphList::FromTableFile("/nonexistent.json"));
    EXPECT_FALSE(GlyphList::FromTableFile(std::string(KORVEL_SOURCE_ASSETS) +
                                          "/../tests/localization/tables/broken.json"));
    EXPECT_TRUE(log.HasError());
    auto zh = GlyphList::FromTableFile(std::string(KORVEL_SOURCE_ASSETS) +
                                       "/../tests/localization/tables/zh-Hant.json");
    ASSERT_TRUE(zh);
    EXPECT_EQ(zh->locale, "zh-Hant");
    // Only the translated strings are collected: the Latin letters of the locale name in the same
    // file do not appear.
    EXPECT_EQ(zh->characters, "頁首");
}

} // namespace
} // namespace korvel

namespace korvel {
namespace {

TEST(GlyphsTool, WritesOneListPerTableAndFailsOnBrokenOnes) {
    std::string out = std::string(KORVEL_BINARY_DIR) + "/looks/glyphs-tool-test";
    std::filesystem::remove_all(out);
    std::string fixture = std::string(KORVEL_SOURCE_ASSETS) + "/../tests/localization/tables";
    int status = std::system(
        (std::string(KORVEL_BINARY_DIR) + "/glyphs '" + fixture + "' '" + out + "' > /dev/null 2>&1")
            .c_str());
    EXPECT_NE(status, 0); // the fixture holds a broken table
    auto lists = GlyphList::ReadFolder(out);
    // One list each for en, de, nl and zh-Hant: the broken table makes the exit status non-zero
    // but does not stop the others.
    EXPECT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists["zh-Hant"], "頁首");
    EXPECT_EQ(lists["nl"], GlyphList::Collect({"Thuis", "januari"}));
}

// The locale named inside a table becomes a file name: one that is a path writes nothing.
TEST(GlyphsTool, LocaleThatIsAPathIsRefused) {
    std::string root = std::string(KORVEL_BINARY_DIR) + "/looks/glyphs-tool-paths";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/loc");
    std::ofstream(root + "/loc/en.json")
        << R"({"table": "Korvel", "locale": "en", "strings": {"a": "Home"}})";
    std::ofstream(root + "/loc/x.json")
        << R"({"table": "Korvel", "locale": "../escaped", "strings": {"a": "b"}})";
    int status = std::system(
        (std::string(KORVEL_BINARY_DIR) + "/glyphs '" + root + "/loc' '" + root + "/out' > /dev/null 2>&1")
            .c_str());
    EXPECT_NE(status, 0);
    // Joined to the output folder, "../escaped" would land here, one level above "out".
    EXPECT_FALSE(std::filesystem::exists(root + "/escaped.txt"));
    // The valid en table beside the refused one still gets its list.
    EXPECT_EQ(GlyphList::ReadFolder(root + "/out").size(), 1u);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace korvel
