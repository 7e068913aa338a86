// The house adverts as a player sees them: the play screen with its banner, and the
// interstitial card during its countdown and with its close button, in two themes, three
// languages, a tall phone (one the banner rule allows) and a tablet. Each picture is written
// to <build>/looks/ads_*.png and checked: every label drawn and fitting its box, the banner
// under the controls, the card over the whole screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/Ads.h"
#include "ads/AdsController.h"
#include "ads/HouseAdCard.h"
#include "ads/HouseAdsSdk.h"
#include "board/PuzzleController.h"
#include "core/Wallet.h"
#include "game/PlaySceneHandler.h"
#include "rating/ServiceDialogLooks.h"
#include "support/LooksFolder.h"
#include "support/TempFolder.h"
#include "themes/ThemeController.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

std::string Looks(const std::string& name) { return LooksFile("ads_" + name); }

// Twelve runs: 3 languages x 2 shapes x 2 themes, each on an app of its own and each saving three
// pictures. A failed ASSERT leaves the whole test, so the combinations after it are not run; a
// failed EXPECT lets them go on.
TEST(HouseAdsLooks, BannerAndCardInTwoThemesThreeLanguagesOnAPhoneAndATablet) {
    struct Shape {
        int width, height;
    } shapes[] = {{1080, 2340}, {1536, 2048}};
    for (const char* locale : {"en", "de", "ja"})
        for (const Shape& shape : shapes)
            for (int theme : {0, 1}) {
                // The first run gives "en_1080x2340_theme0". All three parts are needed, or one
                // run's pictures would overwrite another's.
                std::string name = std::string(locale) + "_" + std::to_string(shape.width) + "x" +
                                   std::to_string(shape.height) + "_theme" + std::to_string(theme);
                SCOPED_TRACE(name);
                // Declared before the app, so it is destroyed after it: the data folder outlives
                // its user.
                TempFolder temp;
                std::ofstream(temp.File("settings.json")) << "{}";
                TestAppOptions options;
                options.ads = true;
                options.dataFolder = temp.Path();
                options.engine.screenWidth = shape.width;
                options.engine.screenHeight = shape.height;
                UiApp ui(locale, InterfaceOptions{}, options);
                ThemeController::RaiseOnThemeChanged(theme);
                Wallet::Set("stats.game.total", 4); // the banner is due from the second game on
                // With these flags set the tutorials count as seen; otherwise a first game opens
                // its tutorial over the board.
                for (const char* flag : {"tutorial.game.classic", "tutorial.game.snake", "tutorial.game.spiral"})
                    Wallet::Set(flag, 1);
                PlaySceneHandler* play = ui.ui->Screen<PlaySceneHandler>();
                ASSERT_TRUE(ui.app.Tap("MainScene/buttonNew"));
                ui.app.Advance(1);
                ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[0]"));
                ASSERT_TRUE(ui.app.RunUntil([&] { return play->isTimerActive; }, 10));
                AdsController& driver = *ui.app.App().Advertising();
                HouseAdsSdk& house = *ui.app.App().HouseAds();
                // Counted from the running timer, with half a second to spare beyond the driver's
                // own delay.
                ui.app.Advance(driver.bannerDelay + 0.5);
                ASSERT_TRUE(house.BannerShown());

                Screenshot shot = ui.app.Capture();
                // Saved ahead of the layout checks, so a run that fails them still leaves its
                // picture to look at.
                ASSERT_TRUE(shot.SavePng(Looks("banner_" + name)));
                Rect canvas = ui.app.Root().WorldRect();
                Node* banner = ui.app.Find(std::string("bannerStrip/") + HouseAdsSdk::BANNER_NODE);
                ASSERT_NE(banner, nullptr);
                EXPECT_GT(ServiceDialogLooks::ExpectLabelsFit(shot, canvas, *banner), 0);
                Rect strip = banner->WorldRect();
                EXPECT_TRUE(ServiceDialogLooks::Inside(strip, canvas)) << "the banner on the screen";
                // World y grows upwards, so "under" means the strip's top is no higher than the
                // controls' bottom edge; touching is allowed.
                EXPECT_LE(strip.Top(), ui.app.Find("PlayScene/controls")->WorldRect().Bottom())
                    << "the banner under the controls";

                // The interstitial, loaded long after the last one.
                Ads::LoadInterstitialAd("Interstitial_Android_Display");
                ASSERT_TRUE(ui.app.RunUntil([&] { return ui.app.LogContains("House ads: loaded"); }, 5));
                // Moving the last showing back in time replaces a real wait, and has to happen
                // before the show is asked for.
                driver.adsListener->interstitial.seconds = -1000;
                bool answered = false;
                // Only the fact of an answer is kept; whether it was true or false is ignored
                // here.
                Ads::ShowInterstitialAd("Interstitial_Android_Display", [&answered](bool) { answered = true; });
                ui.app.Advance(0.5);
                Node* card = ui.app.Find(HouseAdCard::NODE_NAME);
                ASSERT_NE(card, nullptr);
                // The order matters: the first picture is taken 0.5 s after the show call, the
                // second a further countdown + 0.5 s later, when the close button is there. The
                // card stays open between them, so `card` serves both.
                for (const char* moment : {"countdown", "close"}) {
                    if (std::string(moment) == "close") ui.app.Advance(house.Settings().countdown + 0.5);
                    Screenshot cardShot = ui.app.Capture();
                    ASSERT_TRUE(cardShot.SavePng(Looks(std::string("card_") + moment + "_" + name)));
                    EXPECT_GT(ServiceDialogLooks::ExpectLabelsFit(cardShot, canvas, *card), 4) << moment;
                    Rect covered = card->WorldRect();
                    // Compares sizes only, with one unit allowed for rounding.
                    EXPECT_TRUE(covered.width >= canvas.width - 1 && covered.height >= canvas.height - 1)
                        << "the card covers the screen";
                }
                // Works only after the "close" pass above, since the button cannot be tapped
                // during the countdown.
                ASSERT_TRUE(ui.app.Tap("HouseInterstitial/buttonClose"));
                ui.app.Step();
                EXPECT_TRUE(answered);
            }
}

} // namespace
} // namespace korvel
