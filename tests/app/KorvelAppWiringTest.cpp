// What the application root wires where a fault would otherwise only show at run time:
// every dialog of its list opens by its type name, the services a test gives reach the
// screens and start-up that use them, and a root taken down leaves nothing behind for the
// next one.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/DialogList.h"
#include "app/KorvelApp.h"
#include "board/Level.h"
#include "startup/GameController.h"
#include "core/GameNotifications.h"
#include "startup/LoadingPopup.h"
#include "home/SelectModePopup.h"
#include "startup/StartupSequence.h"
#include "core/Wallet.h"
#include "game/CompletePopup.h"
#include "game/CompletionFlow.h"
#include "localization/LocalizationController.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "services/IAboutDialog.h"
#include "services/IConsent.h"
#include "services/NullAboutDialog.h"
#include "services/SettingsPopup.h"
#include "sound/SoundPlayer.h"
#include "sound/TempClip.h"
#include "support/FakePlayerServices.h"
#include "support/TestApp.h"
#include "themes/ThemeController.h"
#include "ui/BasePopup.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

TestAppOptions WithInterface(std::function<void(PlayerServices&)> services = {}) {
    TestAppOptions options;
    options.gameInterface = true;
    options.services = std::move(services);
    return options;
}

bool Started(TestApp& app) {
    return RunUntilStarted(app);
}

TEST(KorvelAppWiring, EveryListedDialogOpensByItsTypeNameAndCloses) {
    TestApp app({}, WithInterface());
    ASSERT_TRUE(Started(app));
    PopupController& popups = app.App().GetInterface()->Popups();
    std::vector<AssetDictionary> list = DialogList({});
    std::set<std::string> names;
    for (const AssetDictionary& entry : list) {
        SCOPED_TRACE(entry.assetId);
        EXPECT_TRUE(names.insert(entry.assetId).second) << "listed twice";
        EXPECT_TRUE(entry.templateBuilder) << "no builder";
        EXPECT_TRUE(popups.templatesByKey.count(entry.assetId)) << "not in the root's database";

        popups.OpenByName<BasePopup>(entry.assetId);
        app.Step();
        ASSERT_EQ(popups.GetPopups().size(), 1u);
        BasePopup* dialog = popups.GetPopups().back();
        EXPECT_EQ(dialog->PopupName(), entry.assetId);
        // Scripts reach it by the class's name.
        EXPECT_EQ(app.Find(entry.assetId), &dialog->GetNode());
        dialog->CloseDialog(true);
        app.Step();
        EXPECT_TRUE(popups.GetPopups().empty());
    }
    EXPECT_EQ(popups.templatesByKey.size(), list.size()) << "the database holds what the list names";
    EXPECT_FALSE(app.LogContains("Dialog key given twice"));
}

// An about dialog that is there, counting its openings.
struct CountedAbout final : IAboutDialog {
    int opened = 0;
    bool IsAvailable() const override { return true; }
    void Open() override { ++opened; }
};

TEST(KorvelAppWiring, TheSettingsDialogLinksToTheAboutDialogOnlyWhenOneIsThere) {
    for (bool given : {false, true}) {
        SCOPED_TRACE(given);
        CountedAbout* about = nullptr;
        TestApp app({}, WithInterface([&](PlayerServices& services) {
                        if (!given) {
                            services.about = std::make_unique<NullAboutDialog>();
                            return;
                        }
                        auto made = std::make_unique<CountedAbout>();
                        about = made.get();
                        services.about = std::move(made);
                    }));
        ASSERT_TRUE(Started(app));
        Popup::OpenByType<SettingsPopup>();
        ASSERT_TRUE(app.RunUntil([] {
            SettingsPopup* popup = Popup::GetByType<SettingsPopup>();
            return popup && !popup->IsOpening();
        }, 2));
        EXPECT_EQ(app.Find("SettingsPopup/buttonAbout") != nullptr, given);
        if (given) {
            ASSERT_TRUE(app.Tap("SettingsPopup/buttonAbout"));
            EXPECT_EQ(about->opened, 1);
        }
    }
}

// The result dialog of the play screen's flow asks the advertising driver the root holds,
// and its "new game" opens the new-game dialog with that driver.
TEST(KorvelAppWiring, TheCompletionFlowAndTheNewGameDialogUseTheRootsAdvertising) {
    FakeAdvertising* ads = nullptr;
    TestApp app({}, WithInterface([&](PlayerServices& services) {
                    auto made = std::make_unique<FakeAdvertising>();
                    made->unit = "Interstitial_Android";
                    ads = made.get();
                    services.advertising = std::move(made);
                }));
    ASSERT_TRUE(Started(app));
    CompletionFlow* flow = app.App().Completion();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(&flow->advertising, ads);

    auto level = std::make_shared<Level>();
    level->difficulty = Difficulty::Easy;
    auto shown = flow->ShowComplete(level);
    ASSERT_NE(Popup::GetByType<CompletePopup>(), nullptr);
    EXPECT_EQ(ads->loaded, std::vector<std::string>{"Interstitial_Android"});

    ASSERT_TRUE(flow->openNewGame) << "the root wires the result dialog's new game";
    flow->openNewGame({});
    SelectModePopup* select = Popup::GetByType<SelectModePopup>();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->useAds);
    EXPECT_EQ(ads->loaded.size(), 2u) << "the new-game dialog loads its own interstitial";
}

// The play screen's banner goes through the root's advertising: shown once a game runs,
// hidden when the screen is left.
TEST(KorvelAppWiring, ThePlayScreensBannerGoesThroughTheRootsAdvertising) {
    FakeAdvertising* ads = nullptr;
    TestApp app({}, WithInterface([&](PlayerServices& services) {
                    auto made = std::make_unique<FakeAdvertising>();
                    ads = made.get();
                    services.advertising = std::move(made);
                }));
    ASSERT_TRUE(Started(app));
    for (const char* flag : {"tutorial.game.classic", "tutorial.game.snake", "tutorial.game.spiral"})
        Wallet::Set(flag, 1);
    const int hiddenBefore = ads->bannersHidden;
    ASSERT_TRUE(app.Tap("MainScene/buttonNew"));
    app.Advance(0.6);
    ASSERT_TRUE(app.Tap("SelectModePopup/modes[0]"));
    ASSERT_TRUE(app.RunUntil([&] { return ads->bannersShown > 0 && !GameScene::IsChanging(); }, 10));
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
    ASSERT_TRUE(GameScene::ChangeTo(GameScene::MAIN));
    EXPECT_TRUE(app.RunUntil([&] { return ads->bannersHidden > hiddenBefore; }, 5));
}

// A consent that holds start-up over the loading dialog until it is given.
struct HeldConsent final : IConsent {
    std::function<void()> pending;
    bool forced = true;
    void Show(bool forceGDPR, std::function<void()> done) override {
        forced = forceGDPR;
        pending = std::move(done);
    }
    bool IsAccept() const override { return !pending; }
};

TEST(KorvelAppWiring, StartUpWaitsForConsentOverTheLoadingDialog) {
    HeldConsent* consent = nullptr;
    TestAppOptions options;
    options.services = [&](PlayerServices& services) {
        auto made = std::make_unique<HeldConsent>();
        consent = made.get();
        services.consent = std::move(made);
    };
    TestApp app({}, options);
    ASSERT_TRUE(app.RunUntil([&] { return bool(consent->pending); }, 5));
    EXPECT_FALSE(consent->forced);
    app.Advance(1);
    EXPECT_FALSE(GameController::Loaded());
    EXPECT_EQ(app.App().Game()->Sequence()->CurrentStep(), "Loading");
    consent->pending();
    consent->pending = nullptr;
    EXPECT_TRUE(RunUntilStarted(app));
}

// The static events the screens, dialogs and the game root subscribe to.
std::vector<size_t> Subscribers() {
    return {ThemeController::onThemeChanged.Count(),      ThemeController::onPreThemeChanged.Count(),
            GameScene::OnWillSceneEntered.Count(),       GameScene::OnSceneEntered.Count(),
            GameScene::OnSceneLeaved.Count(),            GameScene::OnDidSceneEntered.Count(),
            BasePopup::closing.Count(),                  LocalizationController::onLocalizationChanged.Count(),
            LocalizationController::onLocalizationInitialized.Count(),
            GameNotifications::onSave.Count(),           GameNotifications::onLevelStart.Count(),
            GameNotifications::onLevelEnd.Count(),       GameNotifications::onLevelQuit.Count()};
}

// A root used as a player would leaves no subscriber, instance, dialog or setting behind,
// so the next root (the next test) starts as the first did.
TEST(KorvelAppWiring, ARootTakenDownLeavesNothingForTheNext) {
    const std::vector<size_t> before = Subscribers();
    const size_t components = Component::LiveCount();
    {
        TestApp app({}, WithInterface());
        ASSERT_TRUE(Started(app));
        ThemeController::RaiseOnThemeChanged(1);
        Wallet::Add("stats.game.total", 3);
        GameScene::SetChangeTime(2.5f);
        Popup::OpenByType<SettingsPopup>();
        app.Advance(0.2); // a dialog still opening when the root goes
        ASSERT_NE(Popup::GetByType<SettingsPopup>(), nullptr);
    }
    EXPECT_EQ(Subscribers(), before);
    EXPECT_EQ(Component::LiveCount(), components);
    EXPECT_EQ(GameController::Current(), nullptr);
    EXPECT_EQ(PopupController::Instance(), nullptr);
    EXPECT_EQ(ThemeController::Instance(), nullptr);
    EXPECT_FLOAT_EQ(GameScene::ChangeTime(), GameScene::DEFAULT_CHANGE_TIME);

    TestApp next({}, WithInterface());
    EXPECT_EQ(Popup::GetByType<SettingsPopup>(), nullptr);
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), 0);
    ASSERT_TRUE(Started(next));
    EXPECT_EQ(next.App().State()["screen"], GameScene::MAIN);
    EXPECT_EQ(ThemeController::Theme(), 0);
}

// The sound player forwards to the root's sound set: once the root is gone a tap plays
// nothing and leaves no emitter behind.
TEST(KorvelAppWiring, TheSoundsGoWithTheRoot) {
    {
        TestAppOptions options;
        options.sounds = true;
        TestApp app({}, options);
        // The set is synthesised on its worker, on the real clock.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!SoundPlayer::GetSounds().GetInfoByTag("clickUI") && std::chrono::steady_clock::now() < until) {
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(SoundPlayer::GetSounds().GetInfoByTag("clickUI"));
    }
    EXPECT_EQ(SoundPlayer::GetSounds().GetInfoByTag("clickUI"), nullptr);
    SoundPlayer::PlayUIClick();
    EXPECT_TRUE(TempClip::tempClips.empty());
}

} // namespace
} // namespace korvel
