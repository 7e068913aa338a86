// The look of the play screen and its dialogs, written to <build>/looks/play_*.png in two
// themes and three languages, for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/LeavePopup.h"
#include "game/PausePopup.h"
#include "game/PlayFixture.h"
#include "game/TutorialGamePopup.h"
#include "themes/ThemeController.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

std::string Looks(const std::string& name) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/play_" + name + ".png";
}

TEST(PlayLooks, ThePlayScreenAndItsDialogsInTwoThemesAndThreeLanguages) {
    for (const char* locale : {"en", "de", "ja"})
        for (int theme : {0, 1}) {
            std::string tag = std::string(locale) + "_" + std::to_string(theme);
            SCOPED_TRACE(tag);
            PlayFixture f(locale);
            ThemeController::RaiseOnThemeChanged(theme);
            ASSERT_TRUE(f.Play(f.Fresh(1)));
            ASSERT_TRUE(f.MoveOnce());
            f.play->Session().time = 75.4f;
            f.ui.app.Advance(0.2);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("4x4_" + tag)));

            ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
            f.ui.app.Advance(0.5);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("pause_" + tag)));
            ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonResume"));
            f.ui.app.Advance(0.5);

            ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
            f.ui.app.Advance(0.5);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("leave_" + tag)));
            ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonContinue"));
            f.ui.app.Advance(0.5);

            Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_spiral"); });
            f.ui.app.Advance(0.5);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("tutorial_" + tag)));
        }
}

TEST(PlayLooks, ALargeBoardADailyShapeAndTheDailyTutorial) {
    for (const char* locale : {"en", "de", "ja"})
        for (int theme : {0, 1}) {
            std::string tag = std::string(locale) + "_" + std::to_string(theme);
            SCOPED_TRACE(tag);
            PlayFixture f(locale);
            ThemeController::RaiseOnThemeChanged(theme);
            ASSERT_TRUE(f.Play(f.Fresh(7, GameType::Spiral)));
            f.play->Session().time = 3725;
            f.ui.app.Advance(0.2);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("10x10_" + tag)));
            ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
            ASSERT_TRUE(f.Switched());

            ASSERT_TRUE(f.Play(f.Daily(3)));
            f.ui.app.Advance(0.2);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("daily_" + tag)));
            Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_daily"); });
            f.ui.app.Advance(0.5);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("tutorial_daily_" + tag)));
            Popup::CloseByType<TutorialGamePopup>(true);
            LeavePopup::Show();
            f.ui.app.Advance(0.5);
            EXPECT_TRUE(f.ui.app.Screenshot(Looks("quit_" + tag)));
        }
}

} // namespace
} // namespace korvel
