// Looked at by eye: the result dialog half-way through its reveal and with its confetti
// flying, in two themes and three languages (written to <build>/looks/complete_*.png).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/NullAdvertising.h"
#include "board/Level.h"
#include "core/GameController.h"
#include "game/CompletePopup.h"
#include "game/CompletionFixture.h"
#include "game/CompletionFlow.h"
#include "platform/FontLibrary.h"
#include "platform/ParticleEmitter.h"
#include "records/RecordController.h"
#include "services/NullRatingPrompt.h"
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
            ASSERT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }, 5));
            ASSERT_TRUE(ui.Enter(GameScene::PLAY));
            Record& record = RecordController::Instance()->TryGetOrAddRecord(Mode::Game, Difficulty::Expert);
            record.BestMoves = 212;
            record.BestTime = 3725;
            auto level = std::make_shared<Level>();
            level->difficulty = Difficulty::Expert;
            level->gameType = GameType::Spiral;
            level->moves = 348;
            level->time = 4012;
            NullAdvertising ads;
            NullRatingPrompt rating;
            auto flow = CompletionFlow(ads, rating).ShowComplete(level);
            CompletePopup* popup = Popup::GetByType<CompletePopup>();
            ASSERT_NE(popup, nullptr);
            std::string suffix = std::string(locale) + "_theme" + std::to_string(theme);
            ui.app.Advance(0.75);
            EXPECT_TRUE(ui.app.Screenshot(Looks("reveal_half_" + suffix)));
            ui.app.Advance(1.0);
            EXPECT_TRUE(popup->fxGroup.front()->AliveCount() > 0);
            EXPECT_TRUE(ui.app.Screenshot(Looks("result_" + suffix)));
            ThemeController::RaiseOnThemeChanged(0);
        }
    }
}

} // namespace
} // namespace korvel
