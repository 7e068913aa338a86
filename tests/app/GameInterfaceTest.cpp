// The app as a player starts it: start-up shows the loading dialog, reaches the home screen
// and leaves the navigation bar working.

#include <gtest/gtest.h>

#include "core/Wallet.h"

#include "app/KorvelApp.h"
#include "game/TutorialGamePopup.h"
#include "services/SettingsPopup.h"
#include "startup/GameController.h"
#include "startup/LoadingPopup.h"
#include "platform/Group.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "support/TestApp.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

TestAppOptions WithInterface() {
    TestAppOptions options;
    options.gameInterface = true;
    return options;
}

TEST(GameInterface, StartUpShowsTheLoadingDialogAndEndsOnTheHomeScreen) {
    TestApp app({}, WithInterface());
    ASSERT_NE(app.App().GetInterface(), nullptr);
    app.Step();
    LoadingPopup* loading = Popup::GetByType<LoadingPopup>();
    ASSERT_NE(loading, nullptr) << "the loading dialog is up while start-up runs";
    EXPECT_FALSE(GameController::Loaded());
    // It appears over a second, then start-up goes on to the home screen and closes it.
    ASSERT_TRUE(app.RunUntilWorkDone([] { return GameController::Loaded(); }));
    EXPECT_EQ(app.App().State()["screen"], "MainScene");
    ASSERT_TRUE(app.RunUntil([] { return Popup::GetByType<LoadingPopup>() == nullptr; }, 3));
    EXPECT_EQ(app.App().State()["dialogs"], nlohmann::ordered_json::array());
    EXPECT_TRUE(app.LogContains("Loading Show"));
}

TEST(GameInterface, TheBarLeadsToEveryPageAndBackHome) {
    TestApp app({}, WithInterface());
    ASSERT_TRUE(
        app.RunUntilWorkDone([] { return GameController::Loaded() && !Popup::GetByType<LoadingPopup>(); }));
    Wallet::Set("tutorial.scene.daily", 1); // the daily tutorial has tests of its own
    struct Step {
        const char* tab;
        const char* screen;
    } steps[] = {
        {"navigation/dayChallengeButton", "DailyScene"},
        {"navigation/awardsButton", "AwardsScene"},
        {"navigation/statsButton", "StatsScene"},
        {"navigation/homeButton", "MainScene"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(app.Tap(step.tab)) << step.tab;
        app.Advance(2.5); // both fade halves
        EXPECT_EQ(app.App().State()["screen"], step.screen) << step.tab;
    }
}

// The settings dialog offers the game tutorial again: the row is there in the app and opens
// the tutorial of the type home shows.
TEST(GameInterface, TheSettingsDialogReplaysTheGameTutorial) {
    TestApp app({}, WithInterface());
    ASSERT_TRUE(
        app.RunUntil([] { return GameController::Loaded() && !Popup::GetByType<LoadingPopup>(); }, 10));
    app.Advance(1);
    ASSERT_TRUE(app.Tap("MainScene/safeArea/header/buttonSettings"));
    app.Advance(0.6);
    ASSERT_NE(Popup::GetByType<SettingsPopup>(), nullptr);
    ASSERT_TRUE(app.Tap("SettingsPopup/buttonTutorial")) << "the tutorial row is shown";
    app.Advance(0.6);
    TutorialGamePopup* tutorial = Popup::GetByType<TutorialGamePopup>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->titleText->text, "Classic");
}

} // namespace
} // namespace korvel
