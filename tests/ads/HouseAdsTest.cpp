// The desktop's house adverts on the whole app with its interface: the full-screen card
// and its countdown, the reward on closing, the settings that make each step fail, and the
// banner in the strip the play screen leaves for it, and its tap.

#include <gtest/gtest.h>

#include <fstream>

#include "ads/Ads.h"
#include "ads/AdsController.h"
#include "ads/AdsDriverFixture.h"
#include "ads/HouseAdCard.h"
#include "ads/HouseAdsSdk.h"
#include "board/PuzzleController.h"
#include "core/GameNotifications.h"
#include "game/PlaySceneHandler.h"
#include "platform/Input.h"
#include "support/TempFolder.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

struct HouseApp {
    TempFolder temp;
    std::unique_ptr<UiApp> ui;

    // `settings`: the settings store's file as JSON text.
    explicit HouseApp(const std::string& settings = "{}") {
        std::ofstream(temp.File("settings.json")) << settings;
        TestAppOptions options;
        options.ads = true;
        options.dataFolder = temp.Path();
        ui = std::make_unique<UiApp>("en", InterfaceOptions{}, options);
    }
    TestApp& App() { return ui->app; }
    AdsController& Driver() { return *App().App().Advertising(); }
    HouseAdsSdk& House() { return *App().App().HouseAds(); }
    HouseAdCard* Card() {
        Node* node = App().Find(HouseAdCard::NODE_NAME);
        return node && !node->IsDestroyed() ? node->Get<HouseAdCard>() : nullptr;
    }
    // Loads `unit` and waits for the answer.
    void Load(const std::string& unit) {
        Ads::LoadInterstitialAd(unit);
        App().RunUntil([this] { return !App().LogLines().empty() && App().LogContains("House ads: loaded"); }, 5);
        Driver().adsListener->interstitial.seconds = -1000; // the last one long ago
    }
};

TEST(HouseAds, CardClosesOnlyAfterItsCountdownAndThenCompletes) {
    HouseApp house;
    ASSERT_TRUE(Ads::IsReady());
    house.Load("Interstitial_Android_Display");
    Answers answer;
    Ads::ShowInterstitialAd("Interstitial_Android_Display", answer.Callback());
    house.App().Step();
    HouseAdCard* card = house.Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(house.App().LogContains("[ADS] Showing Ad: Interstitial_Android_Display"));
    EXPECT_FALSE(house.App().Tap("HouseInterstitial/buttonClose")) << "no close button during the countdown";
    house.App().Back();
    EXPECT_NE(house.Card(), nullptr) << "the back key cannot leave it early";
    // Nothing under the card can be pressed.
    Node& root = house.App().Root();
    Node* hit = Input::HitTest(root, root.WorldRect().Center());
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->Path().find(HouseAdCard::NODE_NAME), std::string::npos) << hit->Path();

    house.App().Advance(house.House().Settings().countdown + 0.1);
    EXPECT_EQ(answer.calls, 0);
    ASSERT_TRUE(house.App().Tap("HouseInterstitial/buttonClose"));
    house.App().Step();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(house.Card(), nullptr);
    EXPECT_TRUE(house.App().LogContains("[ADS] Complete Ad: Interstitial_Android_Display COMPLETED"));
}

TEST(HouseAds, RewardIsGrantedWhenTheCardIsClosed) {
    HouseApp house;
    bool loaded = false;
    house.Driver().LoadRewardedAd("Rewarded_Android", [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(house.App().RunUntil([&] { return loaded; }, 5));
    std::vector<AdsShowCompletionState> answers;
    house.Driver().ShowRewardedAd("Rewarded_Android", [&](AdsShowCompletionState s) { answers.push_back(s); });
    house.App().Step();
    ASSERT_NE(house.Card(), nullptr);
    EXPECT_TRUE(house.Card()->rewarded);
    house.App().Advance(house.House().Settings().countdown + 0.1);
    EXPECT_TRUE(answers.empty());
    house.App().Back(); // after the countdown the back key closes it too
    house.App().Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], AdsShowCompletionState::COMPLETED);
}

// The settings drive each failure of the SDK; the caller hears one false each time.
TEST(HouseAds, FailureSettingsDriveEveryFailurePath) {
    struct Case {
        const char* settings;
        const char* logged;
    } cases[] = {
        {R"({"ads_house_init_fail_rate": 1})", "[ADS] Init Failed: [INTERNAL_ERROR]: house ads: initialisation failed"},
        {R"({"ads_house_load_fail_rate": 1})", "[ADS] Load Interstitial Failed: [NO_FILL:Interstitial_Android] house ads: no fill"},
        {R"({"ads_house_show_fail_rate": 1})", "[ADS] Interstitial Show Failed: VIDEO_PLAYER_ERROR house ads: the show failed"},
    };
    for (const Case& c : cases) {
        HouseApp house(c.settings);
        Ads::LoadInterstitialAd("Interstitial_Android");
        house.App().Advance(1);
        if (house.Driver().adsListener) house.Driver().adsListener->interstitial.seconds = -1000;
        Answers answer;
        Ads::ShowInterstitialAd("Interstitial_Android", answer.Callback());
        house.App().Advance(InterstitialAdHandler::SHOW_START_LIMIT + 1);
        EXPECT_EQ(answer.calls, 1) << c.settings;
        EXPECT_EQ(answer.shown, 0) << c.settings;
        EXPECT_TRUE(house.App().LogContains(c.logged)) << c.settings;
        EXPECT_EQ(house.Card(), nullptr) << c.settings;
    }
}

TEST(HouseAds, LoadTakesTheDelayOfTheSettings) {
    HouseApp house(R"({"ads_house_load_delay": 2})");
    Ads::LoadInterstitialAd("Interstitial_Android");
    house.App().Advance(1.5);
    EXPECT_FALSE(house.Driver().adsListener->interstitial.loaded);
    house.App().Advance(1);
    EXPECT_TRUE(house.Driver().adsListener->interstitial.loaded);
}

// The banner lies in its strip under the controls, which stay under the board.
TEST(HouseAds, BannerFillsItsStripUnderTheControls) {
    HouseApp house;
    Wallet::Set("stats.game.total", 4); // the game about to start counts 5
    for (const char* flag : {"tutorial.game.classic", "tutorial.game.snake", "tutorial.game.spiral"})
        Wallet::Set(flag, 1);
    PlaySceneHandler* play = house.ui->ui->Screen<PlaySceneHandler>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(house.App().Tap("MainScene/buttonNew"));
    house.App().Advance(1);
    ASSERT_TRUE(house.App().Tap("SelectModePopup/modes[0]"));
    ASSERT_TRUE(house.App().RunUntil([&] { return play->isTimerActive; }, 10));
    house.App().Advance(house.Driver().bannerDelay + 0.5);
    ASSERT_TRUE(house.House().BannerShown());
    Node* banner = house.App().Find(std::string("bannerStrip/") + HouseAdsSdk::BANNER_NODE);
    ASSERT_NE(banner, nullptr);
    Rect strip = banner->WorldRect();
    Rect controls = house.App().Find("PlayScene/controls")->WorldRect();
    Rect board = play->puzzleController->GetNode().WorldRect();
    EXPECT_GT(strip.height, 0);
    EXPECT_LE(strip.Top(), controls.Bottom()) << "the banner stays below the controls";
    EXPECT_LE(controls.Top(), board.Bottom()) << "the controls stay below the board";

    // A tap on the banner is reported once, and the game goes on under it.
    int taps = 0;
    auto token = GameNotifications::onAdBannerClick.Subscribe([&taps] { ++taps; });
    ASSERT_TRUE(house.App().Tap(std::string("bannerStrip/") + HouseAdsSdk::BANNER_NODE));
    GameNotifications::onAdBannerClick.Unsubscribe(token);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(house.App().LogContains("House ads: banner tapped"));
    EXPECT_TRUE(play->isTimerActive);

    // The settings dialog hides it; leaving for home hides it too.
    ASSERT_TRUE(house.App().Tap("PlayScene/buttonSettings"));
    house.App().Advance(0.5);
    EXPECT_FALSE(house.House().BannerShown());
}

} // namespace
} // namespace korvel
