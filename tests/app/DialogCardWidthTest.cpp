// Every dialog card's width on the screen shapes the game meets: the same share of the
// canvas on every phone (a 20:9 phone's card no wider in proportion than a 16:9 one's), a
// phone's card on a tablet, the page margins round it on any canvas, and its content laid
// out for the width it keeps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "daily/RestoreDailyPopup.h"
#include "daily/TutorialDailyPopup.h"
#include "game/LeavePopup.h"
#include "game/PausePopup.h"
#include "game/TutorialGamePopup.h"
#include "home/SelectModePopup.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/SettingsPopup.h"
#include "startup/GameController.h"
#include "startup/LoadingPopup.h"
#include "support/TestApp.h"
#include "themechooser/ChooseThemePopup.h"
#include "ui/AlertPopup.h"
#include "ui/Popup.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"

namespace korvel {
namespace {

using UiStyle::DIALOG_SHARE;
using UiStyle::DIALOG_WIDTH;
using UiStyle::MARGIN;

TEST(DialogCardWidth, TheShareOfAPhonesCanvasAPhonesWidthOnATabletAndTheMarginsAlways) {
    WidthLimit card;
    card.MakeDialogCard(DIALOG_WIDTH);
    struct Case {
        float canvas, width;
    };
    // 16:9, 20:9 and 19.5:9 phones' canvases, a tablet's, a very narrow one.
    const Case cases[] = {{1080, DIALOG_WIDTH}, {966, 966 * DIALOG_SHARE}, {982, 982 * DIALOG_SHARE},
                          {1440, DIALOG_WIDTH}, {400, 400 - 2 * MARGIN},   {50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvas);
        EXPECT_NEAR(card.Width(c.canvas), c.width, 0.01f);
    }
    WidthLimit narrower;
    narrower.MakeDialogCard(600);
    EXPECT_NEAR(narrower.Width(1080), 600, 0.01f) << "a card asked narrower stays so";
}

struct Shape {
    int width, height;
    bool tablet;
};

class DialogCards : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        TestAppOptions options;
        options.gameInterface = true;
        options.engine.screenWidth = GetParam().width;
        options.engine.screenHeight = GetParam().height;
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, std::move(options));
        ASSERT_TRUE(app->RunUntilWorkDone(
            [] { return GameController::Loaded() && !Popup::GetByType<LoadingPopup>(); }));
    }

    template <class T> void Check() {
        SCOPED_TRACE(T::TYPE_NAME);
        Popup::OpenByType<T>();
        app->Advance(0.6);
        T* popup = Popup::GetByType<T>();
        ASSERT_NE(popup, nullptr);
        Node* card = popup->tweenTarget.Get();
        ASSERT_NE(card, nullptr);
        float canvas = app->Root().WorldRect().width, width = card->WorldRect().width;
        if (GetParam().tablet)
            EXPECT_NEAR(width, DIALOG_WIDTH, 1) << "a phone's card";
        else
            EXPECT_NEAR(width / canvas, DIALOG_SHARE, 0.002f) << "the reference canvas's share";
        EXPECT_GE(canvas - width, 2 * MARGIN - 1);
        EXPECT_NEAR(card->WorldRect().Center().x, app->Root().WorldRect().Center().x, 1) << "centred";
        // What the card holds was laid out for the card's width: no text runs over the sides
        // of its content (a pager's next page, wholly beside them, is not shown).
        Node* content = popup->popupGroup.Get();
        ASSERT_NE(content, nullptr);
        Rect inside = content->WorldRect();
        card->Visit([&](Node& node) {
            if (!node.IsVisible()) return false;
            Rect r = node.WorldRect();
            if (node.Get<Text>() && r.Right() > inside.Left() && r.Left() < inside.Right())
                EXPECT_TRUE(r.Left() >= inside.Left() - 1 && r.Right() <= inside.Right() + 1)
                    << node.Path() << " runs from " << r.Left() << " to " << r.Right();
            return true;
        });
        Popup::CloseByType<T>(true);
        app->Advance(0.1);
    }

    std::unique_ptr<TestApp> app;
};

TEST_P(DialogCards, EveryCardFollowsTheOneWidthRule) {
    Check<AlertPopup>();
    Check<SettingsPopup>();
    Check<ChooseThemePopup>();
    Check<LeavePopup>();
    Check<PausePopup>();
    Check<TutorialGamePopup>();
    Check<SelectModePopup>();
    Check<RestoreDailyPopup>();
    Check<TutorialDailyPopup>();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DialogCards,
                         ::testing::Values(Shape{1080, 1920, false}, Shape{1080, 2400, false},
                                           Shape{1080, 2340, false}, Shape{1536, 2048, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace korvel
