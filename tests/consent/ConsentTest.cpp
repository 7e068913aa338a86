// The consent of the first start: the colour-tag rule on its own, then the whole app from
// a fresh data folder: the wait, the backdrop before the dialog, the links, Accept stored in
// both stores, the back key kept, any close taken as acceptance, no second asking, and an
// acceptance that came back with a cloud save.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "consent/ColorTags.h"
#include "consent/ConsentService.h"
#include "consent/GDPRBlurPopup.h"
#include "consent/GdprPopup.h"
#include "core/Wallet.h"
#include "save/FakeGameServices.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/TextLinks.h"
#include "startup/GameController.h"
#include "startup/LoadingPopup.h"
#include "support/TestApp.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

TEST(ColorTags, EachTagTakesTheColourShortestFirstAndALoneOpeningStays) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"no tags at all", "no tags at all"},
        {"", ""},
        {"<#2F80ED>Terms</color>", "<#ABCDEF>Terms</color>"},
        // Shortest first: each tag ends at its own ">", not at the last one.
        {"a <#111111>b</color> c <#222>d</color>", "a <#ABCDEF>b</color> c <#ABCDEF>d</color>"},
        {"<link=\"privacy\"><#2F80ED>Privacy</color></link>", "<link=\"privacy\"><#ABCDEF>Privacy</color></link>"},
        {"a lone <# stays", "a lone <# stays"},
        {"<#FF0000>red</color> then <# alone", "<#ABCDEF>red</color> then <# alone"},
        // A tag does not run over a line break; a later one on its own line still counts.
        {"<#12\n34> <#1>x", "<#12\n34> <#ABCDEF>x"},
        {"<#>", "<#ABCDEF>"},
        {"<b>bold</b> <#x>", "<b>bold</b> <#ABCDEF>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceColorTags(c.text, "ABCDEF"), c.expected) << c.text;
    EXPECT_EQ(HexRGB(Color::FromHex(0x2458B8)), "2458B8");
    EXPECT_EQ(HexRGB(Color{1, 1, 1, 0.5f}), "FFFFFF");
}

struct Opened {
    std::vector<std::string> urls;
};

TestAppOptions FirstStart(const std::string& folder, Opened* opened) {
    TestAppOptions options;
    options.gameInterface = true;
    options.askConsent = true;
    options.locale = "en";
    options.dataFolder = folder;
    if (opened)
        options.device = [opened](Device& device) {
            device.SetUrlOpener([opened](const std::string& url) {
                opened->urls.push_back(url);
                return true;
            });
        };
    return options;
}

// Frames with a short real pause, until `done` (start-up waits on a worker's answer).
bool RunReal(TestApp& app, const std::function<bool()>& done, double realSeconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool AtHome() {
    return GameController::Loaded() && !Popup::GetByType<LoadingPopup>() && GameScene::SceneName() == "MainScene";
}

GdprPopup* OpenConsent(TestApp& app) {
    if (!app.RunUntil([] { return Popup::GetByType<GdprPopup>() && !Popup::GetByType<GdprPopup>()->IsOpening(); }, 5))
        return nullptr;
    return Popup::GetByType<GdprPopup>();
}

class Consent : public ::testing::Test {
protected:
    TempFolder temp;
    std::string folder = temp.File("data");
    Opened opened;
};

TEST_F(Consent, WaitsThenOpensTheBackdropFirstAndAcceptIsStoredTwiceAndNotAskedAgain) {
    {
        TestApp app({}, FirstStart(folder, &opened));
        // The loading dialog is up and done before the consent's wait starts.
        ASSERT_TRUE(RunReal(app, [&] { return app.LogContains("[LOADING] GDPR Show"); }));
        const double shown = app.GetEngine().UnscaledTime();
        ASSERT_TRUE(app.RunUntil([] { return Popup::GetByType<GDPRBlurPopup>() != nullptr; }, 3));
        const double waited = app.GetEngine().UnscaledTime() - shown;
        EXPECT_GE(waited, ConsentService::SHOW_DELAY - 1e-6);
        EXPECT_LE(waited, ConsentService::SHOW_DELAY + 0.05);
        // The dialog waits for the backdrop to have finished opening.
        GDPRBlurPopup* backdrop = Popup::GetByType<GDPRBlurPopup>();
        EXPECT_TRUE(backdrop->IsOpening());
        EXPECT_EQ(Popup::GetByType<GdprPopup>(), nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return !backdrop->IsOpening(); }, 2));
        app.Step();
        GdprPopup* dialog = OpenConsent(app);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(app.App().State()["dialogs"],
                  (std::vector<std::string>{"LoadingPopup", "GDPRBlurPopup", "GdprPopup"}));

        // Start-up stays where it is until the player accepts.
        app.Advance(3);
        EXPECT_FALSE(GameController::Loaded());
        EXPECT_FALSE(GdprPopup::IsAccept());
        ASSERT_TRUE(app.Tap("GdprPopup/welcome/buttonAccept"));
        EXPECT_EQ(app.GetEngine().Settings().GetInt(GdprPopup::ACCEPT_KEY, 0), 1);
        EXPECT_EQ(Wallet::GetCount(GdprPopup::ACCEPT_KEY, 0), 1);
        ASSERT_TRUE(RunReal(app, AtHome));
        EXPECT_EQ(Popup::GetByType<GDPRBlurPopup>(), nullptr);
        EXPECT_TRUE(app.LogContains("[LOADING] GDPR Accept"));
        EXPECT_TRUE(app.LogContains("[LOADING] GDPR Done"));
        app.GetEngine().SetPaused(true); // the save carries the counter
    }
    // The second start goes straight on.
    TestApp again({}, FirstStart(folder, &opened));
    ASSERT_TRUE(RunReal(again, AtHome));
    EXPECT_TRUE(again.LogContains("[LOADING] GDPR Done"));
    EXPECT_FALSE(again.LogContains("OpenDialog: GDPRBlurPopup"));
    EXPECT_FALSE(again.LogContains("OpenDialog: GdprPopup"));
    EXPECT_EQ(Wallet::GetCount(GdprPopup::ACCEPT_KEY, 0), 1);
}

TEST_F(Consent, TheMessagesTakeTheThemeColourAndTheirLinksLeadWhereTheySay) {
    TestApp app({}, FirstStart(folder, &opened));
    GdprPopup* dialog = nullptr;
    ASSERT_TRUE(RunReal(app, [&] { return (dialog = Popup::GetByType<GdprPopup>()) && !dialog->IsOpening(); }));
    const std::string accent = "<#" + HexRGB(ThemeController::Instance()->GetBaseColor("general")) + ">";
    for (Text* message : {dialog->descriptionWelcomeText, dialog->descriptionOptionsText}) {
        EXPECT_NE(message->text.find(accent), std::string::npos) << message->text;
        EXPECT_EQ(message->text.find("<#2F80ED>"), std::string::npos) << message->text;
    }

    // A tap on the words of the "details" link shows the details page.
    Node& text = dialog->descriptionWelcomeText->GetNode();
    app.Step();
    Rect rect = text.WorldRect();
    std::optional<Vec2> onDetails;
    for (float y = rect.y; y < rect.Top() && !onDetails; y += 8)
        for (float x = rect.x; x < rect.x + rect.width && !onDetails; x += 8)
            if (text.Get<TextLinks>()->LinkAt({x, y}) == "options") onDetails = Vec2{x, y};
    ASSERT_TRUE(onDetails);
    app.GetEngine().GetInput().PointerDown(*onDetails);
    app.GetEngine().GetInput().PointerUp(*onDetails);
    app.Step();
    EXPECT_FALSE(dialog->welcome->ActiveInHierarchy());
    EXPECT_TRUE(dialog->options->ActiveInHierarchy());
    ASSERT_TRUE(app.Tap("GdprPopup/options/buttonClose"));
    EXPECT_TRUE(dialog->welcome->ActiveInHierarchy());
    EXPECT_FALSE(dialog->options->ActiveInHierarchy());

    dialog->OnClickLink("terms", "Main");
    dialog->OnClickLink("privacy", "Options");
    dialog->OnClickLink("somewhere", "Main");
    const std::string site = GameInfo::Load().URL_SITE;
    EXPECT_EQ(opened.urls, (std::vector<std::string>{site + "/terms", site + "/privacy"}));
    EXPECT_TRUE(dialog->welcome->ActiveInHierarchy());
    EXPECT_NE(Popup::GetByType<GdprPopup>(), nullptr);
}

TEST_F(Consent, TheBackKeyIsKeptAndAnyCloseCountsAsAcceptance) {
    TestApp app({}, FirstStart(folder, &opened));
    GdprPopup* dialog = nullptr;
    ASSERT_TRUE(RunReal(app, [&] { return (dialog = Popup::GetByType<GdprPopup>()) && !dialog->IsOpening(); }));
    for (int i = 0; i < 3; ++i) {
        app.Back();
        app.Advance(0.6);
    }
    EXPECT_NE(Popup::GetByType<GdprPopup>(), nullptr);
    EXPECT_NE(Popup::GetByType<GDPRBlurPopup>(), nullptr);
    EXPECT_NE(Popup::GetByType<LoadingPopup>(), nullptr);
    EXPECT_FALSE(GdprPopup::IsAccept());

    // Closed by anything but Accept: the player goes on, and is not asked at every start.
    Popup::CloseByType<GdprPopup>();
    ASSERT_TRUE(RunReal(app, AtHome));
    EXPECT_EQ(app.GetEngine().Settings().GetInt(GdprPopup::ACCEPT_KEY, 0), 1);
    EXPECT_EQ(Wallet::GetCount(GdprPopup::ACCEPT_KEY, 0), 1);
}

TEST_F(Consent, EitherStoreCountsAndForcingAsksAnyway) {
    TestApp app({}, FirstStart(folder, &opened));
    ASSERT_TRUE(RunReal(app, [] { return Popup::GetByType<GdprPopup>() != nullptr; }));
    Popup::GetByType<GdprPopup>()->OnClickAccept();
    ASSERT_TRUE(RunReal(app, AtHome));
    IConsent& consent = *app.App().Services().consent;

    struct Case {
        int settings, counters;
        bool accepted;
    } cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, true}, {0, 0, false}, {2, 0, false}};
    for (const Case& c : cases) {
        app.GetEngine().Settings().SetInt(GdprPopup::ACCEPT_KEY, c.settings);
        Wallet::Set(GdprPopup::ACCEPT_KEY, c.counters);
        EXPECT_EQ(consent.IsAccept(), c.accepted) << c.settings << " " << c.counters;
        bool done = false;
        consent.Show(false, [&] { done = true; });
        // Given before: done at once, no dialog; else the wait runs first.
        EXPECT_EQ(done, c.accepted);
        app.Advance(ConsentService::SHOW_DELAY + 0.5);
        EXPECT_EQ(Popup::GetByType<GdprPopup>() != nullptr, !c.accepted);
        if (!c.accepted) {
            ASSERT_TRUE(app.RunUntil([] { return !Popup::GetByType<GdprPopup>()->IsOpening(); }, 2));
            Popup::GetByType<GdprPopup>()->OnClickAccept();
            EXPECT_TRUE(app.RunUntil([&] { return done; }, 3));
        }
    }
    // Forced: asked although given.
    bool done = false;
    consent.Show(true, [&] { done = true; });
    app.Advance(ConsentService::SHOW_DELAY + 0.5);
    EXPECT_FALSE(done);
    EXPECT_NE(Popup::GetByType<GdprPopup>(), nullptr);
}

// A new device restores the progress from the cloud slot, which carries the acceptance in
// the counters: once loaded it counts, though the device's own settings never held it.
TEST_F(Consent, AnAcceptanceRestoredFromTheCloudCounts) {
    std::string slot;
    {
        TestAppOptions options = FirstStart(folder, &opened);
        FakeGameServices* cloud = nullptr;
        options.gameServices = [&cloud] {
            auto made = std::make_unique<FakeGameServices>();
            cloud = made.get();
            return made;
        };
        TestApp app({}, options);
        ASSERT_TRUE(RunReal(app, [] { return Popup::GetByType<GdprPopup>() != nullptr; }));
        Popup::GetByType<GdprPopup>()->OnClickAccept();
        ASSERT_TRUE(RunReal(app, AtHome));
        Wallet::Set("stats.game.total", 3);
        app.GetEngine().SetPaused(true);
        ASSERT_TRUE(cloud->slotExists);
        slot = cloud->slot;
    }
    TempFolder other;
    TestAppOptions options = FirstStart(other.File("data"), &opened);
    options.askConsent = false; // this start's own asking is not what is looked at
    options.gameServices = [slot] {
        auto made = std::make_unique<FakeGameServices>();
        made->slot = slot;
        made->slotExists = true;
        return made;
    };
    TestApp device({}, options);
    ASSERT_TRUE(RunReal(device, AtHome));
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), 3);
    EXPECT_FALSE(device.GetEngine().Settings().HasKey(GdprPopup::ACCEPT_KEY));
    ConsentService consent(GameInfo::Load().URL_SITE);
    EXPECT_TRUE(consent.IsAccept());
    bool done = false;
    consent.Show(false, [&] { done = true; });
    EXPECT_TRUE(done);
    device.Advance(ConsentService::SHOW_DELAY + 0.5);
    EXPECT_EQ(Popup::GetByType<GdprPopup>(), nullptr);
}

} // namespace
} // namespace korvel
