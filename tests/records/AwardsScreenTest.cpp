// The awards screen on the whole framework: the year blocks of the daily progress, the
// months' order (also where the store keeps them), cups locked and unlocked, the empty
// states and the recycling of blocks in a long list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "daily/DailyAwardsSource.h"
#include "daily/DailyController.h"
#include "platform/DateTime.h"
#include "platform/GreyOut.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "records/AwardCupCell.h"
#include "records/AwardPopup.h"
#include "records/AwardsDailyCell.h"
#include "records/AwardsSceneHandler.h"
#include "startup/GameController.h"
#include "themes/ChangeThemeGraphic.h"
#include "themes/ThemeController.h"
#include "ui/Popup.h"
#include "ui/SnapScrollRect.h"
#include "support/PixelProbe.h"
#include "ui/UiApp.h"

namespace korvel {

// Runs the awards screen inside a whole app and reads back what it shows. The fixture waits for
// loading to end and connects the screen to the daily controller's data. A test that needs
// progress then writes months straight into the controller's store and only afterwards enters the
// scene, so the year blocks are built from what was stored. From there the tests look at the
// blocks and cups, at captured pixels, or at the dialog, log and scene that follow a tap.
class AwardsScreenTest : public ::testing::Test {
protected:
    AwardsScreenTest() {
        awards = ui.ui->Screen<AwardsSceneHandler>();
        EXPECT_TRUE(ui.app.RunUntil([] { return GameController::Loaded(); }));
        // As the app wires it.
        awards->getDailyDate = [] { return DailyAwardsSource::Collect(*DailyController::Instance()); };
    }

    // A month with `won` days solved from the 1st on.
    DailyMonth& Played(int year, int month, int won) {
        // A reference to the store itself, not a copy: a new year is appended at the end, in call
        // order and unsorted, which the ordering test depends on. A year already there is reused,
        // so two calls for 2024 share one DailyData.
        auto& years = DailyController::Instance()->GetDailyData();
        DailyData* data = DailyController::Instance()->GetDataByYear(year);
        if (!data) data = years.emplace_back(std::make_unique<DailyData>(year)).get();
        // The month lives on the heap behind its unique_ptr, so the returned reference stays good
        // when later months are appended.
        DailyMonth& m = *data->Months().emplace_back(std::make_unique<DailyMonth>(year, month));
        // Only solved days get an entry: won = 3 stores days 1, 2 and 3 with a win each, and won =
        // 0 leaves a month without days.
        for (int d = 1; d <= won; ++d) m.Days().emplace_back(std::make_unique<DailyDay>(year, month, d))->AddWins();
        return m;
    }
    bool Enter() {
        bool entered = ui.Enter(AwardsSceneHandler::SCENE);
        ui.app.Advance(0.2);
        return entered;
    }
    // The index is the year's place in the whole list, not its place on the screen. Null means the
    // index is past the end, the year has no block at the moment, or the node carries no cell.
    AwardsDailyCell* Block(size_t index) {
        const auto& blocks = awards->ShownBlocks();
        Node* node = index < blocks.size() ? blocks[index].Get() : nullptr;
        return node ? node->Get<AwardsDailyCell>() : nullptr;
    }
    // Cups come back in child order, which the tests read as month order. Inactive children are
    // left out, so only cups in use are counted.
    std::vector<AwardCupCell*> Cups(AwardsDailyCell& block) {
        std::vector<AwardCupCell*> cups;
        for (const auto& child : block.layout->Children())
            if (child->active)
                if (auto* cup = child->Get<AwardCupCell>()) cups.push_back(cup);
        return cups;
    }

    UiApp ui;
    AwardsSceneHandler* awards = nullptr;
};

TEST_F(AwardsScreenTest, WithNoDailyPlayedTheDailyPageShowsOnlyItsEmptyState) {
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(awards->dailyEmptyGroup->active);
    EXPECT_FALSE(awards->dailyScrollGroup->active);
    EXPECT_TRUE(awards->ShownBlocks().empty());
    Node* title = ui.app.Find("AwardsScene/dailyPage/emptyState/emptyTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Get<Text>()->text, "No Cups Yet");
    // The events page always shows its own empty state.
    EXPECT_TRUE(awards->eventEmptyGroup->active);
    EXPECT_FALSE(awards->eventScrollGroup->active);
}

TEST_F(AwardsScreenTest, YearsShowNewestFirstAndMonthsInOrderAlsoWhereTheyAreKept) {
    Played(2024, 11, 3);
    Played(2024, 3, 1);
    Played(2026, 1, 2);
    Played(2025, 6, 0); // a month with no day: no block for 2025
    ASSERT_TRUE(Enter());
    ASSERT_EQ(awards->yearDataForShow.size(), 2u);
    AwardsDailyCell* first = Block(0);
    AwardsDailyCell* second = Block(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->yearText->text, "2026");
    EXPECT_EQ(second->yearText->text, "2024");
    std::vector<AwardCupCell*> cups = Cups(*second);
    ASSERT_EQ(cups.size(), 2u);
    EXPECT_EQ(cups[0]->GetNode().name, "month3");
    EXPECT_EQ(cups[1]->GetNode().name, "month11");
    EXPECT_EQ(cups[0]->monthText->text, "March");
    // The store keeps the sorted order, so the save writes it.
    auto saved = DailyController::Instance()->GetDataByYear(2024)->GetData();
    // The dump has no spaces between key and value, so the searches below match the text as
    // written. It is taken after entering, so it shows the order the screen left in the store.
    std::string text = saved.dump();
    EXPECT_LT(text.find("\"m\":3"), text.find("\"m\":11")) << text;
}

TEST_F(AwardsScreenTest, AMonthWithEveryMedalUnlocksItsCupOneDayShortKeepsItLocked) {
    // February 2026 gets all 28 of its days, March 30 of its 31, so the second month misses its
    // cup by a single day.
    Played(2026, 2, DateTime::DaysInMonth(2026, 2));
    Played(2026, 3, DateTime::DaysInMonth(2026, 3) - 1);
    ASSERT_TRUE(Enter());
    AwardsDailyCell* block = Block(0);
    ASSERT_NE(block, nullptr);
    std::vector<AwardCupCell*> cups = Cups(*block);
    ASSERT_EQ(cups.size(), 2u);
    struct Expect {
        bool active;
        bool grey;
    } expected[] = {{true, false}, {false, true}};
    // Drawn: the unlocked cup in its colours, the locked one the same picture in grey.
    Screenshot shot = ui.app.Capture();
    Rect canvas = ui.app.Root().WorldRect();
    for (size_t i = 0; i < cups.size(); ++i) {
        SCOPED_TRACE(cups[i]->GetNode().name);
        EXPECT_EQ(cups[i]->active, expected[i].active);
        EXPECT_EQ(cups[i]->cupRend->color, Color::White()) << "no tint either way";
        EXPECT_EQ(cups[i]->effect->enabled, expected[i].grey);
        std::vector<Pixel> pixels;
        CountLitPixels(shot, InShot(shot, canvas, cups[i]->cupRend->GetNode().WorldRect()), &pixels);
        int coloured = 0;
        // The gap between the strongest and weakest channel measures colour: a grey of 120, 120,
        // 120 gives 0, while 200, 150, 100 gives 100 and counts. The margin of 40 ignores faint
        // tints.
        for (const Pixel& p : pixels)
            coloured += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40;
        if (expected[i].grey)
            EXPECT_EQ(coloured, 0) << "a locked cup has no colour left";
        else
            EXPECT_GT(coloured, int(pixels.size()) / 10) << "an unlocked cup keeps its colours";
    }
}

TEST_F(AwardsScreenTest, ATapOnAWonCupPresentsItAgainALockedCupOpensNothing) {
    Played(2026, 2, DateTime::DaysInMonth(2026, 2));
    Played(2026, 3, 4);
    ASSERT_TRUE(Enter());
    struct Case {
        const char* month;
        bool opens;
        const char* leaveBy; // how the dialog is left: "back", "buttonNext", "buttonMenu"
        const char* sceneAfter;
    } cases[] = {
        {"month3", false, "", AwardsSceneHandler::SCENE},
        {"month2", true, "back", AwardsSceneHandler::SCENE},
        {"month2", true, "buttonNext", AwardsSceneHandler::SCENE},
        {"month2", true, "buttonMenu", GameScene::MAIN},
    };
    // The cases share one app and run in order. The menu case leaves the scene and stands last;
    // the check below enters again for a case that starts elsewhere.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + c.leaveBy);
        if (GameScene::SceneName() != AwardsSceneHandler::SCENE) ASSERT_TRUE(Enter());
        // Without this, the button line logged by an earlier case would satisfy the log check of a
        // later one.
        ui.app.ClearLog();
        // The tap itself must succeed on a locked cup too; what differs is whether a dialog
        // follows.
        ASSERT_TRUE(ui.app.Tap(std::string("AwardsScene/") + c.month));
        ui.app.Advance(0.8);
        AwardPopup* popup = Popup::GetByType<AwardPopup>();
        ASSERT_EQ(popup != nullptr, c.opens);
        EXPECT_EQ(ui.app.LogContains("[UI] Button Cup"), c.opens);
        if (!popup) continue;
        EXPECT_EQ(popup->cup->sprite, AwardPopup::CupSprite(2));
        EXPECT_EQ(popup->messageText->text, "You earned the reward for February 2026!");
        if (std::string(c.leaveBy) == "back")
            ui.app.Back();
        else
            ASSERT_TRUE(ui.app.Tap(std::string("AwardPopup/") + c.leaveBy));
        // Both conditions are needed: the dialog may be gone while the scene is still changing,
        // and the scene's name is read next.
        ASSERT_TRUE(ui.app.RunUntil([] { return !Popup::GetByType<AwardPopup>() && !GameScene::IsChanging(); }, 5));
        EXPECT_EQ(GameScene::SceneName(), c.sceneAfter);
    }
}

TEST_F(AwardsScreenTest, TenYearsScrollWithAFewRecycledBlocks) {
    // Years are stored oldest first with twelve months each, so every block has a full set of
    // cups.
    for (int year = 2016; year <= 2025; ++year)
        for (int month = 1; month <= 12; ++month) Played(year, month, 1);
    ASSERT_TRUE(Enter());
    ASSERT_EQ(awards->yearDataForShow.size(), 10u);
    int madeAtTop = awards->scrollLoop.created;
    EXPECT_LE(madeAtTop, 2) << "a block of twelve cups fills more than a screen";
    // Position 1 is the top and 0 the end. The step back up from 0.5 to 0.6 makes the list recycle
    // in both directions, and a frame runs after each move so it can do so.
    for (float position : {0.8f, 0.5f, 0.6f, 0.2f, 0.0f}) {
        awards->dailyScroll->SetVerticalNormalizedPosition(position);
        ui.app.Step();
    }
    EXPECT_LE(awards->scrollLoop.created, 3) << "blocks out of view are parked and reused";
    // Newest first, index 0 is 2025 and index 9 is 2016.
    AwardsDailyCell* last = Block(9);
    ASSERT_NE(last, nullptr) << "the list's end shows the oldest year";
    EXPECT_EQ(last->yearText->text, "2016");
    EXPECT_EQ(Block(0), nullptr) << "the newest year has gone back to the pool";
}

TEST_F(AwardsScreenTest, TabsSnapThePagesAndColourTheSelectedLabel) {
    ASSERT_TRUE(Enter());
    EXPECT_EQ(awards->lastIndex, 0);
    ASSERT_TRUE(ui.app.Tap("AwardsScene/eventsTab"));
    ui.app.Advance(0.5);
    EXPECT_EQ(awards->lastIndex, 1);
    EXPECT_EQ(awards->contentScroller->currentIndex, 1);
    // The labels are compared by theme colour id rather than by colour, so the check does not
    // depend on the theme in use.
    EXPECT_EQ(awards->labels[1]->GetNode().Get<ChangeThemeGraphic>()->id, "general");
    EXPECT_EQ(awards->labels[0]->GetNode().Get<ChangeThemeGraphic>()->id, "title");
    EXPECT_TRUE(awards->eventEmptyGroup->IsVisible());
}

} // namespace korvel
