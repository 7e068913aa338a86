// The completion of a daily challenge on the whole interface: the award dialog's medal and
// message, the reveal and the save after it, where its buttons and the back key lead, and
// what repeated presses do while a switch or an advert is under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/NullAdvertising.h"
#include "app/ScriptRunner.h"
#include "board/Level.h"
#include "startup/GameController.h"
#include "core/Wallet.h"
#include "game/DailyAwardPopup.h"
#include "daily/DailyController.h"
#include "daily/DailySceneHandler.h"
#include "game/CompletePopup.h"
#include "game/CompletionFixture.h"
#include "game/CompletionFlow.h"
#include "game/ShowComplete.h"
#include "platform/FontLibrary.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "records/GameStats.h"
#include "services/NullRatingPrompt.h"
#include "support/PixelProbe.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UIController.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

TestAppOptions OnTheFifthOfMarch() {
    TestAppOptions options;
    options.now = DateTime(2026, 3, 5, 10, 0, 0);
    return options;
}

class DailyAward : public CompletionFixture {
protected:
    DailyAward() : CompletionFixture(OnTheFifthOfMarch()) {}

    DailyController& Daily() { return *DailyController::Instance(); }
    // A daily puzzle of the given day, won as the play screen wins it: the day counts the
    // win and lets go of its board before the completion starts.
    std::shared_ptr<Level> Won(int year, int month, int day) {
        std::shared_ptr<Level> level = Daily().CalculateDailyLevel(year, month, day)->level;
        EXPECT_NE(level, nullptr) << "the daily text gives the day a puzzle";
        if (level) level->mode = Mode::Daily;
        Daily().PuzzleSolved();
        return level;
    }
    DailyAwardPopup* Show(std::shared_ptr<Level> level) {
        flow = completion.ShowComplete(std::move(level));
        return Popup::GetByType<DailyAwardPopup>();
    }
    // Today's award, its reveal ended.
    DailyAwardPopup* Revealed() {
        DailyAwardPopup* popup = Show(Won(2026, 3, 5));
        EXPECT_NE(popup, nullptr);
        if (popup) {
            EXPECT_TRUE(RevealEnded(popup));
        }
        return popup;
    }
    float Fill(DailyAwardPopup* popup) { return popup->MedalImage()->fillAmount; }
    std::string Message() {
        Node* node = ui.app.Find("DailyAwardPopup/messageText");
        Text* text = node ? node->Get<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    bool Closed() {
        return ui.app.RunUntil([] { return Popup::GetByType<DailyAwardPopup>() == nullptr; }, 3);
    }
};

// The medal fills from what the day held before this win to what it holds now, over
// twice the circle's 1.5 s, once the award plays in; the message names the day.
TEST_F(DailyAward, TheMedalFillsFromTheDaysFormerProgressAndTheMessageNamesTheDay) {
    struct Case {
        const char* name;
        int day;         // of February
        int earlierWins; // of the same day
        float from;
    } cases[] = {{"first win", 14, 0, 0}, {"replay", 15, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ui.Enter(GameScene::PLAY));
        for (int i = 0; i < c.earlierWins; ++i)
            Won(2026, 2, c.day);
        auto level = Won(2026, 2, c.day);
        int before = Saves();
        DailyAwardPopup* popup = Show(level);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(ui.app.LogContains("Show DailyCompletePopup 2026 2 " + std::to_string(c.day) + " True"));
        EXPECT_FLOAT_EQ(Fill(popup), c.from);
        ui.app.Advance(0.2);
        EXPECT_EQ(Message(), "You solved the February " + std::to_string(c.day) + " challenge!");
        EXPECT_FLOAT_EQ(Fill(popup), c.from) << "nothing fills before the award plays in";
        ui.app.Advance(0.13 + 1.5); // half way
        if (c.from == 0) {
            EXPECT_GT(Fill(popup), 0.3f);
            EXPECT_LT(Fill(popup), 0.7f);
        }
        FinishReveal(popup);
        EXPECT_EQ(Saves(), before + 1) << "the reveal's end saves once";
        ui.app.Advance(1.5);
        EXPECT_FLOAT_EQ(Fill(popup), 1);
        Popup::CloseByType<DailyAwardPopup>();
        ASSERT_TRUE(Closed());
    }
}

TEST_F(DailyAward, TheCaptionsComeFromTheStringTable) {
    DailyAwardPopup* popup = Show(Won(2026, 3, 5));
    ASSERT_NE(popup, nullptr);
    ui.app.Step(2);
    EXPECT_EQ(popup->titleText->text, "Well Done!");
    EXPECT_EQ(popup->continueText->text, "Continue");
    EXPECT_EQ(popup->homeText->text, "Home");
}

// As the result dialog does, the award says how many undos the game used: the note under
// the message, the buttons under it, all inside the card; a game without undos has none.
TEST_F(DailyAward, TheUndosUsedShowUnderTheMessageOnlyForAGameThatUsedThem) {
    struct Case {
        int undos;
        const char* note; // null: no note
    } cases[] = {{0, nullptr}, {3, "Undos used: 3"}, {1, "Undos used: 1"}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undos);
        auto level = Won(2026, 3, 5);
        level->undo.undosUsed = c.undos;
        DailyAwardPopup* popup = Show(level);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(RevealEnded(popup));
        Node& note = popup->undoNoteText->GetNode();
        EXPECT_EQ(note.IsVisible(), c.note != nullptr);
        if (c.note) EXPECT_EQ(popup->undoNoteText->text, c.note);
        Rect card = popup->tweenTarget.Get()->WorldRect();
        Rect message = popup->messageText->GetNode().WorldRect();
        Rect buttons = ui.app.Find("DailyAwardPopup/buttons")->WorldRect();
        if (c.note) {
            Rect line = note.WorldRect();
            EXPECT_LE(line.Top(), message.Bottom() + 1) << "the note under the message";
            EXPECT_LE(buttons.Top(), line.Bottom() + 1) << "the buttons under the note";
        } else {
            EXPECT_LE(buttons.Top(), message.Bottom() + 1);
        }
        EXPECT_GE(buttons.Bottom(), card.Bottom()) << "the buttons stay on the card";
        if (c.undos == 3) {
            ui.app.Advance(1.5); // the medal filled
            EXPECT_TRUE(ui.app.Screenshot(LooksFile("dailyaward_undos_used")));
        }
        Popup::CloseByType<DailyAwardPopup>(true);
        ASSERT_TRUE(Closed());
    }
}

// A daily win without a current day record: the error line, and the dialog still opens
// with a full medal and today's date.
TEST_F(DailyAward, WithoutADayRecordTheErrorIsLoggedAndTheDialogStillOpens) {
    auto level = Won(2026, 3, 5);
    Daily().ClearCurrentDaily();
    DailyAwardPopup* popup = Show(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ui.app.LogContains("Daily is Null: 2026-03-05"));
    EXPECT_FALSE(ui.app.LogContains("Show DailyCompletePopup"));
    ui.app.Advance(0.2);
    EXPECT_EQ(Message(), "You solved the March 5 challenge!");
    FinishReveal(popup);
    EXPECT_FLOAT_EQ(Fill(popup), 1);
    ASSERT_TRUE(ui.app.Tap("DailyAwardPopup/buttonContinueDaily"));
    EXPECT_TRUE(SwitchedTo(GameScene::DAILY));
    EXPECT_TRUE(Closed());
}

// Continue leads to the daily screen on the fast path (no fade) and the daily screen
// takes the dialog there.
TEST_F(DailyAward, ContinueSwitchesToTheDailyScreenWithoutAFadeAndTheDialogEndsThere) {
    std::vector<bool> switchEdges;
    auto token = GameScene::onChangeScene.Subscribe([&](bool done) { switchEdges.push_back(done); });
    struct HandOver {
        std::string screen;
        bool completed = false;
        int dayNumber = 0;
    };
    std::vector<HandOver> handOvers;
    completion.handOverDailyDialog = [&](BasePopup& dialog, bool completed, int dayNumber) {
        handOvers.push_back({GameScene::SceneName(), completed, dayNumber});
        dialog.CloseDialog(true);
    };
    DailyAwardPopup* popup = Revealed();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ui.app.Tap("DailyAwardPopup/buttonContinueDaily"));
    EXPECT_TRUE(flow->changeStart);
    EXPECT_TRUE(ui.app.LogContains("Click Continue"));
    EXPECT_TRUE(SwitchedTo(GameScene::DAILY));
    GameScene::onChangeScene.Unsubscribe(token);
    EXPECT_EQ(std::count(switchEdges.begin(), switchEdges.end(), false), 0) << "the fast path has no fade";
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].screen, GameScene::DAILY);
    EXPECT_TRUE(handOvers[0].completed);
    EXPECT_EQ(handOvers[0].dayNumber, 5);
    EXPECT_TRUE(Closed());
    // Entering the daily screen again hands nothing over.
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(ui.Enter(GameScene::DAILY));
    EXPECT_EQ(handOvers.size(), 1u);
}

TEST_F(DailyAward, TheDailyScreenClosesTheDialogUntilItsHookIsSet) {
    int handedOver = 0;
    for (bool hooked : {false, true}) {
        SCOPED_TRACE(hooked ? "hooked" : "stand-in");
        ASSERT_TRUE(ui.Enter(GameScene::PLAY));
        DailySceneHandler& screen = *ui.ui->Screen<DailySceneHandler>();
        screen.takeAwardDialog = {};
        if (hooked)
            screen.takeAwardDialog = [&](BasePopup& dialog, bool completed, int dayNumber) {
                ++handedOver;
                EXPECT_TRUE(completed);
                EXPECT_EQ(dayNumber, 5);
                dialog.CloseDialog(false);
            };
        // The app hands the dialog to its daily screen.
        completion.handOverDailyDialog = [&screen](BasePopup& dialog, bool completed, int dayNumber) {
            screen.TakeAwardDialog(dialog, completed, dayNumber);
        };
        ASSERT_NE(Revealed(), nullptr);
        ASSERT_TRUE(ui.app.Tap("DailyAwardPopup/buttonContinueDaily"));
        EXPECT_TRUE(SwitchedTo(GameScene::DAILY));
        EXPECT_TRUE(Closed());
        EXPECT_EQ(handedOver, hooked ? 1 : 0);
    }
}

TEST_F(DailyAward, HomeAndTheBackKeyLeadHome) {
    for (const char* press : {"buttonMenuDaily", "back"}) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(ui.Enter(GameScene::PLAY));
        ASSERT_NE(Revealed(), nullptr);
        if (std::string(press) == "back")
            ui.app.Back();
        else
            ASSERT_TRUE(ui.app.Tap(std::string("DailyAwardPopup/") + press));
        EXPECT_TRUE(SwitchedTo(GameScene::MAIN));
        EXPECT_TRUE(Closed());
    }
}

TEST_F(DailyAward, PressesAfterTheSwitchHasStartedDoNothing) {
    DailyAwardPopup* popup = Revealed();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ui.app.Tap("DailyAwardPopup/buttonMenuDaily"));
    EXPECT_TRUE(flow->changeStart);
    // Still on screen while the fade covers the play screen.
    EXPECT_TRUE(ui.app.Tap("DailyAwardPopup/buttonContinueDaily"));
    ui.app.Back();
    EXPECT_TRUE(SwitchedTo(GameScene::MAIN));
    ui.app.Advance(1);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
    EXPECT_TRUE(Closed());
}

// An advert due: it is asked for once; continue while home's advert is pending switches to
// the daily screen at once, and home's pending switch then does nothing.
TEST_F(DailyAward, ContinueWhileTheAdvertIsPendingSwitchesAtOnceWithoutAnother) {
    ads.unit = "Interstitial_Android";
    ads.answer.reset();
    const std::vector<std::string>& shown = ads.shown;
    DailyAwardPopup* popup = Revealed();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ui.app.Tap("DailyAwardPopup/buttonMenuDaily"));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(flow->changeStart) << "the switch waits for the advert";
    ASSERT_TRUE(ui.app.Tap("DailyAwardPopup/buttonContinueDaily"));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(flow->changeStart);
    EXPECT_TRUE(SwitchedTo(GameScene::DAILY));
    EXPECT_TRUE(Closed());
    ads.pending(true); // home's advert closes: 0.68 s later nothing happens
    ui.app.Advance(1.5);
    EXPECT_EQ(GameScene::SceneName(), GameScene::DAILY);
}

TEST_F(DailyAward, MedalFadeHidesTheMedalOverAFractionOfTheCircle) {
    DailyAwardPopup* popup = Revealed();
    ASSERT_NE(popup, nullptr);
    Group& fade = popup->medalFade.Get()->GetOrAdd<Group>();
    ASSERT_FLOAT_EQ(fade.alpha, 1);
    popup->OnMedalFade();
    ui.app.Advance(0.3); // half of 1.5 s / 2.5
    EXPECT_GT(fade.alpha, 0.2f);
    EXPECT_LT(fade.alpha, 0.8f);
    ui.app.Advance(0.35);
    EXPECT_FLOAT_EQ(fade.alpha, 0);
    EXPECT_NE(popup->Medal(), nullptr) << "the medal itself stays for the daily screen to copy";
}

// Hiding the circle (the daily screen's way out of the dialog) leaves the medal alone.
TEST_F(DailyAward, HidingTheCircleFadesTheContentAndEndsOnce) {
    DailyAwardPopup* popup = Revealed();
    ASSERT_NE(popup, nullptr);
    int ended = 0;
    popup->onTweenedCircle.Subscribe([&] { ++ended; });
    popup->TweenCircle(0);
    ASSERT_TRUE(ui.app.RunUntil([&] { return ended > 0; }, 3));
    EXPECT_FLOAT_EQ(popup->showGroup.back().Get()->GetOrAdd<Group>().alpha, 0);
    ui.app.Advance(2);
    EXPECT_EQ(ended, 1);
}

// The app as a player plays it: a daily board won on the play screen shows the award, and
// continue takes it to the daily screen, which is handed the dialog.
TEST(DailyWin, TheAppShowsTheAwardAndHandsItToTheDailyScreen) {
    TestAppOptions options = OnTheFifthOfMarch();
    options.gameInterface = true;
    TestApp app({}, options);
    ASSERT_TRUE(app.RunUntilWorkDone([] { return GameController::Loaded() && !GameScene::IsChanging(); }));
    for (const char* flag : {"tutorial.game.classic", "tutorial.game.daily"})
        Wallet::Set(flag, 1);
    // Today's puzzle, one slide from solved: tile 8 stands right of the blank's cell.
    DailyController& daily = *DailyController::Instance();
    DailyDay* day = daily.CalculateDailyLevel(2026, 3, 5);
    GameStats& stats = *GameStats::Instance();
    auto level = stats.GetLevelByIndex(0, "default");
    level->mode = Mode::Daily;
    level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
    level->SetRestored(true);
    day->level = level;
    stats.currentLevel = level;
    stats.lastMode = Mode::Daily;
    ASSERT_TRUE(GameScene::ChangeTo(GameScene::PLAY));
    ASSERT_TRUE(app.RunUntil([] { return !GameScene::IsChanging(); }, 10));

    int handedOver = 0;
    app.App().GetInterface()->Screen<DailySceneHandler>()->takeAwardDialog =
        [&](BasePopup& dialog, bool completed, int dayNumber) {
            ++handedOver;
            EXPECT_TRUE(completed);
            EXPECT_EQ(dayNumber, 5);
            dialog.CloseDialog(true);
        };
    Node* tile = ScriptRunner::FindTile(app.Root(), 8);
    ASSERT_NE(tile, nullptr);
    app.GetEngine().GetInput().Tap(*tile);
    ASSERT_TRUE(app.RunUntil([] { return Popup::GetByType<DailyAwardPopup>() != nullptr; }, 10));
    EXPECT_FALSE(Popup::GetByType<CompletePopup>());
    EXPECT_EQ(day->Wins(), 1);
    DailyAwardPopup* popup = Popup::GetByType<DailyAwardPopup>();
    ASSERT_TRUE(app.RunUntil([popup] { return !popup->IsCircleTweening(); }, 5));
    app.Advance(0.6);
    ASSERT_TRUE(app.Tap("DailyAwardPopup/buttonContinueDaily"));
    ASSERT_TRUE(app.RunUntil([] { return Popup::GetByType<DailyAwardPopup>() == nullptr; }, 5));
    EXPECT_EQ(GameScene::SceneName(), GameScene::DAILY);
    EXPECT_EQ(handedOver, 1);
}

// At the daily screen the award leaves through its closing circle: it stays up while the
// circle closes, and only then the medal flies into its day (a solved day) or the day's
// ring fills (a day still short of its wins, the medal faded out first).
TEST(DailyWin, TheAwardLeavesThroughItsClosingCircleAtTheDailyScreen) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "medal flight" : "ring progress");
        TestAppOptions options = OnTheFifthOfMarch();
        options.gameInterface = true;
        TestApp app({}, options);
        ASSERT_TRUE(app.RunUntilWorkDone([] { return GameController::Loaded() && !GameScene::IsChanging(); }));
        for (const char* flag : {"tutorial.game.classic", "tutorial.game.daily"})
            Wallet::Set(flag, 1);
        // The root's own hand-over, told the day is not complete yet for the ring's case.
        CompletionFlow& completion = *app.App().Completion();
        auto handOver = completion.handOverDailyDialog;
        completion.handOverDailyDialog = [handOver, completed](BasePopup& dialog, bool, int dayNumber) {
            handOver(dialog, completed, dayNumber);
        };
        DailyController& daily = *DailyController::Instance();
        DailyDay* day = daily.CalculateDailyLevel(2026, 3, 5);
        auto level = GameStats::Instance()->GetLevelByIndex(0, "default");
        level->mode = Mode::Daily;
        level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
        level->SetRestored(true);
        day->level = level;
        GameStats::Instance()->currentLevel = level;
        GameStats::Instance()->lastMode = Mode::Daily;
        ASSERT_TRUE(GameScene::ChangeTo(GameScene::PLAY));
        ASSERT_TRUE(app.RunUntil([] { return !GameScene::IsChanging(); }, 10));
        app.GetEngine().GetInput().Tap(*ScriptRunner::FindTile(app.Root(), 8));
        ASSERT_TRUE(app.RunUntil([] { return Popup::GetByType<DailyAwardPopup>() != nullptr; }, 10));
        DailyAwardPopup* popup = Popup::GetByType<DailyAwardPopup>();
        ASSERT_TRUE(app.RunUntil([popup] { return !popup->IsCircleTweening(); }, 5));
        app.Advance(0.6);

        int circlesClosed = 0;
        bool upWhenClosed = false;
        popup->onTweenedCircle.Subscribe([&] {
            ++circlesClosed;
            upWhenClosed = Popup::GetByType<DailyAwardPopup>() != nullptr;
        });
        ASSERT_TRUE(app.Tap("DailyAwardPopup/buttonContinueDaily"));
        ASSERT_TRUE(app.RunUntil([] { return GameScene::SceneName() == GameScene::DAILY; }, 5));
        // The shared circle material turns to closing when the hide starts.
        ASSERT_TRUE(app.RunUntil(
            [] { return BaseWinPopup::circleMat->GetFloat(BaseWinPopup::INOUT_ID) == 1; }, 2))
            << "the closing circle starts at the daily screen";
        ASSERT_NE(Popup::GetByType<DailyAwardPopup>(), nullptr);
        EXPECT_TRUE(popup->IsCircleTweening());
        if (completed) EXPECT_FALSE(UIController::IsBlocksRaycasts()) << "no input over the circle";
        if (!completed)
            EXPECT_LT(popup->medalFade.Get()->GetOrAdd<Group>().alpha, 1) << "the medal fades ahead of the ring";
        ASSERT_TRUE(app.RunUntil([] { return Popup::GetByType<DailyAwardPopup>() == nullptr; }, 5));
        EXPECT_EQ(circlesClosed, 1);
        EXPECT_TRUE(upWhenClosed) << "the dialog stays until its circle has closed";
        app.Advance(2); // the flight or the ring, and input back
        EXPECT_TRUE(UIController::IsBlocksRaycasts()) << "input is back after the arrival";
        EXPECT_EQ(GameScene::SceneName(), GameScene::DAILY);
        EXPECT_FALSE(app.LogContains("Challenge view is null!"));
        EXPECT_FALSE(app.LogContains("Medal is Empty"));
    }
}

// On a fresh app: the day won on the play screen and its award opened (null when either
// fails).
DailyAwardPopup* ShowWonDay(UiApp& ui, int year, int month, int day, std::shared_ptr<ShowComplete>& flow,
                            int undos = 0) {
    if (!ui.app.RunUntilWorkDone([] { return GameController::Loaded(); }) || !ui.Enter(GameScene::PLAY))
        return nullptr;
    DailyController& daily = *DailyController::Instance();
    std::shared_ptr<Level> level = daily.CalculateDailyLevel(year, month, day)->level;
    if (!level) return nullptr;
    level->mode = Mode::Daily;
    level->undo.undosUsed = undos;
    daily.PuzzleSolved();
    // Stateless, so one pair serves every test.
    static NullAdvertising ads;
    static NullRatingPrompt rating;
    flow = CompletionFlow(ads, rating).ShowComplete(level);
    return Popup::GetByType<DailyAwardPopup>();
}

// What a picture of the revealed award shows: the card in the theme's panel colour, the
// title and the message drawn, the medal's picture in its middle.
void ExpectTheAwardDrawn(UiApp& ui, const Screenshot& shot) {
    Rect canvas = ui.app.Root().WorldRect();
    Node& card = *ui.app.Find("DailyAwardPopup/panel");
    EXPECT_TRUE(
        Shows(AtNode(shot, canvas, card, 0.02f, 0.5f), ThemeController::Instance()->GetBaseColor("panel")))
        << "the card";
    for (const char* path :
         {"DailyAwardPopup/titleText", "DailyAwardPopup/messageText", "DailyAwardPopup/medal"})
        EXPECT_GT(MarkedIn(shot, canvas, *ui.app.Find(path)), 20) << path << " is drawn";
}

// The title, the medal and the card stay together, clear of each other and inside the
// screen, on a tall phone (whose canvas is narrower than the reference) and on a tablet.
TEST(DailyAwardLook, TheAwardHoldsTogetherOnOtherScreenShapes) {
    struct Shape {
        const char* name;
        int width, height;
    } shapes[] = {{"tall", 1080, 2400}, {"tablet", 1536, 2048}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        FontLibrary fonts;
        fonts.LoadInterfaceFonts();
        TestAppOptions options = OnTheFifthOfMarch();
        options.engine.screenWidth = shape.width;
        options.engine.screenHeight = shape.height;
        UiApp ui("en", {}, options);
        std::shared_ptr<ShowComplete> flow;
        ASSERT_NE(ShowWonDay(ui, 2026, 3, 5, flow), nullptr);
        ui.app.Advance(4);
        Rect title = ui.app.Find("DailyAwardPopup/titleText")->WorldRect();
        Rect medal = ui.app.Find("DailyAwardPopup/medalFade")->WorldRect();
        Rect card = ui.app.Find("DailyAwardPopup/panel")->WorldRect();
        Rect screen = ui.app.Root().WorldRect();
        // Rects are y-up.
        EXPECT_GE(title.Bottom(), medal.Top());
        EXPECT_GE(medal.Bottom(), card.Top());
        EXPECT_LE(title.Top(), screen.Top());
        EXPECT_GE(card.Bottom(), screen.Bottom());
        EXPECT_GE(card.Left(), screen.Left());
        EXPECT_LE(card.Right(), screen.Right());
        Screenshot shot = ui.app.Capture();
        ASSERT_TRUE(shot.SavePng(LooksFile(std::string("dailyaward_") + shape.name)));
        ExpectTheAwardDrawn(ui, shot);
    }
}

// At the largest text size, with the undo note shown, in every language and on a tall
// phone: every text of the award stays in its box, and the title, the medal and the card
// stay clear of each other on the screen (the German picture is written for a person).
TEST(DailyAwardLook, AtTheLargestTextEveryLanguageKeepsItsTextsInTheirBoxes) {
    struct Shape {
        const char* locale;
        int width, height;
    } shapes[] = {{"en", 1080, 1920}, {"de", 1080, 1920},    {"es", 1080, 1920},      {"fr", 1080, 1920},
                  {"it", 1080, 1920}, {"ja", 1080, 1920},    {"ko", 1080, 1920},      {"pt-BR", 1080, 1920},
                  {"ru", 1080, 1920}, {"tr", 1080, 1920},    {"zh-Hans", 1080, 1920}, {"zh-Hant", 1080, 1920},
                  {"de", 1080, 2400}, {"ru", 1080, 2400},    {"ja", 1536, 2048}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::string(shape.locale) + " " + std::to_string(shape.width) + "x" +
                     std::to_string(shape.height));
        FontLibrary fonts;
        fonts.LoadInterfaceFonts();
        TestAppOptions options = OnTheFifthOfMarch();
        options.engine.screenWidth = shape.width;
        options.engine.screenHeight = shape.height;
        UiApp ui(shape.locale, {}, options);
        ASSERT_TRUE(TextScale::SetPercent(TextScale::CHOICES.back()));
        std::shared_ptr<ShowComplete> flow;
        ASSERT_NE(ShowWonDay(ui, 2026, 9, 23, flow, 12), nullptr);
        ui.app.Advance(4);
        Node& award = *ui.app.Find("DailyAwardPopup");
        for (Text* text : award.GetComponentsInChildren<Text>()) {
            Node& node = text->GetNode();
            if (!node.IsVisible() || text->text.empty()) continue;
            Rect box = node.WorldRect();
            const TextLayout& layout = TextMeasure::LayoutIn(*text, box.Size());
            EXPECT_LE(layout.width, box.width + 1) << text->text;
            if (layout.lines.size() > 1) EXPECT_LE(layout.height, box.height + 1) << text->text;
        }
        Rect title = ui.app.Find("DailyAwardPopup/titleText")->WorldRect();
        Rect medal = ui.app.Find("DailyAwardPopup/medalFade")->WorldRect();
        Rect card = ui.app.Find("DailyAwardPopup/panel")->WorldRect();
        Rect screen = ui.app.Root().WorldRect();
        EXPECT_GE(title.Bottom(), medal.Top());
        EXPECT_GE(medal.Bottom(), card.Top());
        EXPECT_LE(title.Top(), screen.Top());
        EXPECT_GE(card.Bottom(), screen.Bottom());
        if (std::string(shape.locale) == "de" && shape.height == 1920)
            EXPECT_TRUE(ui.app.Screenshot(LooksFile("dailyaward_de_text130")));
    }
}

// Looked at by eye: the award with its reveal done, in two themes and three languages
// (written to <build>/looks/dailyaward_*.png).
TEST(DailyAwardLook, RevealedInTwoThemesAndThreeLanguages) {
    for (const char* locale : {"en", "de", "ja"}) {
        for (int theme : {0, 1}) {
            SCOPED_TRACE(std::string(locale) + " theme " + std::to_string(theme));
            FontLibrary fonts;
            fonts.LoadInterfaceFonts();
            UiApp ui(locale, {}, OnTheFifthOfMarch());
            ThemeController::RaiseOnThemeChanged(theme);
            std::shared_ptr<ShowComplete> flow;
            DailyAwardPopup* popup = ShowWonDay(ui, 2026, 9, 23, flow);
            ASSERT_NE(popup, nullptr);
            ui.app.Advance(1.2); // the medal filling, the confetti flying
            std::string suffix = std::string(locale) + "_theme" + std::to_string(theme);
            EXPECT_TRUE(ui.app.Screenshot(LooksFile("dailyaward_filling_" + suffix)));
            ui.app.Advance(3);
            EXPECT_FALSE(popup->IsCircleTweening());
            Screenshot shot = ui.app.Capture();
            ASSERT_TRUE(shot.SavePng(LooksFile("dailyaward_revealed_" + suffix)));
            ExpectTheAwardDrawn(ui, shot);
            ThemeController::RaiseOnThemeChanged(0);
            }
    }
}

} // namespace
} // namespace korvel
