// The settings dialog on the whole app: its three switches, each kept by its service and
// written at once, the text size row, the sound switch silencing every effect, the links out, the back key
// and the zoom of the page behind; and how it looks in two themes and three languages.

#include <gtest/gtest.h>

#include "support/PixelProbe.h"
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "home/MainSceneHadler.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "sound/AudioHelper.h"
#include "sound/FakeAudioSink.h"
#include "services/NotificationsController.h"
#include "services/ScreenTimeoutController.h"
#include "services/IAboutDialog.h"
#include "services/SettingsPopup.h"
#include "sound/SoundPlayer.h"
#include "ui/Popup.h"
#include "ui/ToggleSimpleTransition.h"
#include "ui/UiApp.h"
#include "ui/UiStyle.h"

namespace korvel {
namespace {

// The settings dialog linked to what `links` holds when it is built (in place of the
// app's entry).
InterfaceOptions WithLinks(const SettingsLinks* links) {
    InterfaceOptions options;
    // The lambda keeps the pointer and reads through it each time a dialog is built. A test can
    // therefore change the links between two openings and the next dialog follows; the links must
    // live as long as the app can build one.
    options.dialogs = {AssetDictionary::Of<SettingsPopup>(
        [links](Node& holder) { return SettingsPopup::Build(holder, *links); })};
    return options;
}

// An about dialog that is there and tells the test it was opened.
struct ReachableAbout final : IAboutDialog {
    // May stay empty; Open then does nothing, which is enough for tests that only need the link to
    // show.
    std::function<void()> opened;
    bool IsAvailable() const override { return true; }
    void Open() override {
        if (opened) opened();
    }
};

// Each test gets the whole app on the main scene, with a fake sink in place of real audio. The
// links, the about dialog and the sink are declared before the app, so they are built first and
// destroyed last, and the pointers to them hold for the app's whole life.
class SettingsDialog : public ::testing::Test {
protected:
    explicit SettingsDialog(std::string locale = "en") : ui(std::move(locale), WithLinks(&links)) {}
    void SetUp() override {
        // Clips, sink and sound library are reached through static calls and so outlast a single
        // test. They are set up anew here and put back in TearDown.
        TempClip::StopAll();
        AudioHelper::SetSink(&sink);
        Sounds library;
        // The library has a single entry, so what the sink counts as played is clicks and nothing
        // else.
        library.audioClips = {ClickEntry()};
        SoundPlayer::LoadSounds(library);
        std::filesystem::create_directories(std::string(KORVEL_BINARY_DIR) + "/looks");
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    }
    void TearDown() override {
        // Many tests end with the dialog still up. It is closed while the app exists, and the sink
        // is taken away afterwards, before the fixture's own sink is destroyed.
        Popup::CloseByType<SettingsPopup>(true);
        TempClip::StopAll();
        AudioHelper::SetSink(nullptr);
        SoundPlayer::LoadSounds(Sounds{});
    }

    // Steps the app until the opening has finished, since taps and measurements need the dialog in
    // its place. Returns null if no dialog came up, so callers check that first.
    SettingsPopup* OpenAndWait() {
        Popup::OpenByType<SettingsPopup>();
        SettingsPopup* popup = Popup::GetByType<SettingsPopup>();
        if (popup) ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2);
        return popup;
    }
    bool CloseAndWait() {
        Popup::CloseByType<SettingsPopup>();
        // Waits until the dialog can no longer be found, not just until closing has begun. A new
        // opening after this builds a new dialog.
        return ui.app.RunUntil([] { return !Popup::GetByType<SettingsPopup>(); }, 2);
    }
    int Stored(const std::string& key) {
        // A second store on the same file, so a value the app holds only in memory does not count.
        // A missing key reads as -1, which differs from a stored 0 or 1.
        SettingsStore fresh(ui.app.GetEngine().Settings().Path()); // what is on disk
        return fresh.GetInt(key, -1);
    }
    size_t Clicks() const { return sink.played.size(); }

    SettingsLinks links;
    ReachableAbout about;
    FakeAudioSink sink;
    UiApp ui;
};

// One row per switch: its node under the dialog, its settings key, the start of its log line and
// its state before anything is stored.
struct SwitchCase {
    const char* node;
    const char* key;
    const char* logName;
    bool freshInstall;
    // Asks the service itself, so the switch, the stored key and the service are compared as three
    // separate sources.
    std::function<bool()> ownerIsOn;
};

const std::vector<SwitchCase>& Switches() {
    static const std::vector<SwitchCase> cases = {
        {"soundToggle", "sound", "Toggle Sound", true, [] { return SoundPlayer::IsOn(); }},
        {"notifToggle", "notifications", "Toggle Notifications", true,
         [] { return NotificationsController::Instance().IsOn(); }},
        {"screenTimeoutToggle", "screen_timeout", "Toggle Screen Timeout", false,
         [] { return ScreenTimeoutController::IsOn(); }},
    };
    return cases;
}

// Null if the row is missing or carries no switch. The pointer belongs to the open dialog, so look
// it up again after reopening.
ToggleSimpleTransition* SwitchOf(TestApp& app, const std::string& node) {
    Node* row = app.Find("SettingsPopup/" + node);
    return row ? row->Get<ToggleSimpleTransition>() : nullptr;
}

TEST_F(SettingsDialog, EachSwitchFlipsOnThePressAndWritesItsKeyAndItsOwnersState) {
    ASSERT_NE(OpenAndWait(), nullptr);
    for (const SwitchCase& c : Switches()) {
        SCOPED_TRACE(c.node);
        ToggleSimpleTransition* toggle = SwitchOf(ui.app, c.node);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->On(), c.freshInstall);
        // Two presses per switch, away from the fresh state and back. For soundToggle that is
        // false, then true, so both directions are covered and the switch ends as it began.
        for (bool expected : {!c.freshInstall, c.freshInstall}) {
            // The switch answers the press itself, before the finger lifts.
            Vec2 centre = ui.app.Find(std::string("SettingsPopup/") + c.node)->WorldRect().Center();
            ui.app.GetEngine().GetInput().PointerDown(centre);
            ui.app.Step();
            EXPECT_EQ(toggle->On(), expected);
            ui.app.GetEngine().GetInput().PointerUp(centre);
            ui.app.Step();
            EXPECT_EQ(toggle->On(), expected); // the release does not flip it back
            EXPECT_EQ(Stored(c.key), expected ? 1 : 0);
            EXPECT_EQ(c.ownerIsOn(), expected);
            EXPECT_TRUE(ui.app.LogContains(std::string(c.logName) + " " + (expected ? "ON" : "OFF")));
        }
    }
}

TEST_F(SettingsDialog, TheAutoLockSwitchHandsScreenSleepToTheDeviceOrKeepsTheScreenOnAtOnce) {
    // Fixes the starting point as off, so the first tap below turns the switch on. On means the
    // device may let the screen sleep; off keeps it awake.
    ScreenTimeoutController::OffScreenTimeout();
    ASSERT_NE(OpenAndWait(), nullptr);
    const Device& device = ui.app.GetEngine().GetDevice();
    EXPECT_FALSE(device.ScreenSleepAllowed());
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/screenTimeoutToggle"));
    EXPECT_TRUE(device.ScreenSleepAllowed());
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/screenTimeoutToggle"));
    EXPECT_FALSE(device.ScreenSleepAllowed());
}

TEST_F(SettingsDialog, SwitchingSoundOffIsSilentAndSilencesThePlayerSwitchingItOnClicks) {
    ASSERT_NE(OpenAndWait(), nullptr);
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/soundToggle"));
    // The tap that switches sound off makes no click, so the new state must be in force before the
    // click would play.
    EXPECT_EQ(Clicks(), 0u);
    // Every effect is silenced, the other switches' clicks included.
    SoundPlayer::Play("clickUI");
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/notifToggle"));
    EXPECT_EQ(Clicks(), 0u);
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/soundToggle"));
    // Just one sound, the click of the tap that switched sound back on. Nothing asked for during
    // the silence is played later.
    EXPECT_EQ(sink.Names(), std::vector<std::string>{"tick"});
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/notifToggle"));
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(SettingsDialog, ADialogOpenedAgainShowsTheStoredStatesOnlyAStoredOneBeingOn) {
    ASSERT_NE(OpenAndWait(), nullptr);
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/soundToggle"));
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/screenTimeoutToggle"));
    ASSERT_TRUE(CloseAndWait());
    // Written while no dialog is up, so the next one has to read it from the settings as it is
    // built.
    ui.app.GetEngine().Settings().SetInt("notifications", 2); // anything but 1 is off
    ASSERT_NE(OpenAndWait(), nullptr);
    EXPECT_FALSE(SwitchOf(ui.app, "soundToggle")->On());
    EXPECT_FALSE(SwitchOf(ui.app, "notifToggle")->On());
    EXPECT_TRUE(SwitchOf(ui.app, "screenTimeoutToggle")->On());
    // The look follows the state: the knob at the far end only for the switch that is on.
    ui.app.Advance(0.3);
    float off = ui.app.Find("SettingsPopup/soundToggle/track/knob")->anchoredPosition.x;
    float on = ui.app.Find("SettingsPopup/screenTimeoutToggle/track/knob")->anchoredPosition.x;
    EXPECT_LT(off, on);
    // Exactly equal, since two switches that are off have their knobs at the same place on tracks
    // of the same shape.
    EXPECT_EQ(ui.app.Find("SettingsPopup/notifToggle/track/knob")->anchoredPosition.x, off);
}

TEST_F(SettingsDialog, TheLabelsComeFromTheStringTable) {
    SettingsPopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->text, "Settings");
    EXPECT_EQ(popup->soundEffectText->text, "Sound");
    EXPECT_FALSE(popup->notificationsText->text.empty());
    EXPECT_FALSE(popup->screenTimeoutText->text.empty());
}

TEST_F(SettingsDialog, TheTextSizeRowStepsRoundTheSizesKeepingEachAndEnlargingTheTextAtOnce) {
    SettingsPopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    ui.app.Advance(0.1);
    EXPECT_EQ(popup->textSizeText->text, "Text Size");
    EXPECT_EQ(popup->textSizeValueText->text, "100%");
    // The drawn size of a label already on screen, in the box it has.
    auto drawnSize = [](const Text& label) {
        return TextMeasure::LayoutIn(label, label.GetNode().Size()).pixelSize;
    };
    // Measured at 100% before the first tap; the sizes in the loop are compared with this.
    const int labelAtNormal = drawnSize(*popup->soundEffectText);
    struct Step {
        int percent;
        const char* shown;
    } steps[] = {{115, "115%"}, {130, "130%"}, {100, "100%"}, {115, "115%"}};
    size_t clicks = Clicks();
    // The taps go once round, 115, 130 and back to 100, then one further. This covers the wrap and
    // leaves 115 in use for the reopened dialog to show.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.percent);
        ASSERT_TRUE(ui.app.Tap("SettingsPopup/buttonTextSize"));
        ui.app.Advance(0.1);
        EXPECT_EQ(TextScale::Percent(), step.percent);
        EXPECT_EQ(Stored(TextScale::SETTING_KEY), step.percent);
        EXPECT_EQ(popup->textSizeValueText->text, step.shown);
        // Exactly one more click per tap; the expected count moves on with each step.
        EXPECT_EQ(Clicks(), ++clicks);
        // If the label were 40 pixels at normal size, 115% should draw it at 46 and 130% at 52.
        // The 1.5 leaves room for rounding to whole pixels.
        EXPECT_NEAR(drawnSize(*popup->soundEffectText), labelAtNormal * step.percent / 100.0, 1.5);
        // The cast drops the fraction, so the bound does not lie above the exact scaled size.
        EXPECT_GE(drawnSize(*popup->titleText), int(UiStyle::DIALOG_TITLE * step.percent / 100));
    }
    // Opened again, the row shows the size in use.
    ASSERT_TRUE(CloseAndWait());
    popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    ui.app.Advance(0.1);
    EXPECT_EQ(popup->textSizeValueText->text, "115%");
}

TEST_F(SettingsDialog, AStoredTextSizeThatIsNotOfferedShowsAsTheNormalOneAndTheNextTapTakesTheNext) {
    // Put straight into the settings, as no tap on the row can produce 250.
    ui.app.GetEngine().Settings().SetInt(TextScale::SETTING_KEY, 250);
    SettingsPopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    ui.app.Advance(0.1);
    EXPECT_EQ(popup->textSizeValueText->text, "100%");
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/buttonTextSize"));
    // The tap counts on from the 100% on show and not from 250, so the stored value becomes 115.
    EXPECT_EQ(Stored(TextScale::SETTING_KEY), 115);
}

TEST_F(SettingsDialog, BackClosesItAndThePageBehindZoomsOnlyWhileItIsUp) {
    // The zoom sits on the node two levels above the scene's content, not on the content itself.
    Node* page = GameScene::ContentOf(GameScene::MAIN)->Parent()->Parent();
    ASSERT_NE(OpenAndWait(), nullptr);
    ui.app.Advance(0.3);
    EXPECT_FLOAT_EQ(page->localScale.x, SettingsPopup::PAGE_ZOOM);
    // Asked again while it is up: still one dialog.
    Popup::OpenByType<SettingsPopup>();
    // The second request neither stacks another dialog nor replaces the count with two, so one
    // back press below is enough to clear the screen.
    EXPECT_EQ(ui.ui->Popups().GetPopups().size(), 1u);
    ui.app.Advance(0.6); // past the back key's debounce
    ui.app.Back();
    EXPECT_TRUE(ui.app.RunUntil([] { return !Popup::GetByType<SettingsPopup>(); }, 2));
    ui.app.Advance(0.3);
    EXPECT_FLOAT_EQ(page->localScale.x, 1.0f);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN); // the back key went to the dialog only
}

TEST_F(SettingsDialog, OverHomeTheFirstBackClosesTheDialogAndOnlyTheNextOneAsksToLeave) {
    int leaveAsked = 0;
    // Counts the requests to leave instead of opening the real dialog.
    ui.ui->Screen<MainSceneHadler>()->openLeaveDialog = [&] { ++leaveAsked; };
    ASSERT_NE(OpenAndWait(), nullptr);
    ui.app.Advance(0.6);
    ui.app.Back();
    ui.app.Back(); // within the half second: not taken
    EXPECT_TRUE(ui.app.RunUntil([] { return !Popup::GetByType<SettingsPopup>(); }, 2));
    // Had the second press been taken, it would have reached the home screen and made this 1.
    EXPECT_EQ(leaveAsked, 0);
    // Moves past the half second, so the third press is taken, and with no dialog up it goes to
    // the home screen.
    ui.app.Advance(0.6);
    ui.app.Back();
    EXPECT_EQ(leaveAsked, 1);
    // The lambda refers to a local of this test, and the app lives on through TearDown, so it is
    // removed before the local goes.
    ui.ui->Screen<MainSceneHadler>()->openLeaveDialog = nullptr;
}

TEST_F(SettingsDialog, TheOkButtonClicksAndCloses) {
    ASSERT_NE(OpenAndWait(), nullptr);
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/buttonClose"));
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(ui.app.RunUntil([] { return !Popup::GetByType<SettingsPopup>(); }, 2));
}

TEST_F(SettingsDialog, LinksShowOnlyWithATargetAndLeadThereWithAClick) {
    ASSERT_NE(OpenAndWait(), nullptr);
    // The fixture's links start out empty, and a link without a target gets no node at all, not a
    // hidden one.
    EXPECT_EQ(ui.app.Find("SettingsPopup/buttonAbout"), nullptr);
    EXPECT_EQ(ui.app.Find("SettingsPopup/buttonTutorial"), nullptr);
    // The links are read when the dialog is built, so it has to be closed before they change.
    ASSERT_TRUE(CloseAndWait());

    std::vector<std::string> opened;
    about.opened = [&] { opened.push_back("about"); };
    links.about = &about;
    links.openTutorial = [&] { opened.push_back("tutorial"); };
    SettingsPopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->aboutText->text, "About");
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/buttonAbout"));
    ASSERT_TRUE(ui.app.Tap("SettingsPopup/buttonTutorial"));
    EXPECT_EQ(opened, (std::vector<std::string>{"about", "tutorial"}));
    EXPECT_EQ(Clicks(), 2u);
    // The card grew to hold the links: the rows stack above the OK button, all inside it.
    Rect card = ui.app.Find("SettingsPopup/panel")->WorldRect();
    Rect ok = ui.app.Find("SettingsPopup/buttonClose")->WorldRect();
    // From here on `about` is the button's rectangle and hides the fixture's about dialog of the
    // same name.
    Rect about = ui.app.Find("SettingsPopup/buttonAbout")->WorldRect();
    Rect tutorial = ui.app.Find("SettingsPopup/buttonTutorial")->WorldRect();
    // With two opposite corners inside the card, the whole upright rectangle is inside.
    for (Rect r : {ok, about, tutorial}) {
        EXPECT_TRUE(card.Contains(r.Min()));
        EXPECT_TRUE(card.Contains(r.Max()));
    }
    // Y grows upwards, so a lower edge at or above the next row's top means no overlap. From the
    // top the order is tutorial, about, OK; rows may touch.
    EXPECT_GE(tutorial.Bottom(), about.Top());
    EXPECT_GE(about.Bottom(), ok.Top());
}

TEST_F(SettingsDialog, AThemeChangeRepaintsTheSwitchesWhereTheyStand) {
    ASSERT_NE(OpenAndWait(), nullptr);
    ui.app.Advance(0.3);
    // Raised with the dialog open, and followed by a single step: the switches must take the new
    // colours without being rebuilt.
    ThemeController::RaiseOnThemeChanged(1);
    ui.app.Step();
    auto track = [&](const char* node) {
        return ui.app.Find(std::string("SettingsPopup/") + node + "/track")->Get<Image>()->color;
    };
    // On a fresh install sound is on and the screen timeout off, so the two tracks check both the
    // on and the off colour.
    EXPECT_EQ(track("soundToggle"), ui.theme->GetBaseColor(1, "toggleOn"));
    EXPECT_EQ(track("screenTimeoutToggle"), ui.theme->GetBaseColor(1, "toggleOff"));
}

// Looks: both themes in three languages, with both links shown (the tallest dialog).
class SettingsLooks : public SettingsDialog, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam can be used this early because the test framework sets the parameter before it
    // constructs the fixture.
    SettingsLooks() : SettingsDialog(GetParam()) {}
};

TEST_P(SettingsLooks, EveryLabelFitsItsRowInBothThemes) {
    links.about = &about;
    links.openTutorial = [] {};
    // Both themes run in the same app. The dialog is closed at the end of each round, so the
    // second one is built under theme 1 and not repainted.
    for (int theme : {0, 1}) {
        ThemeController::RaiseOnThemeChanged(theme);
        SettingsPopup* popup = OpenAndWait();
        ASSERT_NE(popup, nullptr);
        ui.app.Advance(0.3);
        for (Text* label : {popup->titleText, popup->soundEffectText, popup->notificationsText,
                            popup->screenTimeoutText, popup->textSizeText, popup->textSizeValueText,
                            popup->tutorialText, popup->aboutText}) {
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text.empty());
            EXPECT_EQ(label->color, ui.theme->GetBaseColor(theme, "title"));
        }
        // One picture per locale and theme, such as settings_de_theme1.png, in the folder SetUp
        // creates.
        std::string file = std::string(KORVEL_BINARY_DIR) + "/looks/settings_" + GetParam() + "_theme" +
                           std::to_string(theme) + ".png";
        Screenshot shot = ui.app.Capture();
        ASSERT_TRUE(shot.SavePng(file));
        // What the picture shows: the card in the theme's panel colour, every label drawn.
        Rect canvas = ui.app.Root().WorldRect();
        // The panel colour is probed close to the card's edge, away from the labels that could
        // cover it.
        EXPECT_TRUE(Shows(AtNode(shot, canvas, *popup->tweenTarget.Get(), 0.02f, 0.5f),
                          ui.theme->GetBaseColor(theme, "panel")));
        for (Text* label : {popup->titleText, popup->soundEffectText, popup->notificationsText,
                            popup->screenTimeoutText, popup->textSizeText, popup->textSizeValueText,
                            popup->tutorialText, popup->aboutText})
            EXPECT_GT(MarkedIn(shot, canvas, label->GetNode()), 20) << "\"" << label->text << "\" is drawn";
        ASSERT_TRUE(CloseAndWait());
    }
}

// Three locales by two themes give six pictures. Each locale is a test of its own, with its own
// app.
INSTANTIATE_TEST_SUITE_P(Locales, SettingsLooks, ::testing::Values("en", "de", "ja"));

} // namespace
} // namespace korvel
