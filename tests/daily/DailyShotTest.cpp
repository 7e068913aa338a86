// The daily screen's pictures, written for looking at (build/…/looks/daily_*.png) and probed:
// a month with medals, a ring and today selected; the medal flight half-way; the cup award;
// the restore and tutorial dialogs. Two themes, three languages, two phone shapes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Wallet.h"
#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyChallengeCell.h"
#include "daily/DailyController.h"
#include "daily/DailySceneHandler.h"
#include "daily/RestoreDailyPopup.h"
#include "daily/TutorialDailyPopup.h"
#include "platform/Button.h"
#include "platform/DrawOnTop.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "records/AwardPopup.h"
#include "startup/GameController.h"
#include "support/PixelProbe.h"
#include "support/TestApp.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

// Boots the interface once for each row of theme, language and screen height, prepares two months
// of progress in SetUp, and walks one long test through the daily screen and its dialogs. At each
// stop it takes a screenshot, saves it under a name made from the row, and probes the pixels at
// chosen nodes for theme colours or for enough drawn marks. The stops build on each other, since
// each begins on the screen the one before has left, so their order matters. Looks creates the
// folder when needed and gives the path for one picture.
std::string Looks(const std::string& name) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/daily_" + name + ".png";
}

// The width is fixed at 1080 in SetUp, so the height alone decides the shape of the phone.
struct Look {
    int theme;
    const char* locale;
    int height;
};

class DailyShots : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override {
        const Look& look = GetParam();
        TestAppOptions options;
        options.now = DateTime(2026, 3, 20, 10);
        options.gameInterface = true;
        options.locale = look.locale;
        options.engine.screenWidth = 1080;
        options.engine.screenHeight = look.height;
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, options);
        ASSERT_TRUE(app->RunUntil([] { return GameController::Loaded() && !GameScene::IsChanging(); }, 10));
        app->Advance(1);
        Wallet::Set("tutorial.scene.daily", 1);
        ThemeController::RaiseOnThemeChanged(look.theme);
        DailyController& daily = *DailyController::Instance();
        // March: medals on the first ten days, the 12th started and 40 % solved; February
        // complete, its cup not yet presented.
        for (int d = 1; d <= 10; ++d) Win(2026, 3, d);
        DailyDay* started = daily.CalculateDailyLevel(2026, 3, 12);
        started->level->SetCurrentPuzzle(started->level->puzzle);
        // A fill between 0 and 1 gives the 12th a partly drawn ring, and the current puzzle set
        // above makes the restore dialog appear for it later.
        started->level->fill = 0.4f;
        // February is worked on last, yet the screen is expected to open on March: it follows the
        // last daily started, and solving days through the controller does not start one.
        for (int d = 1; d <= 28; ++d) Win(2026, 2, d);
        // Language, height and theme together differ in every row, so no row overwrites the
        // pictures of another.
        name = std::to_string(look.height) + "_" + look.locale + "_theme" + std::to_string(look.theme);
    }
    void TearDown() override {
        // Puts the theme back to 0 while the app is still alive, so that the next row does not
        // begin with this one's theme.
        ThemeController::RaiseOnThemeChanged(0);
        app.reset();
    }
    void Win(int y, int m, int d) {
        DailyController::Instance()->CalculateDailyLevel(y, m, d);
        DailyController::Instance()->PuzzleSolved();
    }
    bool Enter(const char* scene) {
        return GameScene::ChangeTo(scene) && app->RunUntil([] { return !GameScene::IsChanging(); }, 10) &&
               (app->Advance(0.6), true);
    }
    DailySceneHandler& Screen() { return *app->App().GetInterface()->Screen<DailySceneHandler>(); }
    // Reads the colour from the theme in use, so the same checks hold for both themes.
    Color Theme(const char* key) { return ThemeController::Instance()->GetBaseColor(key); }

    std::unique_ptr<TestApp> app;
    std::string name;
};

TEST_P(DailyShots, TheMonthTheFlightTheCupAndTheDialogs) {
    ASSERT_TRUE(Enter(GameScene::DAILY));
    // The root's rectangle lets the probes relate a node's place in the world to a place in the
    // picture; it serves every screenshot below.
    Rect canvas = app->Root().WorldRect();
    // This is the March page. It is used up to the tap on the previous month, after which another
    // page is current.
    DailyChallengeCell& page = *Screen().CurrentChallenge();
    Screenshot month = app->Capture();
    ASSERT_TRUE(month.SavePng(Looks("month_" + name)));
    // Today (20th) is selected: its mark in the accent colour, its number in "dateSelect".
    CalendarDateItem& today = *page.ItemOfDay(20);
    EXPECT_TRUE(Shows(AtNode(month, canvas, *today.activeGraphic, 0.5f, 0.15f), Theme("general")));
    // The counts are lower bounds, not exact values, because the number of marked pixels changes
    // with language, theme and screen height.
    EXPECT_GT(MarkedIn(month, canvas, today.dayText->GetNode()), 20);
    // A medal is drawn in its own colours (not the card), the ring in "dateMark" on the card.
    EXPECT_FALSE(Shows(AtNode(month, canvas, *page.ItemOfDay(4)->medalGraphic, 0.5f, 0.65f), Theme("panel")));
    EXPECT_TRUE(Shows(AtNode(month, canvas, *page.ItemOfDay(12)->fillObject, 0.55f, 0.03f), Theme("dateMark"), 24));
    EXPECT_GT(MarkedIn(month, canvas, page.cupGraphic->GetNode()), 50) << "the locked cup";
    EXPECT_GT(MarkedIn(month, canvas, page.medalText->GetNode()), 20) << "10/31";
    EXPECT_EQ(page.medalText->text, "10/31");

    // A medal flying from the 7th's cell to the 15th's, half-way (over the 11th).
    CalendarDateItem& target = *page.ItemOfDay(15);
    // The 15th is not among the solved days, so its own medal is hidden until the flying one
    // lands.
    target.ShowDefault();
    page.ShowFlyMedal(15, page.ItemOfDay(7)->medalGraphic, {});
    // The 7th is at the end of the first row and the 15th at the start of the third, so half the
    // flight time puts the medal near the middle of the second row, where the 11th is.
    app->Advance(DailyChallengeCell::FLY_TIME / 2);
    Node* flying = nullptr;
    page.GetNode().Visit([&](Node& n) {
        // The medal in flight has no name to look up; it is recognised by the component that draws
        // it above the cells.
        if (n.Get<DrawOnTop>()) flying = &n;
        return true;
    });
    ASSERT_NE(flying, nullptr);
    Screenshot flight = app->Capture();
    ASSERT_TRUE(flight.SavePng(Looks("flight_" + name)));
    Vec2 from = page.ItemOfDay(7)->medalGraphic->WorldRect().Center();
    Vec2 to = target.medalGraphic->WorldRect().Center();
    Vec2 at = flying->WorldRect().Center();
    // Taking the smaller and the larger value makes the check independent of which way y grows.
    // The margin of 10 rules out a medal still at its start or already at its goal.
    EXPECT_GT(at.y, std::min(from.y, to.y) + 10) << "between the two cells";
    EXPECT_LT(at.y, std::max(from.y, to.y) - 10);
    EXPECT_GT(MarkedIn(flight, canvas, *flying), 50);
    app->Advance(1);
    EXPECT_TRUE(target.medalGraphic->active);

    // February: the wave, then its cup.
    ASSERT_TRUE(app->Tap("DailyScene/buttonPreviousMonth"));
    // SetUp completed February without showing its cup, so paging to that month is what brings up
    // the dialog.
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<AwardPopup>() != nullptr; }, 6));
    app->Advance(1.6);
    AwardPopup& award = *Popup::GetByType<AwardPopup>();
    Screenshot cup = app->Capture();
    ASSERT_TRUE(cup.SavePng(Looks("cup_" + name)));
    EXPECT_GT(MarkedIn(cup, canvas, award.cup->GetNode()), 500) << "the cup";
    EXPECT_GT(MarkedIn(cup, canvas, award.messageText->GetNode()), 50) << award.messageText->text;
    EXPECT_GT(MarkedIn(cup, canvas, award.buttonNext->GetNode()), 50);
    ASSERT_TRUE(app->Tap("AwardPopup/buttonNext"));
    app->Advance(1.5);

    // The restore dialog for the 12th, and the tutorial.
    DailyController::Instance()->StartDailyGame(2026, 3, 12);
    ASSERT_TRUE(app->RunUntil([] { return Popup::GetByType<RestoreDailyPopup>() != nullptr; }, 5));
    app->Advance(0.6);
    RestoreDailyPopup& restore = *Popup::GetByType<RestoreDailyPopup>();
    Screenshot restoreShot = app->Capture();
    ASSERT_TRUE(restoreShot.SavePng(Looks("restore_" + name)));
    EXPECT_GT(MarkedIn(restoreShot, canvas, restore.titleText->GetNode()), 50) << restore.titleText->text;
    EXPECT_NE(restore.titleText->text.find(" - "), std::string::npos);
    EXPECT_GT(MarkedIn(restoreShot, canvas, restore.restartButton->GetNode()), 50);
    // The back key starts nothing, so the daily screen stays in place for the tutorial to open
    // over.
    app->Back();
    app->Advance(0.6);

    // Opened directly, because SetUp has marked the tutorial as seen and it would not come up by
    // itself.
    Popup::OpenByType<TutorialDailyPopup>();
    app->Advance(0.6);
    TutorialDailyPopup& tutorial = *Popup::GetByType<TutorialDailyPopup>();
    Screenshot tutorialShot = app->Capture();
    ASSERT_TRUE(tutorialShot.SavePng(Looks("tutorial_" + name)));
    EXPECT_GT(MarkedIn(tutorialShot, canvas, tutorial.titleText->GetNode()), 50);
    EXPECT_GT(MarkedIn(tutorialShot, canvas, tutorial.info1Text->GetNode()), 50);
}

// Six rows stand in for the twelve possible combinations: each language appears with both themes
// and both heights.
INSTANTIATE_TEST_SUITE_P(Looks, DailyShots,
                         ::testing::Values(Look{0, "en", 1920}, Look{1, "en", 2400}, Look{0, "de", 2400},
                                           Look{1, "de", 1920}, Look{0, "ja", 1920}, Look{1, "ja", 2400}),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names and needs them to be unique, so a locale written with a
                             // hyphen would have to be changed here first.
                             return std::string(info.param.locale) + "_" + std::to_string(info.param.height) +
                                    "_theme" + std::to_string(info.param.theme);
                         });

} // namespace
} // namespace korvel
