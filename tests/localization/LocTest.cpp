// Loc lookups through the tables facility on a running engine: answers come on a later
// frame, into labels that still exist or into callbacks.

#include <gtest/gtest.h>

#include "localization/Loc.h"
#include "localization/LocFixture.h"
#include "localization/LocalizationController.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "support/LocaleEnvironment.h"
#include "themes/CapturedLog.h"
#include "themes/LooksEngine.h"

namespace korvel {
namespace {

// Gives each test a running engine with the fixture tables started in German and "Korvel" as the
// main table, so calls that name no table still find their strings. Requests are queued by the Loc
// calls and answered inside app.Step().
class LocLookups : public ::testing::Test {
protected:
    void SetUp() override {
        tables.Initialize("de");
        Loc::MAIN_TABLE = "Korvel";
    }
    // MAIN_TABLE is static, so a value left here would carry over into later tests of the same
    // process.
    void TearDown() override { Loc::MAIN_TABLE.clear(); }
    // The "authored" text marks a label that no answer has reached yet; tests compare against it
    // to show that nothing was written.
    Text& Label(const std::string& name) {
        Node& node = app.Get().Root().AddChild(name);
        Text& text = node.Add<Text>();
        text.text = "authored";
        return text;
    }
    LooksEngine app;
    // Declared after app, so the tables are built on an existing engine and destroyed before it.
    LocalizationTables tables{LocFixture::Folder()};
};

TEST_F(LocLookups, LabelIsFilledOnALaterFrameNotAtOnce) {
    Text& label = Label("title");
    Loc::GetLocStringAsync(&label, "button_home");
    // The call itself must not write to the label, even though the tables are already started.
    EXPECT_EQ(label.text, "authored");
    app.Step();
    EXPECT_EQ(label.text, "Start");
}

TEST_F(LocLookups, DestroyedLabelDropsItsAnswer) {
    Text& kept = Label("kept");
    Text& gone = Label("gone");
    // The doomed label asks first, so dropping its answer must not stop the one queued behind it.
    Loc::GetLocStringAsync(&gone, "button_home");
    Loc::GetLocStringAsync(&kept, "button_home");
    gone.GetNode().Destroy();
    app.Step(3); // the destroyed node is freed at the end of the first frame; no answer touches it
    EXPECT_EQ(kept.text, "Start");

    // The label alone removed from a node that lives on: its answer must not reach it.
    Text& removed = Label("removed");
    // The node is taken now because the reference to the label dangles once Remove has run.
    Node& holder = removed.GetNode();
    Loc::GetLocStringAsync(&removed, "button_home");
    ASSERT_TRUE(holder.Remove<Text>());
    app.Step();
    EXPECT_EQ(holder.Get<Text>(), nullptr);
}

TEST_F(LocLookups, CallbacksGetFallbackAndPlaceholders) {
    std::vector<std::string> answers;
    // The German table lacks this key, so the English text is the answer. The callbacks write to a
    // local by reference, so the frame that answers them must run before the test returns.
    Loc::GetLocStringAsync("only_english", [&](const std::string& t) { answers.push_back(t); });
    Loc::GetLocStringAsync("daily_award_descr", "", [&](const std::string& t) { answers.push_back(t); },
                           {"3. Mai"});
    Loc::GetLocStringAsync("button_home", "Korvel", nullptr); // no callback: nothing to call
    EXPECT_TRUE(answers.empty());
    app.Step();
    // Answers arrive in the order of the requests, with the placeholder value "3. Mai" set into
    // the German sentence.
    EXPECT_EQ(answers,
              (std::vector<std::string>{"Only in English", "Du hast die Aufgabe vom 3. Mai gelöst!"}));
}

TEST_F(LocLookups, TableValuesComeInTheOrderOfTheKeys) {
    std::vector<std::string> values;
    // One callback gets all the values together. Position i belongs to key i, also where a single
    // key, here the last, falls back to English.
    Loc::GetFromTableAsync(
        "Korvel", [&](const std::vector<std::string>& v) { values = v; },
        {"button_statistics", "button_home", "button_awards", "button_daily_challenges", "only_english"});
    app.Step();
    EXPECT_EQ(values,
              (std::vector<std::string>{"Statistik", "Start", "Pokale", "Täglich", "Only in English"}));

    // Started only now, so nothing logged by the first lookup can satisfy the error check below.
    CapturedLog log;
    Loc::GetFromTableAsync("Korvel", [&](const std::vector<std::string>& v) { values = v; },
                           {"nope", "button_ok"});
    app.Step();
    // An unknown key keeps its place with the missing text, so "OK" stays at index 1 and the
    // values still line up with the keys.
    EXPECT_EQ(values, (std::vector<std::string>{LocalizationTables::MissingText("nope"), "OK"}));
    EXPECT_TRUE(log.HasError());
}

TEST_F(LocLookups, MonthAndDayLabelsAndNumbersWithoutKeys) {
    Text& month = Label("month");
    Text& day = Label("day");
    Text& none = Label("none");
    Loc::GetMonthAsync(&month, 1);
    Loc::GetDayShortAsync(&day, 1);
    // Capturing starts after the two valid requests, so the error must come from month 13 or day
    // 0.
    CapturedLog log;
    Loc::GetMonthAsync(&none, 13);
    Loc::GetDayShortAsync(&none, 0);
    EXPECT_TRUE(log.HasError());
    app.Step();
    EXPECT_EQ(month.text, "Januar");
    EXPECT_EQ(day.text, "Mo");
    // Numbers without a key queue nothing that could overwrite the label, not even with a missing
    // text.
    EXPECT_EQ(none.text, "authored");
}

TEST_F(LocLookups, AnswerUsesTheLocaleSelectedWhenItArrives) {
    Text& label = Label("title");
    Loc::GetLocStringAsync(&label, "button_home");
    // The request was made under "de", where the answer would be "Start". The text is looked up
    // when the frame runs, so it follows the switch to "nl".
    tables.SelectLocale("nl");
    app.Step();
    EXPECT_EQ(label.text, "Thuis");
}

// A request made before Initialize stays queued through as many frames as it takes. Initialize
// does not deliver it either; the next frame does. The table is named in the call because this
// test does not use the fixture that sets MAIN_TABLE.
TEST(LocBeforeStart, AnswersWaitForTheFacilityToStart) {
    LooksEngine app;
    LocalizationTables tables(LocFixture::Folder());
    Text& label = app.Get().Root().AddChild("label").Add<Text>();
    Loc::GetLocStringAsync(&label, "button_home", "Korvel");
    app.Step(3);
    EXPECT_EQ(label.text, "");
    tables.Initialize("de");
    EXPECT_EQ(label.text, "");
    app.Step();
    EXPECT_EQ(label.text, "Start");
}

// No LocalizationTables object exists here, so the callback is never called and "none" stays,
// while the failure shows in the log.
TEST(LocWithoutFacility, LogsAndLeavesLabels) {
    LooksEngine app;
    CapturedLog log;
    std::string answer = "none";
    Loc::GetLocStringAsync("button_ok", [&](const std::string& t) { answer = t; });
    app.Step();
    EXPECT_EQ(answer, "none");
    EXPECT_TRUE(log.HasError());
}

// --- the controller ---

struct ControllerCase {
    // Shown by SCOPED_TRACE when a check in this case fails.
    const char* what;
    std::string device, testLocale;
    std::vector<std::string> valid;
    // The locale that must be selected once the start has finished.
    std::string expected;
};

TEST(LocalizationControllerStart, DecidesTheLocale) {
    // "nl" has a table in the fixture but is left out on purpose, to tell "has a table" from "is
    // listed".
    const std::vector<std::string> valid = {"en", "de", "zh-Hant"};
    // A device language must be listed, otherwise English is chosen. A test locale only needs a
    // table, so "nl" wins as test locale but not as device language. Without a table it is ignored
    // and the device rule decides: "xx" with device "de" gives "de", with device "nl" gives "en".
    const std::vector<ControllerCase> cases = {
        {"device language the game lists", "de_DE.UTF-8", "", valid, "de"},
        {"device language with a table the game does not list", "nl_NL.UTF-8", "", valid, "en"},
        {"device language without any table", "sv", "", valid, "en"},
        {"test locale wins over the device", "de", "nl", valid, "nl"},
        {"test locale written like a device language", "de", "zh_TW", valid, "zh-Hant"},
        {"test locale without a table is ignored", "de", "xx", valid, "de"},
        {"test locale without a table, invalid device language", "nl", "xx", valid, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LooksEngine app;
        LocalizationTables tables(LocFixture::Folder());
        app.Get().GetDevice().SetLanguage(c.device);
        LocalizationController controller;
        controller.testLocale = c.testLocale;
        controller.validIdentifiers = c.valid;
        int initialized = 0;
        // The event is static and the listener holds a reference to a local counter, so it must be
        // unsubscribed before this round of the loop ends.
        auto token = LocalizationController::onLocalizationInitialized.Subscribe([&] { ++initialized; });
        CapturedLog log;
        controller.Init();
        app.Step(2);
        LocalizationController::onLocalizationInitialized.Unsubscribe(token);
        EXPECT_TRUE(controller.Initialized());
        // The start is announced exactly once, although more than one frame runs.
        EXPECT_EQ(initialized, 1);
        EXPECT_EQ(tables.SelectedLocale(), c.expected);
        EXPECT_TRUE(log.Contains("[LOC] Locale " + c.expected));
    }
}

// The game's own tables and list, with the locale the system reports: a locale with region
// or script gets the table written for it; Chinese goes by script, not the bare language.
TEST(LocalizationControllerStart, SystemLocaleWithRegionOrScriptPicksItsTable) {
    // Portuguese has a single table, so "pt" and "pt_PT" also get pt-BR. Regions without a table
    // of their own drop to the language (de_AT to de), and languages the game does not list, like
    // the "C" locale, end at English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zh_TW.UTF-8", "zh-Hant"},
        {"zh_HK.UTF-8", "zh-Hant"},
        {"zh_Hant", "zh-Hant"},
        {"zh_MO", "zh-Hant"},
        {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"zh_Hans", "zh-Hans"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt", "pt-BR"},
        {"pt_PT", "pt-BR"},
        {"ja_JP.UTF-8", "ja"},
        {"ko_KR.UTF-8", "ko"},
        {"de_AT", "de"},
        {"en_GB", "en"},
        {"nl_NL.UTF-8", "en"},
        {"sv", "en"},
        {"C.UTF-8", "en"},
    };
    const std::string folder = std::string(KORVEL_SOURCE_ASSETS) + "/loc";
    for (const auto& [system, expected] : cases) {
        SCOPED_TRACE(system);
        // Set before the engine is built, since here the device language comes from the
        // environment and not from SetLanguage.
        LocaleEnvironment environment(system);
        LooksEngine app;
        LocalizationTables tables(folder);
        // validIdentifiers is left alone, so the controller's own default list applies.
        LocalizationController controller;
        controller.Init();
        app.Step(2);
        EXPECT_TRUE(controller.Initialized());
        EXPECT_EQ(tables.SelectedLocale(), expected);
    }
}

TEST(LocalizationControllerStart, UnsupportedDeviceLanguageShowsEnglish) {
    LooksEngine app;
    LocalizationTables tables(LocFixture::Folder());
    app.Get().GetDevice().SetLanguage("nl");
    LocalizationController controller;
    controller.validIdentifiers = {"en", "de"};
    Text& label = app.Get().Root().AddChild("label").Add<Text>();
    Loc::GetLocStringAsync(&label, "button_home"); // asked before the start has finished
    controller.Init();
    app.Step(3);
    EXPECT_EQ(tables.SelectedLocale(), "en");
    // The early request waits for the controller's choice, so it gets the English "Home" and not
    // the "Thuis" of the Dutch table that also exists.
    EXPECT_EQ(label.text, "Home");
}

TEST(LocalizationControllerStart, ReportsEveryLocaleChange) {
    LooksEngine app;
    LocalizationTables tables(LocFixture::Folder());
    app.Get().GetDevice().SetLanguage("de");
    LocalizationController controller;
    // Constructing the controller is enough to set the main table; Init has not run yet.
    EXPECT_EQ(Loc::MAIN_TABLE, "Korvel");
    int changes = 0;
    auto token = LocalizationController::onLocalizationChanged.Subscribe([&] { ++changes; });
    CapturedLog log;
    controller.Init();
    app.Step(2);
    tables.SelectLocale("en");
    // No frame runs between the switch and this line, so the change has to be reported inside
    // SelectLocale.
    LocalizationController::onLocalizationChanged.Unsubscribe(token);
    EXPECT_EQ(changes, 2); // the start-up choice, then the switch
    EXPECT_TRUE(log.Contains("Locale Changed -> en"));
    EXPECT_EQ(LocalizationController::Instance(), &controller);
}

TEST(LocalizationControllerStart, FailureDuringStartIsLoggedAndNotDone) {
    // A listener that throws, on the announcement of the start or on the facility's first
    // choice of locale (made while the controller starts it).
    for (Event<>* event : {&LocalizationController::onLocalizationInitialized,
                           &LocalizationController::onLocalizationChanged}) {
        LooksEngine app;
        LocalizationTables tables(LocFixture::Folder());
        LocalizationController controller;
        // The events are static: the throwing listener must be removed below, or it would break
        // the next round and later tests.
        auto token = event->Subscribe([] { throw std::runtime_error("listener broke"); });
        CapturedLog log;
        // The exception must end up in the log and not reach the caller of Init.
        EXPECT_NO_THROW(controller.Init());
        app.Step(2);
        event->Unsubscribe(token);
        // This holds for both events: a start that got as far as its announcement still does not
        // count as done when a listener throws.
        EXPECT_FALSE(controller.Initialized());
        EXPECT_TRUE(log.Contains("listener broke"));
    }
}

// Without a LocalizationTables object the controller has nothing to start, so it logs an error and
// stays uninitialized however many frames run.
TEST(LocalizationControllerStart, NoFacilityNeverFinishes) {
    LooksEngine app;
    LocalizationController controller;
    CapturedLog log;
    controller.Init();
    app.Step(3);
    EXPECT_FALSE(controller.Initialized());
    EXPECT_TRUE(log.HasError());
}

} // namespace
} // namespace korvel
