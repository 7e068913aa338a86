// The look of the play screen and its dialogs, written to <build>/looks/play_*.png in two
// themes and three languages for a person to look at, and probed: the page in the theme's
// background with its title, time and moves drawn, each dialog's card in the theme's panel
// colour with its title drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/LeavePopup.h"
#include "game/PausePopup.h"
#include "game/PlayFixture.h"
#include "game/TutorialGamePopup.h"
#include "support/PixelProbe.h"
#include "themes/ThemeController.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

// Takes a full interface through the play screen and its dialogs and stores a screenshot at each
// stop. What is asserted is that levels open, taps land and files get written; the pictures
// themselves are compared with nothing. Each pairing of locale and theme builds its own
// PlayFixture, so no dialog or level carries over to the next, and the theme is raised before the
// level is entered. The tag keeps the file names apart: "4x4_" with "de_1" ends as
// play_4x4_de_1.png.
std::string Looks(const std::string& name) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/play_" + name + ".png";
}

// Takes the picture, writes it for looking at and probes what it shows: with `dialog`, the
// dialog's card and title; else the play screen's page, title and figures.
void Look(PlayFixture& f, const std::string& name, BasePopup* dialog = nullptr) {
    SCOPED_TRACE(name);
    Screenshot shot = f.ui.app.Capture();
    ASSERT_TRUE(shot.SavePng(Looks(name)));
    Rect canvas = f.ui.app.Root().WorldRect();
    ThemeController& theme = *ThemeController::Instance();
    if (dialog) {
        Node* card = dialog->tweenTarget.Get();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(Shows(AtNode(shot, canvas, *card, 0.02f, 0.5f), theme.GetBaseColor("panel")))
            << "its card";
        Node* title = card->Find("titleText");
        ASSERT_NE(title, nullptr);
        EXPECT_GT(MarkedIn(shot, canvas, *title), 20) << "its title";
        return;
    }
    EXPECT_TRUE(Shows(AtNode(shot, canvas, *f.ui.app.Find("PlayScene"), 0.5f, 0.005f),
                      theme.GetBaseColor("background")))
        << "the page";
    for (Text* text : {f.play->levelText, f.play->timerText, f.play->movesText})
        EXPECT_GT(MarkedIn(shot, canvas, text->GetNode()), 20) << "\"" << text->text << "\" is drawn";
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
            Look(f, "4x4_" + tag);

            ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
            f.ui.app.Advance(0.5);
            Look(f, "pause_" + tag, Popup::GetByType<PausePopup>());
            ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonResume"));
            f.ui.app.Advance(0.5);

            ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
            f.ui.app.Advance(0.5);
            Look(f, "leave_" + tag, Popup::GetByType<LeavePopup>());
            ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonContinue"));
            f.ui.app.Advance(0.5);

            Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_spiral"); });
            f.ui.app.Advance(0.5);
            Look(f, "tutorial_" + tag, Popup::GetByType<TutorialGamePopup>());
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
            Look(f, "10x10_" + tag);
            ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
            ASSERT_TRUE(f.Switched());

            ASSERT_TRUE(f.Play(f.Daily(3)));
            f.ui.app.Advance(0.2);
            Look(f, "daily_" + tag);
            Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_daily"); });
            f.ui.app.Advance(0.5);
            Look(f, "tutorial_daily_" + tag, Popup::GetByType<TutorialGamePopup>());
            Popup::CloseByType<TutorialGamePopup>(true);
            LeavePopup::Show();
            f.ui.app.Advance(0.5);
            Look(f, "quit_" + tag, Popup::GetByType<LeavePopup>());
        }
}

} // namespace
} // namespace korvel
