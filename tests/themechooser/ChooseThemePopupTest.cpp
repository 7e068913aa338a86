// The theme chooser on the whole app: the cards in theme order with their names and
// swatches, the mark on the current theme, a tap that stores and announces the theme and
// recolours the dialog and the page under it at once, the taps that change nothing, the
// back key; and how it looks in two themes and three languages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/BlurredStill.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "sound/AudioHelper.h"
#include "sound/FakeAudioSink.h"
#include "sound/SoundPlayer.h"
#include "startup/GameController.h"
#include "themechooser/ChooseThemePopup.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

// Each test runs against a complete app that has loaded and entered the main page, with sound
// going to a fake sink and both theme events noted as text. The audio, sound, theme and popup
// calls go through static members, so what SetUp attaches there TearDown takes off again.
class ThemeChooser : public ::testing::Test {
protected:
    explicit ThemeChooser(std::string locale = "en") : ui(std::move(locale)) {}
    void SetUp() override {
        TempClip::StopAll();
        AudioHelper::SetSink(&sink);
        // The library holds only the click entry, so one tap that clicks adds one item to
        // sink.played and the tests can count clicks.
        Sounds library;
        library.audioClips = {ClickEntry()};
        SoundPlayer::LoadSounds(library);
        std::filesystem::create_directories(std::string(KORVEL_BINARY_DIR) + "/looks");
        // Start-up ends by giving every themed object the current theme, once a worker
        // thread has read the save: the tests' own theme events come after it.
        ASSERT_TRUE(ui.app.RunUntilWorkDone([] { return GameController::Loaded(); }));
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
        changed = ThemeController::onThemeChanged.Subscribe(
            [this](int i) { events.push_back("changed " + std::to_string(i)); });
        preChanged = ThemeController::onPreThemeChanged.Subscribe(
            [this](int i) { events.push_back("pre " + std::to_string(i)); });
    }
    void TearDown() override {
        // The handlers capture this, so they have to be off the events before the fixture is
        // destroyed; a later theme change would otherwise call into a dead object.
        ThemeController::onThemeChanged.Unsubscribe(changed);
        ThemeController::onPreThemeChanged.Unsubscribe(preChanged);
        Popup::CloseByType<ChooseThemePopup>(true);
        TempClip::StopAll();
        // The sink is a member of the fixture, so AudioHelper must stop pointing at it before the
        // fixture goes.
        AudioHelper::SetSink(nullptr);
        SoundPlayer::LoadSounds(Sounds{});
    }

    // Returns null when no popup opened, which callers assert on. The result of the wait is not
    // passed on, so a popup that is still opening at the time limit is returned as well.
    ChooseThemePopup* OpenAndWait() {
        Popup::OpenByType<ChooseThemePopup>();
        ChooseThemePopup* popup = Popup::GetByType<ChooseThemePopup>();
        if (popup) ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2);
        return popup;
    }
    bool Closed() {
        return ui.app.RunUntil([] { return !Popup::GetByType<ChooseThemePopup>(); }, 2);
    }
    // A second store reads the file afresh, so a value set only in the app's own store does not
    // count. The default -1 is no theme index, so a missing key cannot pass for theme 0.
    int StoredTheme() {
        SettingsStore fresh(ui.app.GetEngine().Settings().Path()); // what is on disk
        return fresh.GetInt(ThemeController::THEME_KEY, -1);
    }
    // Which cards show their "selected" look (and check mark) rather than their default.
    std::vector<int> Marked(const ChooseThemePopup& popup) {
        std::vector<int> marked;
        for (size_t i = 0; i < popup.themeButtons.size(); ++i) {
            Node& card = popup.themeButtons[i]->GetNode();
            bool selected = card.FindChild("selected")->active;
            // Of the two looks exactly one may be active, and the check mark goes with the
            // selected one.
            EXPECT_NE(selected, card.FindChild("default")->active) << i;
            EXPECT_EQ(selected, card.FindChild("check")->active) << i;
            // Gathers every marked index, so comparing with {1} fails both when the mark is
            // missing and when an old mark was left on.
            if (selected) marked.push_back(int(i));
        }
        return marked;
    }
    std::string Card(int i) const { return "ChooseThemePopup/theme" + std::to_string(i); }

    FakeAudioSink sink;
    std::vector<std::string> events;
    EventToken changed = 0, preChanged = 0;
    // Declared last and so destroyed first, while the sink and the event list that the app's
    // callbacks may use still exist.
    UiApp ui;
};

TEST_F(ThemeChooser, ShowsOneCardPerThemeInOrderWithItsNameAndItsOwnColours) {
    ChooseThemePopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    const auto& themes = ThemeController::GetData();
    ASSERT_EQ(popup->themeButtons.size(), themes.size());
    ASSERT_GE(themes.size(), 2u);
    EXPECT_EQ(popup->titleText->text, "Theme");
    for (size_t i = 0; i < themes.size(); ++i) {
        SCOPED_TRACE(themes[i].themeName);
        Node& card = popup->themeButtons[i]->GetNode();
        EXPECT_EQ(card.name, "theme" + std::to_string(i));
        EXPECT_EQ(card.Child(0).name, "selected");
        EXPECT_EQ(card.Child(1).name, "default");
        Text* name = card.Find("swatch/nameText")->Get<Text>();
        EXPECT_EQ(name->text, themes[i].themeName); // the English names are the authored ones
        // The colours are looked up by the card's own index, so a card painted with the current
        // theme instead fails as soon as the two themes differ.
        EXPECT_EQ(name->color, ui.theme->GetBaseColor(int(i), "title"));
        EXPECT_EQ(card.FindChild("swatch")->Get<Image>()->color,
                  ui.theme->GetBaseColor(int(i), "background"));
        EXPECT_EQ(card.Find("swatch/board/tile1")->Get<Image>()->color,
                  ui.theme->GetColor(int(i), "game", "tile"));
    }
}

TEST_F(ThemeChooser, ATapStoresAndAnnouncesTheThemeAndMovesTheMarkWhileTheDialogStaysOpen) {
    ChooseThemePopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Marked(*popup), std::vector<int>{0});
    ASSERT_TRUE(ui.app.Tap(Card(1)));
    // Comparing the whole list proves the order, pre before changed, and that the tap raised each
    // event once.
    EXPECT_EQ(events, (std::vector<std::string>{"pre 1", "changed 1"}));
    EXPECT_EQ(StoredTheme(), 1);
    EXPECT_EQ(ThemeController::Theme(), 1);
    EXPECT_EQ(Marked(*popup), std::vector<int>{1});
    EXPECT_TRUE(ui.app.LogContains("Select Change Theme 1"));
    EXPECT_EQ(sink.played.size(), 1u);
    // Gives a close started by the tap time to finish; the same pointer afterwards shows the
    // dialog was neither closed nor replaced.
    ui.app.Advance(0.5);
    EXPECT_EQ(Popup::GetByType<ChooseThemePopup>(), popup);
}

TEST_F(ThemeChooser, TheChangeRecoloursTheOpenDialogAndThePageUnderItButNotTheSwatches) {
    ChooseThemePopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ui.app.Screenshot(std::string(KORVEL_BINARY_DIR) + "/looks/theme_before_change.png"));
    ASSERT_TRUE(ui.app.Tap(Card(1)));
    EXPECT_EQ(ui.app.Find("ChooseThemePopup/panel")->Get<Image>()->color, ui.theme->GetBaseColor(1, "panel"));
    EXPECT_EQ(popup->titleText->color, ui.theme->GetBaseColor(1, "title"));
    EXPECT_EQ(ui.app.Find(Card(1) + "/selected")->Get<Image>()->color, ui.theme->GetBaseColor(1, "general"));
    EXPECT_EQ(ui.app.Find("ChooseThemePopup/fader")->Get<Image>()->color, ui.theme->GetBaseColor(1, "shade"));
    EXPECT_EQ(GameScene::ContentOf(GameScene::MAIN)->Get<Image>()->color,
              ui.theme->GetBaseColor(1, "background"));
    // The still behind the card is taken again, so the page shows through recoloured.
    BlurredStill* still = ui.app.Find("ChooseThemePopup/blurredStill")->Get<BlurredStill>();
    // The tap only marks the still for a new capture; the screenshot that follows draws the frame
    // that takes it, so HasStill is checked after it.
    EXPECT_TRUE(still->IsCapturePending());
    ASSERT_TRUE(ui.app.Screenshot(std::string(KORVEL_BINARY_DIR) + "/looks/theme_after_change.png"));
    EXPECT_TRUE(still->HasStill());
    // Each swatch keeps showing its own theme.
    EXPECT_EQ(ui.app.Find(Card(0) + "/swatch")->Get<Image>()->color, ui.theme->GetBaseColor(0, "background"));
}

TEST_F(ThemeChooser, TappingTheMarkedThemeOnlyClicks) {
    ThemeController::RaiseOnThemeChanged(1);
    events.clear();
    ChooseThemePopup* popup = OpenAndWait();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Marked(*popup), std::vector<int>{1});
    // Makes the stored index equal to the card about to be tapped, so the tap chooses nothing new.
    ui.app.GetEngine().Settings().SetInt(ThemeController::THEME_KEY, 1); // in memory only
    ASSERT_TRUE(ui.app.Tap(Card(1)));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sink.played.size(), 1u);
    EXPECT_FALSE(ui.app.LogContains("Change Theme"));
}

TEST_F(ThemeChooser, AStoredIndexOutOfRangeMarksTheFirstCard) {
    // One value past the end and one below zero. The 5 stays out of range only while there are at
    // most five themes.
    for (int stored : {5, -1}) {
        ui.app.GetEngine().Settings().SetInt(ThemeController::THEME_KEY, stored);
        ChooseThemePopup* popup = OpenAndWait();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Marked(*popup), std::vector<int>{0}) << stored;
        // Choosing the first theme then stores and announces it: the stored value was no theme.
        ASSERT_TRUE(ui.app.Tap(Card(1)));
        ASSERT_TRUE(ui.app.Tap(Card(0)));
        EXPECT_EQ(StoredTheme(), 0);
        Popup::CloseByType<ChooseThemePopup>(true);
    }
}

TEST_F(ThemeChooser, BackClosesItAndOkClosesItWithAClick) {
    ASSERT_NE(OpenAndWait(), nullptr);
    ui.app.Advance(0.6); // past the back key's debounce
    ui.app.Back();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(sink.played.empty());
    ASSERT_NE(OpenAndWait(), nullptr);
    ASSERT_TRUE(ui.app.Tap("ChooseThemePopup/buttonOk"));
    EXPECT_TRUE(Closed());
    // The count covers the whole test, so 1 also confirms that the back key added no click.
    EXPECT_EQ(sink.played.size(), 1u);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
}

TEST(ThemeNames, EveryAuthoredThemeHasItsNameInEveryStringTable) {
    std::vector<std::string> keys;
    for (const ThemeData& theme : ThemeController::AuthoredThemes())
        keys.push_back(ChooseThemePopup::NameKey(theme.themeName));
    ASSERT_FALSE(keys.empty());
    // The locales are written out by hand, so a new string table is checked only once it is added
    // here.
    for (const char* locale :
         {"en", "de", "es", "fr", "it", "ja", "ko", "pt-BR", "ru", "tr", "zh-Hans", "zh-Hant"}) {
        std::ifstream file(std::string(KORVEL_SOURCE_ASSETS) + "/loc/" + locale + ".json");
        ASSERT_TRUE(file) << locale;
        auto table = KorvelApp::Json::parse(file);
        for (const std::string& key : keys)
            EXPECT_TRUE(table["strings"].contains(key)) << locale << " " << key;
    }
    // Pins the key format: lower case, a space turned into an underscore, a fixed prefix. The
    // string tables are keyed by it.
    EXPECT_EQ(ChooseThemePopup::NameKey("Deep Sea"), "theme_name_deep_sea");
}

// Looks: both themes in three languages; the names in the language.
class ThemeChooserLooks : public ThemeChooser, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam is static and gtest sets the parameter before building the fixture, so it can be
    // read here even though the ThemeChooser base is built first.
    ThemeChooserLooks() : ThemeChooser(GetParam()) {}
};

TEST_P(ThemeChooserLooks, CardsShowTheLocalisedNamesInBothThemes) {
    for (int theme : {0, 1}) {
        ThemeController::RaiseOnThemeChanged(theme);
        ChooseThemePopup* popup = OpenAndWait();
        ASSERT_NE(popup, nullptr);
        ui.app.Advance(0.3);
        for (Button* card : popup->themeButtons) {
            const std::string& name = card->GetNode().Find("swatch/nameText")->Get<Text>()->text;
            EXPECT_FALSE(name.empty());
            // A caption that still holds the key prefix is a key shown in place of its
            // translation.
            EXPECT_EQ(name.find("theme_name_"), std::string::npos) << name;
        }
        std::string file = std::string(KORVEL_BINARY_DIR) + "/looks/choose_theme_" + GetParam() + "_theme" +
                           std::to_string(theme) + ".png";
        EXPECT_TRUE(ui.app.Screenshot(file));
        Popup::CloseByType<ChooseThemePopup>(true);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ThemeChooserLooks, ::testing::Values("en", "de", "ja"));

} // namespace
} // namespace korvel
