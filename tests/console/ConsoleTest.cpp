// The developer console: the access rules over plain values, and on the whole app the
// hidden way in from the loading and the settings dialogs: nothing at all without the
// setting, a wrong code refused and logged without its digits, the right one opening the
// console with the log, the remote values in force and the counters.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/ConsoleAccess.h"
#include "console/ConsoleCodePopup.h"
#include "console/DeveloperConsolePopup.h"
#include "core/Wallet.h"
#include "home/MainSceneHadler.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "services/SettingsPopup.h"
#include "startup/LoadingPopup.h"
#include "support/TempFolder.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

// The wrong codes in the tests below are near misses of this one: a digit changed, one left out or
// one added.
const std::string CODE = "402917";

TEST(ConsoleAccessRule, OnlyAStringOfFourToTwelveDigitsIsACode) {
    // The first four rows sit on both sides of the limits: 4 and 12 digits pass, 3 and 13 do not.
    // The last row holds four digits that are not ASCII; in UTF-8 they take 8 bytes, a length
    // within the limits, so it is the characters that must get them refused.
    struct Case {
        const char* code;
        bool wellFormed;
    } cases[] = {{"1234", true},  {"000000000000", true}, {"123", false}, {"1234567890123", false},
                 {"12a4", false}, {" 1234", false},       {"", false},    {"١٢٣٤", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ConsoleAccess::WellFormed(c.code), c.wellFormed) << c.code;

    TempFolder folder;
    struct Stored {
        const char* what;
        std::string json;
        bool opens;
    } stored[] = {
        {"absent", "{}", false},
        {"a string of digits", "{\"developer.console_code\": \"0042\"}", true},
        {"a number loses its leading zeros: refused", "{\"developer.console_code\": 4242}", false},
        {"letters", "{\"developer.console_code\": \"abcd\"}", false},
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(FileSystem::WriteText(folder.File("settings.json"), s.json));
        // A new store for each case, built after the file has been written, so that it starts from
        // that case's text.
        SettingsStore settings(folder.File("settings.json"));
        EXPECT_EQ(ConsoleAccess::ConfiguredCode(&settings).has_value(), s.opens);
    }
    // Having no store at all counts as having no code, and must not crash.
    EXPECT_FALSE(ConsoleAccess::ConfiguredCode(nullptr));
}

TEST(ConsoleAccessRule, MatchesOnlyTheWholeCode) {
    EXPECT_TRUE(ConsoleAccess::Matches("402917", "402917"));
    // Nothing, one digit short, one digit too many, the last digit changed, the first digit
    // changed, and another code of equal length: neither a matching start nor a matching length is
    // enough.
    for (const char* wrong : {"", "40291", "4029170", "402918", "502917", "000000"})
        EXPECT_FALSE(ConsoleAccess::Matches(wrong, "402917")) << wrong;
    EXPECT_FALSE(ConsoleAccess::Matches("", "")) << "no code is never a match";
}

TEST(ConsoleAccessRule, AStreakOfQuickTapsOpensAndASlowTapStartsItAgain) {
    TapStreak streak;
    double t = 0;
    // Makes TAPS - 1 taps, 0.3 apart, and leaves t at the time of the next one, so the tap after
    // the loop is the one that completes the streak.
    for (int i = 1; i < TapStreak::TAPS; ++i, t += 0.3)
        EXPECT_FALSE(streak.Tap(t)) << i;
    EXPECT_TRUE(streak.Tap(t)) << "the last tap of the streak";
    // Opening uses the streak up, so a further tap does not open again at once.
    EXPECT_EQ(streak.Count(), 0);
    for (int i = 1; i < TapStreak::TAPS; ++i, t += 0.3)
        streak.Tap(t);
    // The loop has already moved t on by 0.3, so the gap since the last tap is TAP_GAP + 0.4.
    // Without the pause this tap would have been the completing one.
    t += TapStreak::TAP_GAP + 0.1; // a pause: the streak starts over with this tap
    EXPECT_FALSE(streak.Tap(t));
    EXPECT_EQ(streak.Count(), 1);
}

// The app with the access code set (or not) in the device's settings before it starts.
TestAppOptions WithSettings(TempFolder& folder, const std::string& settingsJson) {
    // The file has to be there before an app is built from these options. The caller keeps the
    // folder, which must outlive that app.
    EXPECT_TRUE(FileSystem::WriteText(folder.File(SettingsStore::FILE_NAME), settingsJson));
    TestAppOptions options;
    options.dataFolder = folder.Path();
    return options;
}

class ConsoleOnTheApp : public ::testing::Test {
protected:
    // The code is put in quotes, as a JSON string; written as a number it would be refused.
    // Derived fixtures pass other settings through the same parameter.
    explicit ConsoleOnTheApp(const std::string& settings = "{\"developer.console_code\": \"" + CODE + "\"}")
        : ui("en", {}, WithSettings(folder, settings)) {}

    // Waits for the opening to end before the title is tapped. A failed ASSERT in these helpers
    // ends the helper, not the test.
    void OpenSettings() {
        Popup::OpenByType<SettingsPopup>();
        SettingsPopup* popup = Popup::GetByType<SettingsPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2));
    }
    // The hidden gesture: quick taps on the title.
    void TapTitle(const std::string& path, int taps = TapStreak::TAPS) {
        for (int i = 0; i < taps; ++i) {
            // The taps are 0.1 apart in the app's time, short enough to belong to one streak.
            ASSERT_TRUE(ui.app.Tap(path)) << path;
            ui.app.Advance(0.1);
        }
        // A pause longer than the streak's gap, so a next streak starts afresh.
        ui.app.Advance(TapStreak::TAP_GAP + 0.2);
    }
    // Looked up anew each time instead of being kept, because the pad closes by itself and a
    // stored pointer would then be stale. Null means that no pad is open.
    ConsoleCodePopup* Pad() { return Popup::GetByType<ConsoleCodePopup>(); }
    void Enter(const std::string& digits) {
        // Presses one key per character, the digit being the index of its button: '4' taps
        // digits[4].
        for (char d : digits)
            ASSERT_TRUE(ui.app.Tap("ConsoleCodePopup/digits[" + std::string(1, d) + "]"));
        ASSERT_TRUE(ui.app.Tap("ConsoleCodePopup/buttonEnter"));
        ui.app.Advance(0.6);
    }

    // Declared before the app because the app's options are made from it: members are built in
    // this order and destroyed in the reverse one, so the folder is still there while the app
    // shuts down.
    TempFolder folder;
    UiApp ui;
};

TEST_F(ConsoleOnTheApp, AWrongCodeIsRefusedAndLoggedWithoutItsDigits) {
    OpenSettings();
    TapTitle("SettingsPopup/titleText", TapStreak::TAPS - 1);
    EXPECT_EQ(Pad(), nullptr) << "one tap short";
    ui.app.Advance(TapStreak::TAP_GAP); // the short streak lapses: the next one starts afresh
    TapTitle("SettingsPopup/titleText");
    ASSERT_NE(Pad(), nullptr);

    // The last digit wrong, the last digit missing, and the right code followed by one digit more.
    const std::vector<std::string> wrong = {"402918", "40291", "4029170"};
    for (size_t i = 0; i < wrong.size(); ++i) {
        SCOPED_TRACE(wrong[i]);
        Enter(wrong[i]);
        EXPECT_EQ(Popup::GetByType<DeveloperConsolePopup>(), nullptr);
        // After the third refusal the pad is on its way out, so the cleared entry and the message
        // are checked for the first two tries only.
        if (i + 1 < wrong.size()) {
            ASSERT_NE(Pad(), nullptr);
            EXPECT_TRUE(Pad()->Entered().empty()) << "the entry starts again";
            EXPECT_TRUE(ui.app.Find("ConsoleCodePopup/refusedText")->IsVisible());
        }
    }
    EXPECT_TRUE(ui.app.RunUntil([this] { return !Pad(); }, 2)) << "the pad closes after the last allowed try";
    EXPECT_TRUE(ui.app.LogContains("wrong access code refused, 3 of 3"));
    // Every line is searched for all four codes. The short one, 40291, is also the beginning of
    // the other three, so even a code logged without its last digit would be found.
    for (const std::string& line : ui.app.LogLines())
        for (const std::string& digits : {wrong[0], wrong[1], wrong[2], CODE})
            EXPECT_EQ(line.find(digits), std::string::npos) << "a code in the log: " << line;
}

TEST_F(ConsoleOnTheApp, TheRightCodeOpensTheConsoleWithTheLogTheRemoteValuesAndTheCounters) {
    Wallet::Set("console.test.counter", 77);
    OpenSettings();
    TapTitle("SettingsPopup/titleText");
    ASSERT_NE(Pad(), nullptr);
    // Delete takes back a digit that was wrong.
    ASSERT_TRUE(ui.app.Tap("ConsoleCodePopup/digits[9]"));
    ASSERT_TRUE(ui.app.Tap("ConsoleCodePopup/buttonDelete"));
    // If Delete had not removed the 9, the entry would now be 9402917 and be refused.
    Enter(CODE);
    EXPECT_TRUE(ui.app.RunUntil([this] { return !Pad(); }, 2));
    DeveloperConsolePopup* console = Popup::GetByType<DeveloperConsolePopup>();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(ui.app.LogContains("[UI] Console access code accepted"));

    // The key may be any part of a row's key, while the value has to match exactly unless it is
    // left empty. It reads the rows of the current page, so the right tab has to be tapped first.
    auto shows = [&](const std::string& key, const std::string& value) {
        for (const auto& row : console->Shown())
            if (row.key.find(key) != std::string::npos && (value.empty() || row.value == value)) return true;
        return false;
    };
    EXPECT_EQ(console->CurrentPage(), DeveloperConsolePopup::LOG);
    ASSERT_FALSE(console->Shown().empty());
    // Gives the index of the first row containing the text, or the number of rows when there is
    // none.
    auto row = [&](const std::string& text) {
        const auto& rows = console->Shown();
        return std::find_if(rows.begin(), rows.end(),
                            [&](const auto& r) { return r.key.find(text) != std::string::npos; }) -
               rows.begin();
    };
    EXPECT_LT(row("access code accepted"), row("Load Main Scene...")) << "newest first";
    // Needed beside the comparison above: a missing row gets the highest index, so "newest first"
    // alone would also hold if the start-up line were not in the log.
    EXPECT_LT(row("Load Main Scene..."), static_cast<long>(console->Shown().size()));

    ASSERT_TRUE(ui.app.Tap("DeveloperConsolePopup/tabs[1]"));
    EXPECT_EQ(console->CurrentPage(), DeveloperConsolePopup::CONFIG);
    EXPECT_TRUE(shows("services", "available"));
    EXPECT_TRUE(shows("last fetch", "failed")) << "no remote configuration file in the data folder";
    // These values are listed although the fetch failed, so the page shows what is in force and
    // not just what was fetched.
    EXPECT_TRUE(shows("show_rate_repeat", "10"));
    EXPECT_TRUE(shows("latest_app_version", "0"));

    ASSERT_TRUE(ui.app.Tap("DeveloperConsolePopup/tabs[2]"));
    EXPECT_TRUE(shows("console.test.counter", "77"));
    // The data folder is new for this test, so this is the first start counted in it.
    EXPECT_TRUE(shows("stats.app.started", "1"));
    // What the page shows is drawn as rows of the list.
    ui.app.Advance(0.2);
    Node* first = ui.app.Find("DeveloperConsolePopup/lines/line0/key");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Get<Text>()->text, console->Shown().front().key);

    ASSERT_TRUE(ui.app.Tap("DeveloperConsolePopup/buttonClose"));
    EXPECT_TRUE(ui.app.RunUntil([] { return !Popup::GetByType<DeveloperConsolePopup>(); }, 2));
}

// The loading dialog's title is the other way in, while start-up still runs.
class ConsoleFromLoading : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(ConsoleFromLoading, TheLoadingDialogsTitleOpensThePad) {
    TestAppOptions options = WithSettings(folder, "{\"developer.console_code\": \"" + CODE + "\"}");
    options.gameInterface = true;
    // Declared before the app, so it is destroyed after it and still there while the app shuts
    // down.
    UiAppLogging logging;
    TestApp app({}, options);
    // The condition is tried from the very start, when the dialog may not exist yet, hence the
    // null check.
    ASSERT_TRUE(app.RunUntilWorkDone([] {
        LoadingPopup* loading = Popup::GetByType<LoadingPopup>();
        return loading && !loading->IsOpening();
    }));
    // No time is advanced between these taps, unlike in TapTitle, so the test itself does not push
    // start-up on past the loading dialog.
    for (int i = 0; i < TapStreak::TAPS; ++i)
        ASSERT_TRUE(app.Tap("LoadingPopup/title"));
    EXPECT_NE(Popup::GetByType<ConsoleCodePopup>(), nullptr);
    // Start-up goes on to home under it.
    EXPECT_TRUE(RunUntilStarted(app));
    EXPECT_NE(Popup::GetByType<ConsoleCodePopup>(), nullptr);
}

// Without the setting the gesture does nothing, on either dialog, and the console cannot be
// reached; a malformed setting is logged once the gesture is made, and is no code either.
class NoConsole : public ConsoleOnTheApp, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam is a static function in gtest, so it can be used here although the base class it
    // comes from is constructed after ConsoleOnTheApp.
    NoConsole() : ConsoleOnTheApp(GetParam()) {}
};

TEST_P(NoConsole, TheGestureDoesNothing) {
    OpenSettings();
    TapTitle("SettingsPopup/titleText");
    // A second full streak, so that the gesture is shown to stay without effect when it is
    // repeated.
    TapTitle("SettingsPopup/titleText");
    EXPECT_EQ(Pad(), nullptr);
    EXPECT_EQ(Popup::GetByType<DeveloperConsolePopup>(), nullptr);
    // True for the two settings that hold the key with an unusable value, false for the empty
    // object. The message must therefore appear for a bad code and be absent when there is no code
    // at all.
    const bool malformed = std::string(GetParam()).find("console_code") != std::string::npos;
    EXPECT_EQ(ui.app.LogContains("is not a string of 4 to 12 digits"), malformed);
}

INSTANTIATE_TEST_SUITE_P(Settings, NoConsole,
                         ::testing::Values("{}", "{\"developer.console_code\": 402917}",
                                           "{\"developer.console_code\": \"12\"}"));

TEST(ConsoleFromLoadingWithout, TheLoadingDialogsTitleDoesNothingWithoutTheSetting) {
    TestAppOptions options;
    options.gameInterface = true;
    UiAppLogging logging;
    TestApp app({}, options);
    ASSERT_TRUE(app.RunUntilWorkDone([] {
        LoadingPopup* loading = Popup::GetByType<LoadingPopup>();
        return loading && !loading->IsOpening();
    }));
    for (int i = 0; i < TapStreak::TAPS; ++i)
        ASSERT_TRUE(app.Tap("LoadingPopup/title"));
    EXPECT_EQ(Popup::GetByType<ConsoleCodePopup>(), nullptr);
}

} // namespace
} // namespace korvel
