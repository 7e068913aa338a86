// The new-game dialog through the whole app: the level it starts for each difficulty and
// game type, the large boards behind the expander, replaying against abandoning an
// unfinished game, and the advertisement shown first when the completion flow opens it.

#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "platform/Input.h"
#include "themes/ThemeController.h"
#include "platform/Group.h"
#include "platform/Layout.h"
#include "records/RecordController.h"
#include "support/FakePlayerServices.h"
#include "ui/UIController.h"

namespace korvel {
namespace {

// One number does three jobs in the loop below: it picks the dialog's button, the line of the
// default level text and the Difficulty value. A reordering of any of them makes the test fail.
struct StartCase {
    int pagesOn; // taps on the next-type arrow
    int difficulty;
};

// For example {1, 7} taps the arrow once, opens the large boards because modes[7] is one of them,
// and expects GameType 1 with Difficulty 7.
const StartCase STARTS[] = {{0, 0}, {0, 3}, {1, 2}, {2, 1}, {0, 4}, {1, 7}, {2, 6}};

TEST_F(HomeTest, EachDifficultyStartsLineDOfTheDefaultTextWithTheShownType) {
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    for (const StartCase& c : STARTS) {
        SCOPED_TRACE("type " + std::to_string(c.pagesOn) + ", difficulty " + std::to_string(c.difficulty));
        for (int i = 0; i < c.pagesOn; ++i)
            ASSERT_TRUE(TapAndSettle("MainScene/buttonNextType"));
        // A value the dialog must overwrite: the check for Mode::Game further down would prove
        // little if Game were already there.
        Stats().lastMode = Mode::Daily;
        ASSERT_NE(OpenNewGame(), nullptr);
        // Large boards refuse taps while their section is shut, so it has to open and settle
        // before the size button can be tapped.
        if (c.difficulty >= SelectModePopup::SMALL_SIZES) {
            ASSERT_TRUE(TapAndSettle("SelectModePopup/buttonBigSize"));
        }
        ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[" + std::to_string(c.difficulty) + "]"));
        auto level = Stats().currentLevel;
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->puzzle, Stats().GetLevelByIndex(c.difficulty, "default")->puzzle);
        EXPECT_EQ(level->gameType, static_cast<GameType>(c.pagesOn));
        EXPECT_EQ(level->difficulty, static_cast<Difficulty>(c.difficulty));
        EXPECT_EQ(level->mode, Mode::Game);
        // A game started from this dialog carries -1 as its level number, and a replayed one does
        // too.
        EXPECT_EQ(level->levelNumber, -1);
        EXPECT_TRUE(level->StartsFresh());
        EXPECT_EQ(Stats().lastMode, Mode::Game);
        EXPECT_EQ(Stats().lastDifficulty, level->difficulty);
        ASSERT_TRUE(InPlay());
        ui.app.Advance(0.5);
        EXPECT_EQ(Popup::GetByType<SelectModePopup>(), nullptr);
        // Each case must begin alike. A level left here would satisfy the next null check even if
        // no game had started, and a type left here would shift the count of arrow taps: after {1,
        // 2}, the two taps of {2, 1} have to count from Classic again.
        Stats().currentLevel.reset();
        Stats().lastType = GameType::Classic;
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    }
}

TEST_F(HomeTest, TheLargeBoardsTakeTapsOnlyOnceTheExpanderHasOpened) {
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    SelectModePopup* popup = OpenNewGame();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->show);
    EXPECT_FLOAT_EQ(popup->layoutElement->preferredHeight, SelectModePopup::COLLAPSED);
    // The full height is known while the section is still shut; opening it later gives
    // preferredHeight exactly this value.
    EXPECT_GT(popup->height, 2 * 132.0f);
    EXPECT_FALSE(popup->verticalLayout->enabled);
    for (Group* group : popup->sizesGroup)
        EXPECT_FLOAT_EQ(group->alpha, 0);
    // Taken before the first tap, as the reference for the card both when it has grown and when it
    // has shrunk back.
    float collapsedCard = popup->GetNode().Find("panel")->sizeDelta.y;

    Node* legend = ui.app.Find("SelectModePopup/modes[7]");
    EXPECT_FALSE(legend->EffectiveBlocksRaycasts()) << "a collapsed large board takes taps";

    // A plain Tap, without settling, so that the next checks see the section in the middle of its
    // movement.
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/buttonBigSize"));
    EXPECT_TRUE(popup->sequence.IsActive());
    EXPECT_FALSE(popup->sizeBossGroup->blocksRaycasts);
    ui.app.Tap("SelectModePopup/buttonBigSize"); // ignored while it moves
    // The opening is looked at twice: after 0.3 s the boards still refuse taps, and after 0.8 s in
    // total the movement is over. The later taps on the expander therefore settle for 0.8 s.
    ui.app.Advance(0.3);
    EXPECT_FALSE(legend->EffectiveBlocksRaycasts()) << "taps before the boards have faded in";
    ui.app.Advance(0.5);
    EXPECT_TRUE(legend->EffectiveBlocksRaycasts());
    EXPECT_TRUE(popup->show);
    EXPECT_FALSE(popup->sequence.IsActive());
    EXPECT_TRUE(popup->sizeBossGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(popup->layoutElement->preferredHeight, popup->height);
    EXPECT_NEAR(popup->bigSizeArrow->localRotation, 270, 0.01);
    EXPECT_NEAR(popup->GetNode().Find("panel")->sizeDelta.y, collapsedCard + popup->height - 4, 0.5);

    // Collapsing turns the arrow back and shuts the section again.
    ASSERT_TRUE(TapAndSettle("SelectModePopup/buttonBigSize", 0.8));
    EXPECT_FALSE(popup->show);
    EXPECT_FALSE(popup->sizeBossGroup->blocksRaycasts);
    EXPECT_NEAR(popup->bigSizeArrow->localRotation, 90, 0.01);
    EXPECT_NEAR(popup->GetNode().Find("panel")->sizeDelta.y, collapsedCard, 0.5);
    for (Group* group : popup->sizesGroup)
        EXPECT_FLOAT_EQ(group->alpha, 0);

    // A second opening shows that collapsing leaves the section usable, and that a large board
    // then really starts its game.
    ASSERT_TRUE(TapAndSettle("SelectModePopup/buttonBigSize", 0.8));
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[7]"));
    ASSERT_NE(Stats().currentLevel, nullptr);
    EXPECT_EQ(Stats().currentLevel->difficulty, Difficulty::Legend);
}

class UnfinishedGameTest : public HomeTest {
protected:
    // The saved game and its streak are in place before the dialog opens, and one arrow tap moves
    // from Classic to Snake so that the dialog opens for the type that has the unfinished game. A
    // failed ASSERT here keeps the test body from running, so the tests use popup without checking
    // it again.
    void SetUp() override {
        game = UnfinishedGame(GameType::Snake, Difficulty::Medium, 300, 40);
        // Bound by reference so that the streak of 4 lands in the controller's own record; a copy
        // would leave Streak() reading the old value.
        Record& record = RecordController::Instance()->TryGetOrAddRecord(*game);
        record.WinStreak = 4;
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
        ASSERT_TRUE(TapAndSettle("MainScene/buttonNextType"));
        popup = OpenNewGame();
        ASSERT_NE(popup, nullptr);
    }
    // Looks the record up afresh by mode and difficulty, independent of the level object, so it
    // still answers for Medium after another size has been started.
    int Streak() {
        return RecordController::Instance()->TryGetOrAddRecord(Mode::Game, Difficulty::Medium).WinStreak;
    }

    // Sharing ownership keeps the level alive after the statistics drop it, so comparing pointers
    // with a newer level stays meaningful.
    std::shared_ptr<Level> game;
    // Not owned. The tests read it only before they tap a size, because starting a game closes the
    // dialog.
    SelectModePopup* popup = nullptr;
};

TEST_F(UnfinishedGameTest, ReplayRestartsItFromItsStartAndKeepsTheRecord) {
    EXPECT_TRUE(popup->restartActive);
    EXPECT_TRUE(Visible("SelectModePopup/restart"));
    // The title names the type; the replay button says what it replays, and the note
    // under it, in the warning colour, what choosing a size does.
    EXPECT_EQ(TextAt("SelectModePopup/titleText"), "New Game: Snake");
    EXPECT_EQ(TextAt("SelectModePopup/restart/caption"), "Restart unfinished game");
    EXPECT_EQ(TextAt("SelectModePopup/lostNote"), "Choosing a size ends your unfinished game.");
    EXPECT_EQ(popup->lostNote->color, ThemeController::Instance()->GetBaseColor("warning"));
    // Here modes[8] is the replay entry. It must bring back the very same Level object, reset to
    // its start board with no moves, and not a fresh level of equal size.
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[8]"));
    EXPECT_EQ(Stats().currentLevel, game);
    EXPECT_TRUE(game->Restarted());
    EXPECT_FALSE(game->Restored());
    EXPECT_EQ(game->GetPuzzle(), *game->StartPuzzle());
    EXPECT_EQ(game->moves, 0);
    EXPECT_EQ(game->levelNumber, -1);
    EXPECT_EQ(Stats().GetLastLevel(GameType::Snake), game);
    // Replaying does not count as giving up, so the streak set in SetUp survives.
    EXPECT_EQ(Streak(), 4);
    EXPECT_TRUE(InPlay());
}

TEST_F(UnfinishedGameTest, ANewGameOfTheSameTypeDropsItAndEndsTheStreak) {
    // Basic is chosen on purpose to differ from the unfinished Medium game: the streak that ends
    // belongs to the difficulty given up, not to the one started.
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[1]"));
    EXPECT_EQ(Stats().GetLastLevel(GameType::Snake), nullptr);
    EXPECT_NE(Stats().currentLevel, game);
    EXPECT_EQ(Stats().currentLevel->difficulty, Difficulty::Basic);
    EXPECT_EQ(Streak(), 0);
    EXPECT_TRUE(InPlay());
}

TEST_F(HomeTest, AnUnfinishedGameWithoutASavedBoardOffersNoReplay) {
    // The unfinished game exists but its board has no rows, so there is nothing to put back and
    // the dialog must look as it does without one.
    UnfinishedGame(GameType::Classic, Difficulty::Easy, 3, 1)->SetCurrentPuzzle(Level::Rows{});
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    SelectModePopup* popup = OpenNewGame();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->restartActive);
    EXPECT_FALSE(Visible("SelectModePopup/restart"));
    EXPECT_EQ(TextAt("SelectModePopup/titleText"), "New Game: Classic");
}

// The dialog closes by its close button and by a tap beside the card, and shows its sizes
// with a multiplication sign.
TEST_F(HomeTest, TheNewGameDialogClosesByItsButtonOrATapBesideTheCard) {
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_NE(OpenNewGame(), nullptr);
    EXPECT_EQ(TextAt("SelectModePopup/modes[0]/size"), "3 \u00D7 3");
    EXPECT_EQ(TextAt("SelectModePopup/modes[7]/size"), "10 \u00D7 10");
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/buttonClose"));
    ui.app.Advance(0.6);
    EXPECT_EQ(Popup::GetByType<SelectModePopup>(), nullptr);

    SelectModePopup* popup = OpenNewGame();
    ASSERT_NE(popup, nullptr);
    // A tap high above the card, on the dimmed backdrop.
    Rect screen = ui.app.Root().WorldRect();
    Rect card = ui.app.Find("SelectModePopup/safeArea/panel")->WorldRect();
    // Guards the point computed next, which lies halfway between the two tops: a gap above 100
    // keeps it more than 50 units clear of the card. With tops at 1920 and 1500 it would be at
    // 1710.
    ASSERT_GT(screen.Top() - card.Top(), 100);
    Vec2 beside{screen.x + screen.width / 2, (screen.Top() + card.Top()) / 2};
    // Sent by position, since Tap takes the path of a node and this test is about a place outside
    // the card.
    ui.app.GetEngine().GetInput().PointerDown(beside);
    ui.app.GetEngine().GetInput().PointerUp(beside);
    ui.app.Advance(0.6);
    EXPECT_EQ(Popup::GetByType<SelectModePopup>(), nullptr);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN) << "no game started";
}

// Opened by the completion flow: the advertisement comes first.
class AdvertisedTest : public HomeTest {
protected:
    void SetUp() override {
        ads.unit = "Interstitial_Android";
        // Without a preset answer the fake keeps the callback pending, so a test can look at the
        // dialog while the advertisement is up and then decide the outcome itself.
        ads.answer.reset();
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
        Popup::OpenByType<SelectModePopup>([this](SelectModePopup& p) {
            p.Setup(&ads, [this] { starts.push_back(Stats().currentLevel); });
        });
        ui.app.Advance(0.6);
        popup = Popup::GetByType<SelectModePopup>();
        ASSERT_NE(popup, nullptr);
    }
    FakeAdvertising ads;
    const std::vector<std::string>& loaded = ads.loaded;
    const std::vector<std::string>& shown = ads.shown;
    std::vector<std::shared_ptr<Level>> starts;
    // A reference, because the callback is stored only when an advertisement is shown; a copy made
    // at construction would stay empty.
    std::function<void(bool)>& answer = ads.pending;
    SelectModePopup* popup = nullptr;
};

TEST_F(AdvertisedTest, ASecondTapWhileTheAdvertisementIsUpDoesNothing) {
    EXPECT_EQ(loaded, std::vector<std::string>{"Interstitial_Android"});
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[2]"));
    EXPECT_TRUE(popup->isShowAds);
    EXPECT_FALSE(UIController::IsBlocksRaycasts());
    popup->OnClickMode(0); // input is off; even a tap that got through is ignored
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Stats().currentLevel, nullptr);

    answer(true); // shown: the dialog goes, the game follows 0.68 s later
    // Two steps of 0.4 s straddle the 0.68 s delay: at 0.4 s there must be no level and input
    // stays off, at 0.8 s both have changed.
    ui.app.Advance(0.4);
    EXPECT_EQ(Stats().currentLevel, nullptr);
    EXPECT_FALSE(UIController::IsBlocksRaycasts());
    ui.app.Advance(0.4);
    ASSERT_NE(Stats().currentLevel, nullptr);
    EXPECT_EQ(Stats().currentLevel->difficulty, Difficulty::Medium);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(UIController::IsBlocksRaycasts());
    EXPECT_TRUE(InPlay());
}

TEST_F(AdvertisedTest, WhenNoAdvertisementWasShownTheGameStartsAtOnce) {
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[0]"));
    // No time is advanced after this answer, so the level, the start callback and the return of
    // input must all happen inside the call.
    answer(false);
    ASSERT_NE(Stats().currentLevel, nullptr);
    EXPECT_EQ(Stats().currentLevel->difficulty, Difficulty::Easy);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(UIController::IsBlocksRaycasts());
    EXPECT_TRUE(InPlay());
}

} // namespace
} // namespace korvel
