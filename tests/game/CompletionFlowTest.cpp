// The completion of an ordinary game on the whole app: the result dialog's figures and
// bests, its reveal and the save after it, where its buttons and the back key lead, and
// what repeated presses do while a switch or an advert is under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/Level.h"
#include "startup/GameController.h"
#include "game/CompletePopup.h"
#include "game/CompletionFixture.h"
#include "game/CompletionFlow.h"
#include "game/RaysPicture.h"
#include "game/ShowComplete.h"
#include "platform/FontLibrary.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/ParticleEmitter.h"
#include "platform/Text.h"
#include "records/RecordController.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

// Won prepares the record and the finished level, and Show hands the level to the flow. The
// fixture keeps the running flow in its flow member so that a test can read changeStart after a
// press.
class Completion : public CompletionFixture {
protected:
    // A won Easy game whose record already holds the given bests (the win itself is
    // written into the record by the play screen before the flow starts).
    std::shared_ptr<Level> Won(int moves, float seconds, int bestMoves, int bestSeconds) {
        // This has to be the record of the difficulty given to the level below, or the dialog
        // would not find these bests. GamesWon is left alone; a test that depends on it sets it
        // itself.
        Record& record = RecordController::Instance()->TryGetOrAddRecord(Mode::Game, Difficulty::Easy);
        record.BestMoves = bestMoves;
        record.BestTime = bestSeconds;
        auto level = std::make_shared<Level>();
        level->difficulty = Difficulty::Easy;
        level->gameType = GameType::Snake;
        level->moves = moves;
        level->time = seconds;
        return level;
    }
    // The result is null when no dialog has opened, so callers assert on it first. The pointer
    // does not own the dialog and must not be used after it has closed.
    CompletePopup* Show(std::shared_ptr<Level> level) {
        flow = completion.ShowComplete(std::move(level));
        return Popup::GetByType<CompletePopup>();
    }
};

// 75.4 s shows as 01:15, the fraction dropped, and the best of 42 s as 00:42. Both bests beat this
// game, so the moves caption keeps its ordinary wording.
TEST_F(Completion, ShowsThisGameBesideTheRecordsBests) {
    CompletePopup* popup = Show(Won(5, 75.4f, 3, 42));
    ASSERT_NE(popup, nullptr);
    ui.app.Step();
    EXPECT_EQ(popup->moveCounterText->text, "5");
    EXPECT_EQ(popup->fewestMovesCounterText->text, "3");
    EXPECT_EQ(popup->timerText->text, "01:15");
    EXPECT_EQ(popup->bestTimerText->text, "00:42");
    EXPECT_EQ(popup->moveText->text, "Moves");
    EXPECT_EQ(popup->fewestMovesText->text, "Fewest Moves");
    EXPECT_EQ(popup->diffText->text, "Easy");
    EXPECT_EQ(popup->typeText->text, "Snake");
    EXPECT_EQ(popup->typeIcon->sprite, "art/type_snake.svg");
}

// The record already holds this win, so a new best shows up as equality: 5 moves against a best of
// 5, and 20.6 s cut to 20 against 20. There must also be an earlier win to beat, so a GamesWon of
// 1 marks nothing, and neither does a game won with hints.
TEST_F(Completion, ABestThisGameSetIsMarkedNewBest) {
    struct Case {
        const char* name;
        int moves;
        float seconds;
        int bestMoves, bestSeconds, won;
        bool usedHint;
        const char* timeCaption;
        const char* movesCaption;
    } cases[] = {
        {"both beaten", 5, 20.6f, 5, 20, 3, false, "New best!", "New best!"},
        {"time only", 9, 20, 5, 20, 3, false, "New best!", "Fewest Moves"},
        {"neither", 9, 30, 5, 20, 3, false, "Best Time", "Fewest Moves"},
        {"a first win beats nothing", 5, 20, 5, 20, 1, false, "Best Time", "Fewest Moves"},
        {"won with hints", 5, 20, 5, 20, 3, true, "Best Time", "Fewest Moves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = Won(c.moves, c.seconds, c.bestMoves, c.bestSeconds);
        level->usedHint = c.usedHint;
        RecordController::Instance()->TryGetOrAddRecord(Mode::Game, Difficulty::Easy).GamesWon = c.won;
        CompletePopup* popup = Show(level);
        ASSERT_NE(popup, nullptr);
        ui.app.Step();
        EXPECT_EQ(popup->bestTimeText->text, c.timeCaption);
        EXPECT_EQ(popup->fewestMovesText->text, c.movesCaption);
        // The dialog is closed and given half a second to go, or GetByType could find this one
        // again in the next pass.
        popup->CloseDialog(true);
        ui.app.Advance(0.5);
    }
}

// Won makes a record for Easy, and changing the level's difficulty afterwards leaves the lookup
// with nothing. Even the move count, which the level itself knows, then stays at "--".
TEST_F(Completion, ALevelWithoutRecordLeavesTheFiguresAsAuthored) {
    auto level = Won(5, 10, 3, 4);
    level->difficulty = Difficulty::Legend; // no record was ever made for it
    CompletePopup* popup = Show(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->moveCounterText->text, "--");
    EXPECT_EQ(popup->bestTimerText->text, "--");
    EXPECT_TRUE(ui.app.LogContains("No record for"));
}

// Fractions are dropped and a negative time counts as zero. Hours appear from 3600 s on, or
// earlier when longForm asks for them, and are not padded: 36061 s is 10 h, 1 min and 1 s, and 75
// s in the long form is 0:01:15.
TEST(CompletionTime, FormatsMinutesAndHours) {
    struct Case {
        double seconds;
        bool longForm;
        const char* text;
    } cases[] = {{0, false, "00:00"},    {59.9, false, "00:59"},   {61, false, "01:01"},
                 {3599, false, "59:59"}, {3600, false, "1:00:00"}, {36061, false, "10:01:01"},
                 {75, true, "0:01:15"},  {-3, false, "00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(CompletePopup::FormatTime(c.seconds, c.longForm), c.text) << c.seconds;
}

TEST_F(Completion, RevealDrivesTheMaterialAndSavesOnceWhenItEnds) {
    // Saves may already have been written during start-up, so the test compares with this count,
    // not with zero.
    int before = Saves();
    CompletePopup* popup = Show(Won(5, 20, 3, 10));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(BaseWinPopup::circleMat, nullptr);
    ui.app.Step();
    Material& m = *BaseWinPopup::circleMat;
    // The default of -1 tells a property that was never set from a real 0, the value for
    // revealing; hiding sets it to 1.
    EXPECT_EQ(m.GetFloat("_InOut", -1), 0);
    // Width and height in thousands of the full-screen backdrop.
    EXPECT_NEAR(m.GetFloat("_Width"), 1.08f, 0.01f);
    EXPECT_NEAR(m.GetFloat("_Height"), 1.92f, 0.01f);

    // The bounds below are wide because an eased circle need not be exactly half open when half
    // the time has passed.
    ui.app.Advance(0.75); // half the reveal
    float half = m.GetFloat("_Offset");
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    EXPECT_EQ(Saves(), before) << "nothing is saved during the reveal";
    // The rays light only what the circle has revealed.
    auto* rays = popup->rays.Get()->Get<RaysPicture>();
    EXPECT_NEAR(rays->clipShare, half, 0.05f);
    float turned = rays->angle;
    ui.app.Step();
    EXPECT_LT(rays->angle, turned) << "the rays turn every frame";
    // The result has started to play in: confetti and the content's fade.
    EXPECT_TRUE(popup->fxGroup.front()->IsAlive());

    FinishReveal(popup);
    EXPECT_FLOAT_EQ(m.GetFloat("_Offset"), 1);
    EXPECT_FALSE(popup->fader.Get()->active) << "the full circle covers the backdrop";
    EXPECT_EQ(Saves(), before + 1);
    ui.app.Advance(2);
    EXPECT_EQ(Saves(), before + 1) << "the reveal's end is raised once";
}

// With holds set, the fake prompt keeps the finish callback in pending. The save hangs on that
// callback: the end of the reveal does not write it, the call to finishPrompt does.
TEST_F(Completion, TheSaveWaitsForTheRatingPromptToFinish) {
    rating.holds = true;
    // A reference, because pending is filled only later; a copy taken here would stay empty.
    std::function<void()>& finishPrompt = rating.pending;
    int before = Saves();
    CompletePopup* popup = Show(Won(5, 20, 3, 10));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(finishPrompt) << "the prompt is offered only after the reveal";
    FinishReveal(popup);
    ASSERT_TRUE(finishPrompt);
    EXPECT_EQ(Saves(), before);
    finishPrompt();
    EXPECT_EQ(Saves(), before + 1);
}

TEST_F(Completion, HidingTheCircleStopsTheParticlesAndFadesTheContent) {
    CompletePopup* popup = Show(Won(5, 20, 3, 10));
    ASSERT_NE(popup, nullptr);
    FinishReveal(popup);
    ParticleEmitter& fx = *popup->fxGroup.front();
    ASSERT_TRUE(fx.IsAlive());
    bool ended = false;
    // Subscribed after the reveal has ended, so the first call to arrive is the end of the hide.
    popup->onTweenedCircle.Subscribe([&] { ended = true; });
    popup->TweenCircle(0);
    EXPECT_EQ(BaseWinPopup::circleMat->GetFloat("_InOut"), 1);
    EXPECT_TRUE(popup->fader.Get()->active) << "the hide shows what lies under the circle again";
    EXPECT_FALSE(fx.IsEmitting());
    // Half a second in, the fade has to be under way but need not be over, so the checks only ask
    // for less than 1. By the time the hide's end is raised, the content's alpha must be 0.
    ui.app.Advance(0.5);
    EXPECT_LT(popup->showGroup.front().Get()->GetOrAdd<Group>().alpha, 1);
    EXPECT_LT(fx.settings.startColor.a, 1);
    ASSERT_TRUE(ui.app.RunUntil([&] { return ended; }, 3));
    EXPECT_FLOAT_EQ(popup->showGroup.front().Get()->GetOrAdd<Group>().alpha, 0);
}

// Each way out of the dialog: the screen it leads to, and the dialog closed once the play
// screen has been left.
TEST_F(Completion, ButtonsAndBackKeyLeadToTheirScreens) {
    struct Case {
        const char* press; // a button, or "back"
        const char* scene;
    } cases[] = {
        {"buttonMenu", GameScene::MAIN}, {"buttonStats", GameScene::STATS}, {"back", GameScene::MAIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        // A case ends on another screen, so the next one has to enter the play screen again before
        // it can show a result.
        ASSERT_TRUE(ui.Enter(GameScene::PLAY));
        CompletePopup* popup = Show(Won(5, 20, 3, 10));
        ASSERT_NE(popup, nullptr);
        FinishReveal(popup);
        // FinishReveal has already waited out the back key's debounce, so the press here is not
        // swallowed by it.
        if (std::string(c.press) == "back")
            ui.app.Back();
        else
            ASSERT_TRUE(ui.app.Tap(std::string("CompletePopup/") + c.press));
        EXPECT_TRUE(SwitchedTo(c.scene));
        EXPECT_EQ(Popup::GetByType<CompletePopup>(), nullptr);
    }
}

TEST_F(Completion, NewGameOpensTheNewGameDialogWhichClosesTheResultWhenItStarts) {
    std::function<void()> startAction;
    int opened = 0;
    // The opener is replaced by one that keeps the start callback, so the test decides when the
    // new game begins.
    completion.openNewGame = [&](std::function<void()> onStart) {
        ++opened;
        startAction = std::move(onStart);
    };
    CompletePopup* popup = Show(Won(5, 20, 3, 10));
    ASSERT_NE(popup, nullptr);
    FinishReveal(popup);
    ASSERT_TRUE(ui.app.Tap("CompletePopup/buttonNext"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY) << "the new-game dialog does the switching";
    ASSERT_TRUE(startAction);
    // Long enough for the button's press animation to finish, and for a dialog that was closing
    // too early to be noticed.
    ui.app.Advance(0.5);
    EXPECT_NE(Popup::GetByType<CompletePopup>(), nullptr) << "the result stays until the game starts";
    EXPECT_FLOAT_EQ(ui.app.Find("CompletePopup/buttonNext")->localScale.x, 1) << "the press springs back";
    // The new-game dialog starts a game: the play screen is left and entered again.
    startAction();
    ASSERT_TRUE(GameScene::ChangeTo(GameScene::MAIN));
    ASSERT_TRUE(ui.app.RunUntil([] { return Popup::GetByType<CompletePopup>() == nullptr; }, 5));
}

// The first press sets changeStart, and the later ones then have no effect. Tap still returns true
// for the second button because it is on screen and takes the press; only the destination has to
// stay that of the first.
TEST_F(Completion, PressesAfterTheSwitchHasStartedDoNothing) {
    CompletePopup* popup = Show(Won(5, 20, 3, 10));
    ASSERT_NE(popup, nullptr);
    FinishReveal(popup);
    ASSERT_TRUE(ui.app.Tap("CompletePopup/buttonMenu"));
    EXPECT_TRUE(flow->changeStart);
    // Still on screen while the fade covers the play screen.
    EXPECT_TRUE(ui.app.Tap("CompletePopup/buttonStats"));
    ui.app.Back();
    EXPECT_TRUE(SwitchedTo(GameScene::MAIN));
    // One more second gives a second switch, had one been queued, time to show itself.
    ui.app.Advance(1);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
    EXPECT_EQ(Popup::GetByType<CompletePopup>(), nullptr);
}

// An advert due: it is asked for once; a press while it is still pending switches at
// once to its own screen, and the pending switch then does nothing.
TEST_F(Completion, APressWhileTheAdvertIsPendingSwitchesAtOnceWithoutAnother) {
    ads.unit = "Interstitial_Android";
    // With no answer set, the fake leaves the advert open and its callback in pending until the
    // test calls it.
    ads.answer.reset();
    const std::vector<std::string>& loaded = ads.loaded;
    const std::vector<std::string>& shown = ads.shown;
    CompletePopup* popup = Show(Won(5, 20, 3, 10));
    ASSERT_NE(popup, nullptr);
    // The advert is loaded as soon as the dialog opens, before a button is pressed.
    EXPECT_EQ(loaded, std::vector<std::string>{"Interstitial_Android"});
    FinishReveal(popup);

    ASSERT_TRUE(ui.app.Tap("CompletePopup/buttonMenu"));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(flow->changeStart) << "the switch waits for the advert";
    ASSERT_TRUE(ui.app.Tap("CompletePopup/buttonStats"));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(flow->changeStart);
    ads.pending(true); // the home press's advert closes: 0.68 s later its switch is dropped
    EXPECT_TRUE(SwitchedTo(GameScene::STATS));
    // 1.5 s is longer than the 0.68 s delay, so the dropped switch has had its chance to run.
    ui.app.Advance(1.5);
    EXPECT_EQ(GameScene::SceneName(), GameScene::STATS);
}

// With an advert shown, the 0.68 s delay leaves changeStart false at 0.5 s and true at 0.8 s. With
// none shown, the press sets it at once, before another frame runs.
TEST_F(Completion, AShownAdvertDelaysTheSwitchAndNoneSwitchesAtOnce) {
    for (bool shownAdvert : {true, false}) {
        SCOPED_TRACE(shownAdvert);
        ASSERT_TRUE(ui.Enter(GameScene::PLAY));
        ads.unit = "Interstitial_Android";
        ads.answer = shownAdvert;
        CompletePopup* popup = Show(Won(5, 20, 3, 10));
        ASSERT_NE(popup, nullptr);
        FinishReveal(popup);
        ASSERT_TRUE(ui.app.Tap("CompletePopup/buttonStats"));
        EXPECT_EQ(flow->changeStart, !shownAdvert);
        ui.app.Advance(0.5);
        EXPECT_EQ(flow->changeStart, !shownAdvert);
        ui.app.Advance(0.3);
        EXPECT_TRUE(flow->changeStart);
        EXPECT_TRUE(SwitchedTo(GameScene::STATS));
    }
}

} // namespace
} // namespace korvel
