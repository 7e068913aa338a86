/*
 * Checks how LocalizationTables loads a folder of string tables, picks one for a device language
 * and answers key lookups. The static helpers are tested with literal input. The other tests build
 * a facility on a folder and, apart from the test of Current, call Initialize with a device
 * language before they read the selected locale, the texts or the captured log. The folder is the
 * shared fixture, a temporary one with deliberately odd tables, or a path that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "localization/GlyphList.h"
#include "localization/LocFixture.h"
#include "platform/LocalizationTables.h"
#include "support/TempFolder.h"
#include "themes/CapturedLog.h"

namespace korvel {
namespace {

TEST(LocaleMatch, DeviceLanguagesFindTheirTable) {
    const std::vector<std::string> available = {"de", "en", "ja-JP", "ko-KR", "pt-BR", "zh-Hans", "zh-Hant"};
    // Device names may carry underscores, encodings, modifiers and odd case, none of which may
    // disturb the match. A region without a table takes another one of its language, so pt_PT
    // finds pt-BR. Chinese goes by script: TW and HK lead to zh-Hant, CN and plain zh to zh-Hans.
    // An empty result means that no table fits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"de_DE.UTF-8", "de"}, {"de-AT", "de"},
        {"EN", "en"},          {"ja", "ja-JP"},
        {"ja_JP", "ja-JP"},    {"ko_KR.UTF-8", "ko-KR"},
        {"pt_PT", "pt-BR"},    {"zh_TW", "zh-Hant"},
        {"zh_HK", "zh-Hant"},  {"zh-Hant-TW", "zh-Hant"},
        {"zh_CN", "zh-Hans"},  {"zh", "zh-Hans"},
        {"nl_NL.UTF-8", ""},   {"C", ""},
        {"POSIX", ""},         {"", ""},
        {"en_US@euro", "en"},
    };
    for (const auto& [device, expected] : cases)
        EXPECT_EQ(LocalizationTables::MatchLocale(available, device), expected) << device;
    // Traditional Chinese never falls back to the simplified table, nor the other way round.
    EXPECT_EQ(LocalizationTables::MatchLocale({"en", "zh-Hans"}, "zh_TW"), "");
    EXPECT_EQ(LocalizationTables::MatchLocale({"en", "zh-Hant"}, "zh_CN"), "");
}

TEST(LocalizationFormat, FillsNumberedPlaceholders) {
    using T = LocalizationTables;
    EXPECT_EQ(T::Format("You solved {0}!", {"May 3"}), "You solved May 3!");
    EXPECT_EQ(T::Format("{1} / {0} / {1}", {"a", "b"}), "b / a / b");
    // An index beyond the arguments stays as written: with one argument, {2} has nothing to fill
    // it.
    EXPECT_EQ(T::Format("{0} and {2}", {"a"}), "a and {2}");
    EXPECT_EQ(T::Format("{name} {} {", {"a"}), "{name} {} {");
    EXPECT_EQ(T::Format("no placeholders", {}), "no placeholders");
}

TEST(LocalizationTablesFacility, StartsFromTheDeviceLanguageAndSkipsBrokenTables) {
    CapturedLog log;
    LocalizationTables facility(LocFixture::Folder());
    EXPECT_FALSE(facility.IsInitialized());
    facility.Initialize("de_DE.UTF-8");
    EXPECT_TRUE(facility.IsInitialized());
    EXPECT_EQ(facility.SelectedLocale(), "de");
    EXPECT_EQ(facility.AvailableLocales(), (std::vector<std::string>{"de", "en", "nl", "zh-Hant"}));
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_EQ(LocalizationTables::Current(), &facility);
}

TEST(LocalizationTablesFacility, UnknownDeviceLanguageStartsInEnglish) {
    LocalizationTables facility(LocFixture::Folder());
    facility.Initialize("sv_SE.UTF-8");
    EXPECT_EQ(facility.SelectedLocale(), "en");
}

TEST(LocalizationTablesFacility, LooksUpWithEnglishFallbackAndPlaceholders) {
    LocalizationTables facility(LocFixture::Folder());
    facility.Initialize("de");
    // Capturing starts after Initialize, so reports about the fixture's broken table do not count
    // in the HasError checks below.
    CapturedLog log;
    EXPECT_EQ(facility.GetString("Korvel", "button_home"), "Start");
    EXPECT_EQ(facility.GetString("Korvel", "only_english"), "Only in English");
    EXPECT_EQ(facility.GetString("Korvel", "daily_award_descr", {"3. Mai"}),
              "Du hast die Aufgabe vom 3. Mai gelöst!");
    // Falling back to English is normal and logs no error; one is expected after the unknown key
    // and the unknown table.
    EXPECT_FALSE(log.HasError());
    EXPECT_EQ(facility.GetString("Korvel", "no_such_key"), LocalizationTables::MissingText("no_such_key"));
    EXPECT_EQ(facility.GetString("Other", "button_home"), LocalizationTables::MissingText("button_home"));
    EXPECT_TRUE(log.HasError());

    // The table handed out gives the same texts as GetString, the English fallback included.
    auto table = facility.GetTable("Korvel");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->strings.at("button_home"), "Start");
    EXPECT_EQ(table->strings.at("only_english"), "Only in English");
    EXPECT_FALSE(facility.GetTable("Other"));
}

TEST(LocalizationTablesFacility, SelectingALocaleNotifiesOncePerChange) {
    CapturedLog log;
    LocalizationTables facility(LocFixture::Folder());
    facility.Initialize("en");
    std::vector<std::string> changes;
    auto token =
        facility.onSelectedLocaleChanged.Subscribe([&](const std::string& l) { changes.push_back(l); });
    EXPECT_TRUE(facility.SelectLocale("nl"));
    // Selecting the current locale again succeeds but must not notify, which is why changes holds
    // a single nl at the end.
    EXPECT_TRUE(facility.SelectLocale("nl"));
    EXPECT_FALSE(facility.SelectLocale("sv"));
    EXPECT_TRUE(log.HasError());
    EXPECT_EQ(facility.SelectedLocale(), "nl");
    EXPECT_EQ(facility.GetString("Korvel", "button_ok"), "OK"); // nl lacks it: English
    facility.onSelectedLocaleChanged.Unsubscribe(token);
    // This change comes after Unsubscribe, so de must not appear in changes.
    facility.SelectLocale("de");
    EXPECT_EQ(changes, (std::vector<std::string>{"nl"}));
}

// A file whose "strings" is not an object of texts is no table: its locale is not offered.
TEST(LocalizationTablesFacility, TablesWithoutAStringsObjectAreSkipped) {
    TempFolder temp;
    std::string dir = temp.File("korvel-strings-shapes");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"en", R"({"table": "Korvel", "locale": "en", "strings": {"button_home": "Home"}})"},
        {"de", R"({"table": "Korvel", "locale": "de", "strings": ["Start"]})"},
        {"fr", R"({"table": "Korvel", "locale": "fr", "strings": "Accueil"})"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before Initialize reads them.
    for (const auto& [locale, text] : files)
        std::ofstream(dir + "/" + locale + ".json") << text;
    CapturedLog log;
    LocalizationTables facility(dir);
    // German is asked for although its file is refused, so the selection has to fall back to
    // English.
    facility.Initialize("de");
    EXPECT_EQ(facility.AvailableLocales(), (std::vector<std::string>{"en"}));
    EXPECT_EQ(facility.SelectedLocale(), "en");
    EXPECT_TRUE(log.Contains("de.json"));
    EXPECT_TRUE(log.Contains("fr.json"));
    for (const char* locale : {"de", "fr"})
        EXPECT_FALSE(GlyphList::FromTableFile(dir + "/" + locale + ".json")) << locale;
    std::filesystem::remove_all(dir);
}

TEST(LocalizationTablesFacility, MissingFolderIsLoggedAndAnswersKeys) {
    CapturedLog log;
    LocalizationTables facility("/nonexistent/loc");
    facility.Initialize("de");
    EXPECT_TRUE(facility.IsInitialized());
    EXPECT_TRUE(log.HasError());
    EXPECT_EQ(facility.SelectedLocale(), "en");
    // With no table at all, a lookup still returns something to show: the key itself.
    EXPECT_EQ(facility.GetString("Korvel", "button_ok"), "button_ok");
}

} // namespace
} // namespace korvel

namespace korvel {
namespace {

TEST(LocalizationTablesFacility, CurrentIsTheNewestLiveOneWhateverTheOrderOfDestruction) {
    auto first = std::make_unique<LocalizationTables>(LocFixture::Folder());
    auto second = std::make_unique<LocalizationTables>(LocFixture::Folder());
    EXPECT_EQ(LocalizationTables::Current(), second.get());
    auto* secondPointer = second.get();
    // The older facility goes first, and its destruction must not clear Current, which belongs to
    // the newer one. Only when that one is gone too is null expected.
    first.reset();
    EXPECT_EQ(LocalizationTables::Current(), secondPointer);
    second.reset();
    EXPECT_EQ(LocalizationTables::Current(), nullptr);
}

} // namespace
} // namespace korvel
