// The other games as a player sees them: the home entry with its badge and the dialog of
// the configured games (one installed, two new), in two themes, three languages, a tall
// phone and a tablet; each picture is written to <build>/looks/promotion_*.png and probed:
// the entry's words and badge, each cell's icon and name, the marks in the theme's colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/Wallet.h"
#include "home/MainSceneHadler.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TextScale.h"
#include "promotion/InstalledApps.h"
#include "promotion/OurGameCell.h"
#include "promotion/OurGamesController.h"
#include "promotion/OurGamesPopup.h"
#include "rating/ServiceDialogLooks.h"
#include "support/LooksFolder.h"
#include "support/PixelProbe.h"
#include "themes/ThemeController.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

// For example "home_en_1080x2400_theme0" becomes "promotion_home_en_1080x2400_theme0".
std::string Looks(const std::string& name) { return LooksFile("promotion_" + name); }

// Three languages, four shapes and two themes give 24 passes, each with its own app and two
// pictures. A pass sets up the wallet and the installed file first, then enters home, probes the
// entry, opens the dialog and probes that.
TEST(OurGamesLooks, TheEntryAndTheDialogInTwoThemesThreeLanguagesOnAPhoneAndATablet) {
    struct Shape {
        int width, height;
        int textSize; // the player's text size, in percent
    } shapes[] = {{1080, 2400, 100}, {1536, 2048, 100}, {1080, 2400, 130}, {1536, 2048, 130}};
    for (const char* locale : {"en", "de", "ja"})
        for (const Shape& shape : shapes)
            for (int theme : {0, 1}) {
                // For example "de_1536x2048_theme1_text130"; at 100 percent the text part is left
                // out.
                std::string name = std::string(locale) + "_" + std::to_string(shape.width) + "x" +
                                   std::to_string(shape.height) + "_theme" + std::to_string(theme) +
                                   (shape.textSize != 100 ? "_text" + std::to_string(shape.textSize) : "");
                SCOPED_TRACE(name);
                TestAppOptions options;
                options.engine.screenWidth = shape.width;
                options.engine.screenHeight = shape.height;
                UiApp ui(locale, {}, options);
                // Set on every pass, at 100 as well, so that no pass depends on the size the one
                // before it used.
                ASSERT_TRUE(TextScale::SetPercent(shape.textSize));
                // Has to be in place before the dialog opens. Tangle is the one installed game, so
                // it gets the installed mark while the others can still be new.
                ASSERT_TRUE(FileSystem::WriteText(FileSystem::Join(ui.app.DataFolder(), InstalledApps::FILE_NAME),
                                                  "[\"com.korvel.tangle\"]"));
                ThemeController::RaiseOnThemeChanged(theme);
                Wallet::Set("stats.game.total", 1); // a game played: the badge is due
                // The badge is decided on entering home, and the app was already running before
                // the count was set, so home is left and entered again.
                ASSERT_TRUE(ui.Enter(GameScene::STATS));
                ASSERT_TRUE(ui.Enter(GameScene::MAIN));
                ui.app.Advance(1.2); // past the badge's punch
                Color warning = ui.theme->GetBaseColor(theme, "warning");

                Screenshot shot = ui.app.Capture();
                // Saved before the probes, so a failing probe leaves its picture to look at.
                ASSERT_TRUE(shot.SavePng(Looks("home_" + name)));
                Rect canvas = ui.app.Root().WorldRect();
                OurGamesController* entry = ui.ui->Screen<MainSceneHadler>()->ourGames;
                ASSERT_NE(entry, nullptr);
                EXPECT_GT(MarkedIn(shot, canvas, entry->titleText->GetNode()), 20) << "the entry's words";
                EXPECT_TRUE(Shows(AtNode(shot, canvas, *entry->badge->FindChild("dot")), warning)) << "the badge";
                // The badge may sit at most one unit either side of where the words end: with a
                // right edge of 400, its x must lie from 399 to 401.
                Rect badge = entry->badge->WorldRect(), title = entry->titleText->GetNode().WorldRect();
                EXPECT_GE(badge.x, title.Right() - 1) << "the badge after the words";
                EXPECT_LE(badge.x, title.Right() + 1);

                ASSERT_TRUE(ui.app.Tap("MainScene/ourGames"));
                ui.app.Advance(0.8);
                auto* popup = Popup::GetByType<OurGamesPopup>();
                ASSERT_NE(popup, nullptr);
                // The first picture shows home without the dialog, so the probes below need a new
                // one.
                shot = ui.app.Capture();
                ASSERT_TRUE(shot.SavePng(Looks("dialog_" + name)));
                EXPECT_GT(MarkedIn(shot, canvas, popup->ourGamesText->GetNode()), 20) << "the title";
                // The result must be above 5, so a dialog in which no labels were found cannot
                // pass.
                EXPECT_GT(ServiceDialogLooks::ExpectLabelsFit(shot, canvas, popup->GetNode()), 5);
                ASSERT_EQ(popup->cells.size(), 5u);
                for (OurGameCell* cell : popup->cells) {
                    SCOPED_TRACE(cell->GetNode().name);
                    EXPECT_GT(MarkedIn(shot, canvas, cell->title->GetNode()), 20) << "the name";
                    EXPECT_GT(MarkedIn(shot, canvas, cell->icon->GetNode()), 200) << "the icon";
                    // Every mark stands clear of the icon (the picture is square, centred in its box).
                    Rect box = cell->icon->GetNode().WorldRect();
                    // The picture fills the shorter side of its box. A box of 200 by 160 gives a
                    // side of 160, moved 20 in from the left and 0 from the bottom; measuring
                    // against the whole box would reject marks that stand in its empty margins.
                    float side = std::min(box.width, box.height);
                    Rect icon{box.x + (box.width - side) / 2, box.y + (box.height - side) / 2, side, side};
                    // A mark that is switched off is not drawn, so its place does not matter.
                    for (Node* mark : {cell->badge, cell->badgeNew})
                        if (mark->active) {
                            Rect m = mark->WorldRect();
                            // Two rectangles are apart as soon as one lies wholly beyond any
                            // single side of the other; touching edges count as apart. The y axis
                            // points up, so Top is the larger y.
                            bool apart = m.x >= icon.Right() || m.Right() <= icon.x || m.y >= icon.Top() ||
                                         m.Top() <= icon.y;
                            EXPECT_TRUE(apart) << "a mark over the icon";
                        }
                }
                // Glimmer is not in the installed file and the badge was raised in this run, which
                // together make it new.
                Node* glimmer = ui.app.Find("OurGamesPopup/cell_com.korvel.glimmer/badgeNew");
                ASSERT_TRUE(glimmer && glimmer->IsVisible());
                EXPECT_TRUE(Shows(AtNode(shot, canvas, *glimmer, 0.06f, 0.5f), warning)) << "the new mark";
                Node* tangle = ui.app.Find("OurGamesPopup/cell_com.korvel.tangle/badge");
                ASSERT_TRUE(tangle && tangle->IsVisible());
                EXPECT_TRUE(Shows(AtNode(shot, canvas, *tangle, 0.5f, 0.12f), ui.theme->GetBaseColor(theme, "toggleOn")))
                    << "the installed mark";
                // The next pass, or the next test, starts from theme 0 again.
                ThemeController::RaiseOnThemeChanged(0);
            }
}

} // namespace
} // namespace korvel
