// The result dialog half-way through its reveal and with its confetti flying, in two themes
// and three languages (written to <build>/looks/complete_*.png, to be looked at), probed:
// half-way the circle has revealed the backdrop's middle but not yet its corners; at the
// end the card shows in the theme's panel colour, and the title and every figure are drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/NullAdvertising.h"
#include "board/Level.h"
#include "startup/GameController.h"
#include "game/CompletePopup.h"
#include "game/CompletionFixture.h"
#include "game/CompletionFlow.h"
#include "support/FakePlayerServices.h"
#include "game/FlagsAnimate.h"
#include "platform/FontLibrary.h"
#include "platform/ParticleEmitter.h"
#include "platform/Text.h"
#include "records/RecordController.h"
#include "services/NullRatingPrompt.h"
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
            NullAdvertising ads;
            NullRatingPrompt rating;
            auto flow = CompletionFlow(ads, rating).ShowComplete(level);
            CompletePopup* popup = Popup::GetByType<CompletePopup>();
            ASSERT_NE(popup, nullptr);
            std::string suffix = std::string(locale) + "_theme" + std::to_string(theme);
            Rect canvas = ui.app.Root().WorldRect();
            ui.app.Advance(0.75);
            Screenshot half = ui.app.Capture();
            ASSERT_TRUE(half.SavePng(Looks("reveal_half_" + suffix)));
            Color backdrop = ThemeController::Instance()->GetBaseColor("winBackdrop");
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
        }
    }
}

// The first half second of the result, frame by frame, in every theme and on a phone and a
// tablet: wherever the card's panel colour shows at its middle, its figures are drawn on
// it, so the card never shows empty. Then the finished result is written (to be looked at)
// and its bunting probed across the width.
TEST(CompletionLook, TheCardNeverShowsEmptyAndTheBuntingSpansTheScreen) {
    struct Shape {
        int width, height;
        const char* name;
    } shapes[] = {{1080, 1920, "phone"}, {1536, 2048, "tablet"}};
    for (const Shape& shape : shapes) {
        for (int theme = 0; theme < 4; ++theme) {
            SCOPED_TRACE(std::string(shape.name) + " theme " + std::to_string(theme));
            FontLibrary fonts;
            fonts.LoadInterfaceFonts();
            TestAppOptions options;
            options.engine.screenWidth = shape.width;
            options.engine.screenHeight = shape.height;
            UiApp ui("en", {}, options);
            ThemeController::RaiseOnThemeChanged(theme);
            ASSERT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }, 5));
            ASSERT_TRUE(ui.Enter(GameScene::PLAY));
            // On the phone a game that set both bests, on the tablet one won with hints.
            bool phone = shape.width == 1080;
            Record& record = RecordController::Instance()->TryGetOrAddRecord(Mode::Game, Difficulty::Medium);
            record.BestTime = phone ? 95 : 80;
            record.BestMoves = phone ? 48 : 40;
            record.GamesWon = 2;
            auto level = std::make_shared<Level>();
            level->difficulty = Difficulty::Medium;
            level->moves = 48;
            level->time = 95;
            level->usedHint = !phone;
            FakeAdvertising ads;
            FakeRatingPrompt rating;
            CompletionFlow completion{ads, rating};
            auto flow = completion.ShowComplete(level);
            CompletePopup* popup = Popup::GetByType<CompletePopup>();
            ASSERT_NE(popup, nullptr);
            Rect canvas = ui.app.Root().WorldRect();
            Color panel = ThemeController::Instance()->GetBaseColor("panel");
            Node* card = popup->tweenTarget.Get();
            ASSERT_NE(card, nullptr);
            for (int frame = 0; frame < 30; ++frame) {
                ui.app.Step();
                Screenshot shot = ui.app.Capture();
                if (!Shows(AtNode(shot, canvas, *card, 0.03f, 0.5f), panel, 6)) continue;
                EXPECT_GT(MarkedIn(shot, canvas, popup->timerText->GetNode()), 20)
                    << "frame " << frame << ": the card shows without its figures";
            }
            ui.app.Advance(1.5);
            Screenshot shot = ui.app.Capture();
            std::string name = std::string("bunting_") + shape.name + "_theme" + std::to_string(theme);
            ASSERT_TRUE(shot.SavePng(Looks(name)));
            EXPECT_GT(MarkedIn(shot, canvas, popup->timerText->GetNode()), 20);
            // Flags hang near both ends of the string.
            ASSERT_NE(popup->targetFlags, nullptr);
            float left = 1e9f, right = -1e9f;
            for (const NodeRef& flag : popup->targetFlags->flags) {
                Rect r = flag.Get()->WorldRect();
                left = std::min(left, r.x);
                right = std::max(right, r.Right());
            }
            EXPECT_LT(left - canvas.x, 0.06f * canvas.width) << "the bunting reaches the left edge";
            EXPECT_GT(right - canvas.x, 0.94f * canvas.width) << "the bunting reaches the right edge";
            ThemeController::RaiseOnThemeChanged(0);
        }
    }
}

// A tablet's garland of fifteen flags: a flag waiting its turn to fall is not shown (lifted,
// it would stand above the string for seconds), and at rest none pokes above the string.
TEST(CompletionLook, NoFlagStandsAboveTheStringWhileWaitingOrAtRest) {
    TestAppOptions options;
    options.engine.screenWidth = 1536;
    options.engine.screenHeight = 2048;
    UiApp ui("en", {}, options);
    ASSERT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }, 5));
    ASSERT_TRUE(ui.Enter(GameScene::PLAY));
    auto level = std::make_shared<Level>();
    level->difficulty = Difficulty::Easy;
    NullAdvertising ads;
    NullRatingPrompt rating;
    CompletionFlow completion{ads, rating};
    auto flow = completion.ShowComplete(level);
    CompletePopup* popup = Popup::GetByType<CompletePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(
        ui.app.RunUntil([&] { return popup->targetFlags && popup->targetFlags->GetNode().active; }, 3));
    FlagsAnimate& garland = *popup->targetFlags;
    ASSERT_GT(garland.flags.size(), 10u);
    Node* string = garland.GetNode().FindChild("string");
    ASSERT_NE(string, nullptr);
    auto shown = [](const NodeRef& flag) { return flag.Get()->IsVisible(); };
    ui.app.Advance(0.5);
    EXPECT_TRUE(shown(garland.flags.front())) << "the first flag is falling";
    EXPECT_FALSE(shown(garland.flags.back())) << "the last waits unseen";
    for (size_t i = 1; i < garland.flags.size(); ++i)
        EXPECT_FALSE(shown(garland.flags[i]) && !shown(garland.flags[i - 1])) << "they come in order";
    ui.app.Advance(FlagsAnimate::STAGGER * float(garland.flags.size()) + FlagsAnimate::FALL + 0.5f);
    for (const NodeRef& flag : garland.flags) {
        SCOPED_TRACE(flag.Get()->name);
        EXPECT_TRUE(shown(flag));
        EXPECT_LE(flag.Get()->WorldRect().Top(), string->WorldRect().Top() + 0.5f)
            << "it hangs from the string";
    }
}

} // namespace
} // namespace korvel
