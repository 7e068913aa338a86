// The statistics and awards screens as a player sees them, empty and with real progress,
// in two themes, three languages and two phone shapes; each picture is written to
// <build>/looks/records_*.png and probed: the page's ground and cards in the theme's
// colours, the figures and labels drawn, the chart's bars in the accent colour.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "daily/DailyAwardsSource.h"
#include "daily/DailyController.h"
#include "platform/DateTime.h"
#include "records/AwardsDailyCell.h"
#include "records/AwardsSceneHandler.h"
#include "records/GameStats.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "records/StatsSceneHandler.h"
#include "records/StatsView.h"
#include "startup/GameController.h"
#include "support/PixelProbe.h"
#include "themes/ThemeController.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

// The folder is created on demand, and creating one that already exists is no error, so the
// pictures can be written in any order.
std::string Looks(const std::string& name) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/records_" + name + ".png";
}

// Writes straight into the live record and daily controllers, so the test calls it after loading
// has finished and before it enters a screen. The record filled is the Easy one, shown by the page
// node "Stats: easy".
void GiveProgress() {
    Record& hard = RecordController::Instance()->TryGetOrAddRecord(Mode::Game, Difficulty::Easy);
    // The numbers fit together: 8 wins of 12 games read as 66.67%, the 7, 3 and 2 below add up to
    // the 12 games started, and the best time 41 is the smallest entry of the times list.
    hard.GamesStarted = 12, hard.GamesWon = 8, hard.BestTime = 41, hard.BestMoves = 27;
    hard.Classic = 7, hard.Snake = 3, hard.Spiral = 2, hard.WinStreak = 3, hard.BestWinStreak = 5;
    // Eight wins fill the bars bar0 to bar7, so bar7 belongs to the last time, 58. The bar probe
    // in the test rests on this count.
    hard.times = {95, 80, 120, 61, 41, 77, 66, 58};
    auto& years = DailyController::Instance()->GetDailyData();
    for (int year : {2025, 2026}) {
        // The reference is to the object the unique_ptr owns, not to the pointer's place in the
        // container, so adding the next year does not invalidate it.
        auto& data = *years.emplace_back(std::make_unique<DailyData>(year));
        for (int month : {1, 2, 3, 5}) {
            auto& m = *data.Months().emplace_back(std::make_unique<DailyMonth>(year, month));
            // February gets a win on all of its days, 28 in both years, while the other months
            // stop at 9. April is left out, so complete months, partial months and a gap are all
            // present.
            int days = month == 2 ? DateTime::DaysInMonth(year, month) : 9;
            for (int d = 1; d <= days; ++d) m.Days().emplace_back(std::make_unique<DailyDay>(year, month, d))->AddWins();
        }
    }
}

struct Look {
    const char* locale;
    int height;
};

} // namespace

TEST(RecordsLooks, BothScreensEmptyAndWithProgressInTwoThemesThreeLanguagesTwoShapes) {
    // Six looks, two themes and two states make 24 app runs and 48 pictures.
    const Look looks[] = {{"en", 1920}, {"de", 1920}, {"ja", 1920}, {"en", 2400}, {"de", 2400}, {"ja", 2400}};
    for (const Look& look : looks)
        for (int theme : {0, 1})
            for (bool progress : {false, true}) {
                // Gives for example "en_1080x1920_theme0_empty". It names both the failure trace
                // and the picture, so no combination overwrites another's file.
                std::string name = std::string(look.locale) + "_1080x" + std::to_string(look.height) + "_theme" +
                                   std::to_string(theme) + (progress ? "_progress" : "_empty");
                SCOPED_TRACE(name);
                TestAppOptions options;
                options.engine.screenWidth = 1080;
                options.engine.screenHeight = look.height;
                // A new app for every combination: an empty case follows a progress case when the
                // theme changes, and it must not find the earlier records.
                UiApp ui(look.locale, {}, options);
                ASSERT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }));
                // The awards screen asks for its daily data through this callback. Collecting
                // happens when it is called, so progress given further down is still included.
                ui.ui->Screen<AwardsSceneHandler>()->getDailyDate = [] {
                    return DailyAwardsSource::Collect(*DailyController::Instance());
                };
                ThemeController::RaiseOnThemeChanged(theme);
                if (progress) GiveProgress();
                // The expected colours are read from the theme itself, so changing a palette does
                // not break the probes.
                Color background = ui.theme->GetBaseColor(theme, "background");
                Color panel = ui.theme->GetBaseColor(theme, "panel");
                Color general = ui.theme->GetBaseColor(theme, "general");

                ASSERT_TRUE(ui.Enter(GameScene::STATS));
                ui.app.Advance(0.3);
                Screenshot shot = ui.app.Capture();
                ASSERT_TRUE(shot.SavePng(Looks("stats_" + name)));
                // The root's rectangle relates node positions to screenshot pixels. It is taken
                // once and reused for the awards screen, since the output size stays the same.
                Rect canvas = ui.app.Root().WorldRect();
                Node& stats = *ui.app.Find("Scenes/StatsScene");
                EXPECT_TRUE(Shows(AtNode(shot, canvas, stats, 0.5f, 0.005f), background)) << "the page's ground";
                Node* card = stats.Find("Stats: easy")->Find("gamesGroup")->Find("card");
                EXPECT_TRUE(Shows(AtNode(shot, canvas, *card, 0.5f, 0.08f), panel)) << "a card";
                // These checks ask how much is drawn inside a label's node, not what it says, so
                // one threshold serves all three languages.
                EXPECT_GT(MarkedIn(shot, canvas, *stats.Find("Stats: easy")->Find("gameStartedText")), 20);
                EXPECT_GT(MarkedIn(shot, canvas, *stats.Find("Stats: easy")->Find("winRateTextTitle")), 20);
                EXPECT_GT(MarkedIn(shot, canvas, *stats.Find("tab0")), 20) << "the selected tab";
                Node* bar = stats.Find("Stats: easy")->Find("bar7");
                if (progress)
                    EXPECT_TRUE(Shows(AtNode(shot, canvas, *bar, 0.5f, 0.9f), general)) << "the last win's bar";
                else
                    EXPECT_FALSE(bar->active);

                ASSERT_TRUE(ui.Enter(GameScene::AWARDS));
                ui.app.Advance(0.3);
                shot = ui.app.Capture();
                ASSERT_TRUE(shot.SavePng(Looks("awards_" + name)));
                Node& awards = *ui.app.Find("Scenes/AwardsScene");
                EXPECT_TRUE(Shows(AtNode(shot, canvas, awards, 0.5f, 0.005f), background));
                EXPECT_GT(MarkedIn(shot, canvas, *awards.Find("dailyTab")), 20);
                // Both years hold the same months, so the probes do not depend on which year's
                // block comes first. The list is checked for being empty before its first element
                // is taken.
                if (progress) {
                    auto* handler = ui.ui->Screen<AwardsSceneHandler>();
                    ASSERT_FALSE(handler->ShownBlocks().empty());
                    Node* block = handler->ShownBlocks()[0].Get();
                    ASSERT_NE(block, nullptr);
                    EXPECT_GT(MarkedIn(shot, canvas, *block->Find("yearText")), 20) << "the year";
                    EXPECT_GT(MarkedIn(shot, canvas, *block->Find("month2")->Find("monthText")), 20) << "a month";
                } else {
                    EXPECT_GT(MarkedIn(shot, canvas, *awards.Find("dailyPage")->Find("emptyTitle")), 20);
                }
                // Puts the first theme back, so the next app does not start from this round's
                // choice.
                ThemeController::RaiseOnThemeChanged(0);
            }
}

} // namespace korvel
