// The result dialog half-way through its reveal and with its confetti flying, in two themes
// and three languages (written to <build>/looks/complete_*.png, to be looked at), probed:
// half-way the circle has revealed the backdrop's middle but not yet its corners; at the
// end the card shows in the theme's panel colour, and the title and every figure are drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/Level.h"
#include "startup/GameController.h"
#include "game/CompletePopup.h"
#include "game/CompletionFixture.h"
#include "game/CompletionFlow.h"
#include "platform/FontLibrary.h"
#include "platform/ParticleEmitter.h"
#include "platform/Text.h"
#include "records/RecordController.h"
#include "support/PixelProbe.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

std::string Looks(const std::string& name) {
    return LooksFile("complete_" + name);
}

TEST(CompletionLook, RevealAndResultInTwoThemesAndThreeLanguages) {
    for (const char* locale : {"en", "de", "ja"}) {
        for (int theme : {0, 1}) {
            SCOPED_TRACE(std::string(locale) + " theme " + std::to_string(theme));
            // Measuring text while the interface is built would otherwise make a
            // process-wide font library that stays registered after the test.
            FontLibrary fonts;
            fonts.LoadInterfaceFonts();
            UiApp ui(locale);
            ThemeController::RaiseOnThemeChanged(theme);
            ASSERT_TRUE(ui.app.RunUntilWorkDone([] { return GameController::Loaded(); }));
            ASSERT_TRUE(ui.Enter(GameScene::PLAY));
            Record& record = RecordController::Instance()->TryGetOrAddRecord(Mode::Game, Difficulty::Expert);
            record.BestMoves = 212;
            record.BestTime = 3725;
            auto level = std::make_shared<Level>();
            level->difficulty = Difficulty::Expert;
            level->gameType = GameType::Spiral;
            level->moves = 348;
            level->time = 4012;
            auto flow = CompletionFlow::ShowComplete(level);
            CompletePopup* popup = Popup::GetByType<CompletePopup>();
            ASSERT_NE(popup, nullptr);
            std::string suffix = std::string(locale) + "_theme" + std::to_string(theme);
            Rect canvas = ui.app.Root().WorldRect();
            ui.app.Advance(0.75);
            Screenshot half = ui.app.Capture();
            ASSERT_TRUE(half.SavePng(Looks("reveal_half_" + suffix)));
            Color backdrop = ThemeController::Instance()->GetBaseColor("general");
            EXPECT_FALSE(Shows(half.At(2, 2), backdrop)) << "a corner is not revealed yet";
            ui.app.Advance(1.0);
            EXPECT_TRUE(popup->fxGroup.front()->AliveCount() > 0);
            Screenshot shot = ui.app.Capture();
            ASSERT_TRUE(shot.SavePng(Looks("result_" + suffix)));
            Node* card = popup->tweenTarget.Get();
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(Shows(AtNode(shot, canvas, *card, 0.02f, 0.5f),
                              ThemeController::Instance()->GetBaseColor("panel")))
                << "the card's left edge";
            for (Text* text : {popup->titleText, popup->diffText, popup->timerText, popup->bestTimerText,
                               popup->moveCounterText, popup->fewestMovesCounterText, popup->newGameText})
                EXPECT_GT(MarkedIn(shot, canvas, text->GetNode()), 20) << "\"" << text->text << "\" is drawn";
            ThemeController::RaiseOnThemeChanged(0);
            CompletionFlow::ResetHooks();
        }
    }
}

} // namespace
} // namespace korvel
