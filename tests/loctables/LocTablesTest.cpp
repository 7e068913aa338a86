// Checks the string tables "Korvel" in assets/loc: every table parses and holds the English
// key set with no empty text, translations keep the placeholders and link markup of the
// English text, and every key the code asks for (scanned from src/, built by the key
// builders, or named by a "locKey" in the app's JSON assets) exists in every table.
//
// Table file format: {"table": "Korvel", "locale": "<code>", "strings": {key: text, ...}}
// with the keys sorted. Texts with links use
//     <link="ID"><#RRGGBB>shown words</color></link>
// where ID is one the consent dialog acts on ("terms", "privacy", "options") and the colour
// tag is replaced by the theme's accent colour when the text is shown. Placeholders are
// "{0}", "{1}", … as the smart formatting fills them. A two-character "\n" (backslash, n)
// is turned into a line break by the few labels that ask for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "loctables/LocKeyScanner.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// File names without .json. These tables have to exist; a further table in the folder is not
// refused but goes through the same checks.
const std::vector<std::string> EXPECTED_LOCALES = {"en", "de", "es", "fr", "it",      "pt-BR",
                                                   "ru", "tr", "ja", "ko", "zh-Hans", "zh-Hant"};

// KORVEL_SOURCE_ASSETS has to be defined by the build as a path string. The tables and the scanned
// code are both found through it: src is expected beside assets, and lexically_normal removes the
// ".." without asking the disk.
fs::path AssetsFolder() {
    return fs::path(KORVEL_SOURCE_ASSETS).lexically_normal();
}
fs::path LocFolder() {
    return AssetsFolder() / "loc";
}
fs::path SourceFolder() {
    return (AssetsFolder() / ".." / "src").lexically_normal();
}

// An unreadable file gives an empty string, which then fails to parse as JSON, so the caller
// treats it as a broken file. Binary mode keeps the bytes as they are.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// One table file as read by LoadTable. When error is set, the fields after it stay empty, so tests
// that compare contents check error first and skip such a table.
struct Table {
    std::string locale; // file name without ".json"
    std::string error;  // why the file could not be read as a table; empty when it could
    std::string tableName;
    std::string declaredLocale;
    std::vector<std::string> keyOrder; // keys of "strings" as they stand in the file
    std::map<std::string, std::string> strings;
    std::vector<std::string> nonStringKeys;

    std::set<std::string> Keys() const {
        std::set<std::string> keys;
        for (const auto& [key, text] : strings)
            keys.insert(key);
        return keys;
    }
};

// JSON problems end up in error rather than leaving as exceptions, so one broken file does not
// stop the loading of the others.
Table LoadTable(const fs::path& path) {
    Table table;
    table.locale = path.stem().string();
    std::string text = ReadFile(path);
    std::vector<std::string> order;
    // The callback sees every key in file order, so duplicates (which a parsed object
    // silently merges) still show up.
    auto collect = [&order](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // At depth 1 stand the root's own members, such as "table" and "strings"; depth 2 holds
        // the keys inside them.
        if (event == nlohmann::json::parse_event_t::key && depth == 2)
            order.push_back(parsed.get<std::string>());
        return true;
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, collect);
    } catch (const nlohmann::json::exception& e) {
        table.error = std::string("does not parse: ") + e.what();
        return table;
    }
    // The order of these tests matters: the non-const operator[] would add a null member when
    // "strings" is absent, and it throws on a root such as an array.
    if (!doc.is_object() || !doc.contains("strings") || !doc["strings"].is_object()) {
        table.error = "has no \"strings\" object";
        return table;
    }
    // A missing or non-text name stays empty here and is reported by the parse test when it
    // compares the names.
    if (doc.contains("table") && doc["table"].is_string()) table.tableName = doc["table"];
    if (doc.contains("locale") && doc["locale"].is_string()) table.declaredLocale = doc["locale"];
    table.keyOrder = order;
    // items() runs through the merged object in its own sorted order, which is why the order and
    // duplicate checks use keyOrder instead.
    for (const auto& [key, value] : doc["strings"].items()) {
        if (value.is_string()) {
            table.strings[key] = value.get<std::string>();
        } else {
            table.nonStringKeys.push_back(key);
        }
    }
    return table;
}

// Shares the loaded tables among its tests: they are loaded once before the first test and freed
// after the last, and the tests only read them.
class LocTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables = new std::vector<Table>();
        std::error_code ec;
        // With ec, a missing folder gives an empty range instead of an exception; the parse test
        // then fails on the empty list.
        for (const auto& entry : fs::directory_iterator(LocFolder(), ec)) {
            if (entry.path().extension() == ".json") tables->push_back(LoadTable(entry.path()));
        }
        std::sort(tables->begin(), tables->end(),
                  [](const Table& a, const Table& b) { return a.locale < b.locale; });
    }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }

    static const Table* Find(const std::string& locale) {
        for (const auto& t : *tables)
            if (t.locale == locale) return &t;
        return nullptr;
    }
    // The throw is for tests that can say nothing without English: gtest reports it as a failure
    // of the calling test, while tests that do not call this still run.
    static const Table& English() {
        const Table* en = Find("en");
        if (!en || !en->error.empty()) throw std::runtime_error("en.json is missing or broken");
        return *en;
    }

    static std::vector<Table>* tables;
};

std::vector<Table>* LocTables::tables = nullptr;

// ---- text helpers --------------------------------------------------------------------

std::multiset<std::string> Placeholders(const std::string& text) {
    // Only numbered placeholders match, with an optional format after a colon that is compared as
    // part of the text. A multiset keeps repeats, so using {0} twice where English has it once is
    // a difference.
    static const std::regex PLACEHOLDER(R"(\{[0-9]+(:[^{}]*)?\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), PLACEHOLDER); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

bool IsBlank(const std::string& text) {
    // True for the empty string as well, since all_of over nothing is true.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The text without its tags.
std::string VisibleText(const std::string& text) {
    static const std::regex TAG("<[^<>]*>");
    return std::regex_replace(text, TAG, "");
}

struct Markup {
    std::multiset<std::string> tags; // colour values folded to "<#>": the theme replaces them
    std::vector<std::string> linkIds;
    std::string error; // first problem found; empty when the markup is well formed
};

// Reads every "<…>" of a text; only the four link-markup tags may appear, properly nested
// (no link inside a link, every opened tag closed in order).
Markup ReadMarkup(const std::string& text) {
    // The anchor ties each pattern to the bracket at which rest begins; without it a tag further
    // on would match and be counted early. Ids are lower-case letters in quotes, so a link tag
    // without the quotes is an unknown tag.
    static const std::regex LINK_OPEN(R"re(^<link="([a-z]+)">)re");
    static const std::regex COLOUR_OPEN(R"(^<#[0-9A-Fa-f]{6}>)");
    Markup markup;
    std::vector<std::string> open;
    // Where the words of the open link begin. One position is enough, because a second link cannot
    // open inside the first.
    size_t linkStart = 0;
    for (size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        std::string rest = text.substr(i);
        std::smatch m;
        if (std::regex_search(rest, m, LINK_OPEN)) {
            // The whole stack is searched, not just its top, so a link is also refused when a
            // colour tag stands between the two.
            if (std::find(open.begin(), open.end(), "link") != open.end()) {
                markup.error = "a link inside a link";
                return markup;
            }
            // The opening tag is stored with its id, so a translation that swaps terms for privacy
            // differs from the English tags.
            markup.tags.insert(m.str(0));
            markup.linkIds.push_back(m.str(1));
            open.push_back("link");
            linkStart = i + m.length(0);
        } else if (std::regex_search(rest, m, COLOUR_OPEN)) {
            markup.tags.insert("<#>");
            open.push_back("color");
        } else if (rest.rfind("</link>", 0) == 0 || rest.rfind("</color>", 0) == 0) {
            std::string name = rest[2] == 'l' ? "link" : "color";
            // A closing tag must match the top of the stack. With a link opened before a colour,
            // closing the link first finds the colour on top and is an error.
            if (open.empty() || open.back() != name) {
                markup.error = "</" + name + "> does not close the innermost open tag";
                return markup;
            }
            open.pop_back();
            // The colour tags inside the link are removed before the blank test, so a link that
            // holds just a coloured space has no words either.
            if (name == "link" && IsBlank(VisibleText(text.substr(linkStart, i - linkStart)))) {
                markup.error = "a link with no words to tap";
                return markup;
            }
            markup.tags.insert("</" + name + ">");
        } else {
            markup.error = "unknown tag at \"" + rest.substr(0, 16) + "\"";
            return markup;
        }
    }
    if (!open.empty()) markup.error = "<" + open.back() + "> is never closed";
    return markup;
}

// Comparing joined texts instead of sets gives failure messages that show both sides readably. The
// multiset is sorted, so the order of the items in a sentence does not matter and translations may
// move them.
std::string Join(const std::multiset<std::string>& items) {
    std::string out;
    for (const auto& s : items)
        out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "(none)" : out;
}

// ---- the tables ----------------------------------------------------------------------

TEST_F(LocTables, EveryLocaleOfTheGameHasATable) {
    for (const auto& locale : EXPECTED_LOCALES)
        EXPECT_NE(Find(locale), nullptr) << "missing table " << (LocFolder() / (locale + ".json")).string();
}

TEST_F(LocTables, EachTableParsesAndNamesItsTableAndLocaleWithSortedUniqueKeys) {
    // Without tables the loop below would pass without checking anything.
    ASSERT_FALSE(tables->empty()) << "no tables in " << LocFolder();
    for (const auto& t : *tables) {
        SCOPED_TRACE(t.locale + ".json");
        // ASSERT ends the whole test here, so tables after the first broken one are not looked at
        // in this run.
        ASSERT_EQ(t.error, "");
        EXPECT_EQ(t.tableName, "Korvel");
        EXPECT_EQ(t.declaredLocale, t.locale);
        for (const auto& key : t.nonStringKeys)
            ADD_FAILURE() << "value of \"" << key << "\" is not a text";
        for (size_t i = 1; i < t.keyOrder.size(); ++i) {
            // Strictly less covers both order and duplicates, as two equal neighbours fail too.
            // The comparison is by bytes, so "_" comes after digits and before lower-case letters.
            EXPECT_LT(t.keyOrder[i - 1], t.keyOrder[i])
                << (t.keyOrder[i - 1] == t.keyOrder[i] ? "duplicate key" : "keys out of order");
        }
    }
}

TEST_F(LocTables, EachTableHoldsTheEnglishKeysAndNoEmptyText) {
    const Table& en = English();
    for (const auto& t : *tables) {
        if (!t.error.empty()) continue; // reported by the parse test
        SCOPED_TRACE(t.locale + ".json");
        // Both directions are checked: this loop finds keys that English has and the table lacks,
        // the next one finds keys that English does not know. English is compared with itself as
        // well, which checks its own texts for blanks.
        for (const auto& [key, text] : en.strings)
            if (!t.strings.count(key)) ADD_FAILURE() << "missing key \"" << key << "\"";
        for (const auto& [key, text] : t.strings) {
            if (!en.strings.count(key)) ADD_FAILURE() << "key \"" << key << "\" is not in en.json";
            if (IsBlank(text)) ADD_FAILURE() << "empty text for \"" << key << "\"";
        }
    }
}

TEST_F(LocTables, TranslationsKeepThePlaceholdersAndLinkMarkupOfTheEnglishText) {
    const Table& en = English();
    for (const auto& t : *tables) {
        if (!t.error.empty()) continue;
        for (const auto& [key, text] : t.strings) {
            auto english = en.strings.find(key);
            // An extra key has no English text to compare with; the key test reports it.
            if (english == en.strings.end()) continue;
            SCOPED_TRACE(t.locale + ".json \"" + key + "\"");

            auto want = Placeholders(english->second);
            auto have = Placeholders(text);
            EXPECT_EQ(Join(have), Join(want)) << "placeholders differ";
            size_t braces =
                std::count(text.begin(), text.end(), '{') + std::count(text.begin(), text.end(), '}');
            // Each placeholder holds exactly two braces, as the pattern allows none inside. "{0}
            // {name}" has four braces but one placeholder, and 4 is not 2, so the stray pair is
            // found.
            EXPECT_EQ(braces, 2 * have.size()) << "a brace that is not part of a placeholder";

            Markup wantMarkup = ReadMarkup(english->second);
            Markup haveMarkup = ReadMarkup(text);
            EXPECT_EQ(haveMarkup.error, "");
            EXPECT_EQ(Join(haveMarkup.tags), Join(wantMarkup.tags)) << "link markup differs";

            // When the English text holds a backslash, a translation is free to have one or not;
            // otherwise none may appear.
            bool englishHasBackslash = english->second.find('\\') != std::string::npos;
            if (!englishHasBackslash) {
                EXPECT_EQ(text.find('\\'), std::string::npos) << "a backslash would show as it stands";
            }
        }
    }
}

TEST_F(LocTables, ConsentTextsCarryTheLinksTheDialogsActOn) {
    const Table& en = English();
    const std::set<std::string> handled = {"terms", "privacy", "options"};
    // The ids each text has to link to, no more and no fewer; a repeated link counts once because
    // the ids found go into a set.
    const std::map<std::string, std::set<std::string>> needed = {
        {"consent_terms_message", {"terms", "privacy", "options"}},
        {"consent_terms_options_message", {"terms", "privacy"}},
        {"consent_privacy_settings_descr", {"privacy"}},
    };
    for (const auto& [key, ids] : needed) {
        ASSERT_TRUE(en.strings.count(key)) << key;
        Markup markup = ReadMarkup(en.strings.at(key));
        std::set<std::string> found(markup.linkIds.begin(), markup.linkIds.end());
        EXPECT_EQ(found, ids) << key;
    }
    // English alone is enough here, since the comparison of opening tags holds translations to the
    // same ids.
    for (const auto& [key, text] : en.strings) {
        for (const auto& id : ReadMarkup(text).linkIds)
            EXPECT_TRUE(handled.count(id)) << key << ": no dialog acts on the link \"" << id << "\"";
    }
}

TEST_F(LocTables, TextsFilledWithADateHaveItsPlaceholder) {
    // The daily award and the cup award put the date into these entries.
    const Table& en = English();
    for (const char* key : {"win_daily_noreward", "win_daily_reward"}) {
        ASSERT_TRUE(en.strings.count(key)) << key;
        // The joined text "{0}" means exactly one placeholder; a second one would give "{0} {0}".
        EXPECT_EQ(Join(Placeholders(en.strings.at(key))), "{0}") << key;
    }
}

// ---- keys the code uses --------------------------------------------------------------

// The keys produced by the key builders: month and weekday keys, difficulty and game-type
// names, the numbered tutorial descriptions, and the navigation bar's batch lookup.
std::vector<std::string> BuiltKeys() {
    // Listed in full because the scanner sees just the start of such a key, and one match
    // satisfies a prefix: month_may alone would satisfy month_ while eleven months were missing.
    std::vector<std::string> keys;
    for (const char* m : {"january", "february", "march", "april", "may", "june", "july", "august",
                          "september", "october", "november", "december"})
        keys.push_back(std::string("month_") + m);
    for (const char* d : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        keys.push_back(std::string("day_short_") + d);
    for (const char* d : {"easy", "basic", "medium", "hard", "expert", "pro", "master", "legend"})
        keys.push_back(std::string("difficulty_") + d);
    for (const char* g : {"classic", "snake", "spiral", "daily"})
        keys.push_back(std::string("game_type_") + g);
    for (const char* g : {"classic", "snake", "spiral"})
        for (const char* part : {"1", "2"})
            keys.push_back(std::string("game_tutorial_desc_") + g + part);
    for (const char* k : {"button_home", "button_daily_challenges", "button_awards", "button_statistics"})
        keys.push_back(k);
    return keys;
}

TEST_F(LocTables, KeysBuiltByTheCodeExistInEveryTable) {
    for (const auto& t : *tables) {
        if (!t.error.empty()) continue;
        for (const auto& key : BuiltKeys())
            EXPECT_TRUE(t.strings.count(key))
                << "key \"" << key << "\" is missing from " << t.locale << ".json";
    }
}

// "locKey" members of the app's JSON assets (the cross-promotion list names its games so).
void CollectLocKeys(const nlohmann::json& node, const std::string& file, std::vector<LocKeyUse>& uses) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            // An empty locKey asks for no text. It goes to the recursion instead, which does
            // nothing for a plain value.
            if (name == "locKey" && value.is_string() && !value.get<std::string>().empty()) {
                LocKeyUse use;
                use.key = value.get<std::string>();
                use.file = file;
                // Treated like a lookup, so the exact key has to exist. The line stays 0, as the
                // parsed document gives no positions.
                use.inLookup = true;
                uses.push_back(use);
            } else {
                CollectLocKeys(value, file, uses);
            }
        }
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectLocKeys(value, file, uses);
    }
}

std::vector<LocKeyUse> AssetLocKeys() {
    std::vector<LocKeyUse> uses;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(AssetsFolder(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        // The string tables themselves are left out by the name of their folder; they are the side
        // that is checked.
        if (path.extension() != ".json" || path.parent_path().filename() == "loc") continue;
        // The last argument turns parse exceptions off, so a bad file gives a discarded value. It
        // is noted on the console and skipped rather than failing the test.
        nlohmann::json doc = nlohmann::json::parse(ReadFile(path), nullptr, false);
        if (doc.is_discarded()) {
            std::cout << "note: " << path << " does not parse; its locKey entries are not checked\n";
            continue;
        }
        CollectLocKeys(doc, fs::relative(path, AssetsFolder().parent_path()).string(), uses);
    }
    return uses;
}

TEST_F(LocTables, EveryKeyTheCodeUsesExistsInEveryTable) {
    std::vector<LocKeyUse> uses = LocKeyScanner::ScanFolder(SourceFolder());
    std::vector<LocKeyUse> assetUses = AssetLocKeys();
    uses.insert(uses.end(), assetUses.begin(), assetUses.end());
    // A missing source folder yields no uses and thus no failures; the count shows whether the
    // scan found anything.
    std::cout << "checked " << uses.size() << " key uses from " << SourceFolder().string()
              << " and the assets\n";
    for (const auto& t : *tables) {
        if (!t.error.empty()) continue;
        std::set<std::string> keys = t.Keys();
        for (const auto& use : uses) {
            EXPECT_TRUE(LocKeyScanner::IsSatisfied(use, keys))
                << (use.prefix ? "no key starting with \"" : "key \"") << use.key << "\" used at " << use.file
                << ":" << use.line << " is missing from " << t.locale << ".json";
        }
    }
}

// ---- the scanner itself ----------------------------------------------------------------

struct ScanCase {
    const char* name;
    const char* source;
    std::vector<std::string> expected; // "key" for a key, "key*" for a prefix, with ":line" when it matters
};

// Turns uses into short texts so that a whole scan compares as one list, order included: a prefix
// use of difficulty_ becomes difficulty_*.
std::vector<std::string> Describe(const std::vector<LocKeyUse>& uses, bool withLine) {
    std::vector<std::string> out;
    for (const auto& u : uses)
        out.push_back(u.key + (u.prefix ? "*" : "") + (withLine ? ":" + std::to_string(u.line) : ""));
    return out;
}

TEST(LocKeyScanner, FindsTheKeysTheCodeLooksUpAndNothingElse) {
    // Cases with an empty list guard against false reports, which would demand keys from the
    // tables that the code does not look up.
    const std::vector<ScanCase> cases = {
        {"facade calls",
         R"(Loc::Set(label, "win_title"); korvel::Loc::Get("label_time", cb);)",
         {"win_title", "label_time"}},
        {"lookup names",
         R"(GetLocStringAsync(text, "settings_title", ""); obj->SetLoc("rate_me_text");)",
         {"settings_title", "rate_me_text"}},
        {"batch lookup with a braced list",
         R"(Loc::GetFromTableAsync("Korvel", done, {"button_home", "button_awards"});)",
         {"button_home", "button_awards"}},
        {"table name and plain words are no keys", R"(GetFromTableAsync("Korvel", cb, {"Home"});)", {}},
        {"comments are skipped", "// Loc::Get(\"label_fake\")\n/* \"button_fake\" */ int x;", {}},
        {"keys inside other strings are skipped", R"(auto s = "Loc::Get(\"label_fake\") button_x"; )", {}},
        {"raw strings do not derail the scan",
         "auto s = R\"x(say \"hi\")x\"; Loc::Get(\"label_time\");",
         {"label_time"}},
        {"digit separators and char literals",
         "int n = 1'000; char q = '\"'; Loc::Get(\"label_time\");",
         {"label_time"}},
        {"store keys outside lookups are ignored",
         R"(store.GetInt("screen_timeout", 0); Play("level_complete");)",
         {}},
        {"family keys handed to dialogs",
         R"(AlertPopup::Setup("alert_no_connection", nullptr);)",
         {"alert_no_connection"}},
        {"key tables",
         R"(const char* KEYS[] = {"month_january", "day_short_monday", "pausepopup.pause"};)",
         {"month_january", "day_short_monday", "pausepopup.pause"}},
        {"dotted words outside the pause family are no keys", R"(Open("settings_store.json");)", {}},
        {"built keys are prefixes",
         R"(Loc::Get("difficulty_" + name); Loc::Get(std::string("game_type_") + t);)",
         {"difficulty_*", "game_type_*"}},
        {"a literal followed by + is a prefix",
         R"(Loc::Get("game_tutorial_desc_classic" + std::string("1"));)",
         {"game_tutorial_desc_classic*"}},
        {"a callback body is not an argument",
         R"(Loc::Get("label_time", [](const std::string& s) { store.GetInt("sound_level"); });)",
         {"label_time"}},
        {"joined literals", R"(Loc::Get("label_" "time");)", {"label_time"}},
        {"subscripts stay arguments", R"(Loc::Get(keys[0], "label_time");)", {"label_time"}},
        {"Local and Location are not lookups", R"(LocalFile("log_file"); Location("some_place");)", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(LocKeyScanner::ScanText(c.source, "case.cpp"), false), c.expected) << c.name;
    }
}

TEST(LocKeyScanner, ReportsTheLineOfEachKey) {
    auto uses = LocKeyScanner::ScanText(
        "// one\n/* two\nthree */\nLoc::Get(\n  \"label_time\");\nauto s = R\"(a\nb)\";\n"
        "Loc::Get(\"win_title\");",
        "case.cpp");
    EXPECT_EQ(Describe(uses, true), (std::vector<std::string>{"label_time:5", "win_title:8"}));
}

TEST(LocKeyScanner, ScansSourceFilesBelowAFolderAndNamesThemFromItsParent) {
    TempFolder temp;
    fs::path root = temp.Path();
    fs::create_directories(root / "src" / "ui");
    std::ofstream(root / "src" / "ui" / "Dialog.cpp") << "void f() {\n  Loc::Set(label, \"button_ok\");\n}\n";
    std::ofstream(root / "src" / "ui" / "notes.txt") << "Loc::Set(label, \"button_fake\");\n";

    auto uses = LocKeyScanner::ScanFolder(root / "src");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].key, "button_ok");
    // Compared as paths, so the separator of the platform does not matter.
    EXPECT_EQ(fs::path(uses[0].file), fs::path("src") / "ui" / "Dialog.cpp");
    EXPECT_EQ(uses[0].line, 2);
    EXPECT_TRUE(LocKeyScanner::ScanFolder(root / "missing").empty());
    fs::remove_all(root);
}

TEST(LocMarkup, AcceptsOnlyWellFormedLinks) {
    struct Case {
        const char* text;
        const char* error; // "" when the markup is well formed
    };
    // The broken cases also fix the wording of error. The unknown-tag messages quote 16 characters
    // from the opening bracket on, which is why they end in the middle of a word or tag.
    const std::vector<Case> cases = {
        {"Plain text > with a sign", ""},
        {"Read our <link=\"terms\"><#2F80ED>Terms</color></link>.", ""},
        {"<link=\"terms\"><#2F80ED>Terms</link></color>", "</link> does not close the innermost open tag"},
        {"<link=\"terms\"><#2F80ED>Terms</color>", "<link> is never closed"},
        {"<link=terms>Terms</link>", "unknown tag at \"<link=terms>Term\""},
        {"<link=\"terms\"><#2F80ED> </color></link>", "a link with no words to tap"},
        {"<link=\"a\"><link=\"b\">x</link></link>", "a link inside a link"},
        {"<#2F80E>x</color>", "unknown tag at \"<#2F80E>x</color\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadMarkup(c.text).error, c.error) << c.text;
}

TEST(LocKeyScanner, DecidesWhichKeysSatisfyAUse) {
    const std::set<std::string> keys = {"difficulty_easy", "game_tutorial_desc_classic1",
                                        "game_tutorial_desc_classic2", "label_time"};
    auto use = [](std::string key, bool prefix, bool inLookup) {
        LocKeyUse u;
        u.key = std::move(key);
        u.prefix = prefix;
        u.inLookup = inLookup;
        return u;
    };
    struct Case {
        LocKeyUse use;
        bool satisfied;
    };
    // label_tim fails although label_time begins with it, because only digits may follow a literal
    // that is no prefix; difficulty_x fails as a prefix that no key begins with.
    const std::vector<Case> cases = {
        {use("label_time", false, true), true},
        {use("label_times", false, true), false},
        {use("difficulty_", true, true), true},
        {use("difficulty_x", true, true), false},
        // a numbered base is fine in a key table, but a direct lookup of it would miss
        {use("game_tutorial_desc_classic", false, false), true},
        {use("game_tutorial_desc_classic", false, true), false},
        {use("game_tutorial_desc_snake", false, false), false},
        {use("label_tim", false, false), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocKeyScanner::IsSatisfied(c.use, keys), c.satisfied) << c.use.key;
}

} // namespace
} // namespace korvel
