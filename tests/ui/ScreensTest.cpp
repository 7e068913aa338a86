// The five screens, the navigation bar and the screen fit on the whole framework, and the
// look of it all written to <build>/looks/ui_*.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Wallet.h"
#include "game/PlayFixture.h"
#include "platform/Device.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "support/PixelProbe.h"
#include "themes/ThemeDataColors.h"
#include "ui/AlertPopup.h"
#include "ui/BackButton.h"
#include "ui/GUISceneFader.h"
#include "ui/IPageScrollerDelegate.h"
#include "ui/NavigationBarView.h"
#include "ui/PageScroller.h"
#include "ui/Popup.h"
#include "ui/UIController.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

// Gives the path of a picture in the looks folder: "page_swipe_halfway" becomes
// looks/ui_page_swipe_halfway.png under the build folder. The folder is made on each call, so a
// test that runs alone can still write its pictures; create_directories accepts a folder that is
// already there.
std::string Looks(const std::string& name) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/ui_" + name + ".png";
}

// Reads the text of the node at `path`. A missing node, or a node without a Text, gives a marker
// holding the path instead of a null dereference, so a failed comparison names the path that was
// looked up.
std::string TextAt(UiApp& ui, const std::string& path) {
    Node* node = ui.app.Find(path);
    Text* text = node ? node->Get<Text>() : nullptr;
    return text ? text->text : "<none: " + path + ">";
}

// One tab of the bar: the button's node name under "navigation/", the screen it opens and the
// title that screen shows in English, the language a UiApp starts in by default.
struct TabCase {
    const char* button;
    const char* scene;
    const char* title;
};

// Home stands last on purpose. The walks start on the home screen, and a tap on the marked tab
// starts no change, so each tap has to go to a tab that is not marked yet; the last one brings the
// walk home.
const TabCase TABS[] = {{"dayChallengeButton", GameScene::DAILY, "Daily"},
                        {"awardsButton", GameScene::AWARDS, "Awards"},
                        {"statsButton", GameScene::STATS, "Statistics"},
                        {"homeButton", GameScene::MAIN, "Korvel"}};

TEST(Screens, TheBarLeadsToEveryPageAndBackHome) {
    UiApp ui;
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    NavigationBarView& bar = ui.ui->Bar();
    for (const TabCase& tab : TABS) {
        SCOPED_TRACE(tab.scene);
        ASSERT_TRUE(ui.app.Tap(std::string("navigation/") + tab.button));
        EXPECT_EQ(bar.MarkedScene(), tab.scene); // marked at once
        // The mark moves with the tap, but the scene name is compared only after the change is
        // over.
        ASSERT_TRUE(ui.app.RunUntil([] { return !GameScene::IsChanging(); }));
        EXPECT_EQ(GameScene::SceneName(), tab.scene);
        EXPECT_EQ(TextAt(ui, std::string(tab.scene) + "/titleText"), tab.title);
        EXPECT_TRUE(ui.app.Find(std::string("navigation/") + tab.button + "/select")->active);
        EXPECT_EQ(bar.lastText->color, ThemeDataColors::General());
        // Adds up the four flags, true counting as 1, so a mark left behind on the previous tab
        // gives 2 and no mark at all gives 0.
        int marked = 0;
        for (Node* select : {bar.selectHome, bar.selectDaily, bar.selectAwards, bar.selectStats})
            marked += select->active;
        EXPECT_EQ(marked, 1);
        // Only the shown screen's content is drawn.
        for (const TabCase& other : TABS)
            EXPECT_EQ(GameScene::ContentOf(other.scene)->active, other.scene == tab.scene);
    }
    EXPECT_EQ(TextAt(ui, "navigation/statsButton/label"), "Statistics");
}

// What a script does: "tap navigation/…", "wait", "state -" for every tab, ending home.
TEST(Screens, AScriptedRunThroughTheBarEndsHomeWithTheScreenInTheState) {
    UiApp ui;
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    for (const TabCase& tab : TABS) {
        SCOPED_TRACE(tab.scene);
        ASSERT_TRUE(ui.app.Tap(std::string("navigation/") + tab.button));
        // A fixed wait, as a script would have it, in place of waiting for IsChanging: the change
        // has to be over within this time for the state below to name the new screen.
        ui.app.Advance(2.5);
        auto state = ui.app.App().State();
        EXPECT_EQ(state["screen"], tab.scene);
        EXPECT_TRUE(state["dialogs"].empty());
    }
    EXPECT_EQ(ui.app.App().State()["screen"], GameScene::MAIN);
}

TEST(Screens, EveryPageBelowHomeShowsItsEmptyStateAndItsBackButtonLeadsHome) {
    UiApp ui;
    ASSERT_TRUE(ui.Enter(GameScene::STATS));
    // Statistics with nothing played: the first page's figures at zero.
    EXPECT_EQ(TextAt(ui, "StatsScene/Stats: easy/gameStartedText"), "0");
    EXPECT_EQ(TextAt(ui, "StatsScene/Stats: easy/bestTimeText"), "00:00");
    ASSERT_TRUE(ui.app.Tap("StatsScene/buttonBack"));
    ASSERT_TRUE(ui.app.RunUntil([] { return !GameScene::IsChanging(); }));
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
    ASSERT_TRUE(ui.Enter(GameScene::AWARDS));
    EXPECT_EQ(TextAt(ui, "AwardsScene/emptyTitle"), "No Cups Yet");
}

// A screen is one handler: the back key has exactly one receiver on each screen, the
// handler on the screen's holder, and it leads where the back button does.
TEST(Screens, EachScreenHasOneBackKeyReceiverItsHandler) {
    PlayFixture f; // the play screen needs a level
    UiApp& ui = f.ui;
    struct Case {
        const char* scene;
        const char* backTo; // null: the back key asks first (the leave dialog)
    };
    const Case cases[] = {{GameScene::MAIN, nullptr},
                          {GameScene::DAILY, GameScene::MAIN},
                          {GameScene::STATS, GameScene::MAIN},
                          {GameScene::AWARDS, GameScene::MAIN},
                          {GameScene::PLAY, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The play screen is entered through the fixture, which supplies a level. The names are C
        // strings, so one side is wrapped in std::string to compare characters and not pointers.
        if (std::string(c.scene) == GameScene::PLAY)
            ASSERT_TRUE(f.Play(f.Fresh(0)));
        else
            ASSERT_TRUE(ui.Enter(c.scene));
        ui.app.Advance(0.6);
        const auto& receivers = ui.ui->Back().Receivers();
        // An assertion that ends the test, because front() below needs at least one receiver.
        ASSERT_EQ(receivers.size(), 1u);
        // The list holds receivers, not components. The pointer cast gives null for a receiver
        // that is not a Component, and only a Component can tell which node it sits on.
        auto* handler = dynamic_cast<Component*>(receivers.front());
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(&handler->GetNode(), ui.app.Find(std::string("GameScene/") + c.scene));
        // Home and play stop here: their back key asks first, so there is no screen change to wait
        // for.
        if (!c.backTo) continue;
        ui.app.Back();
        ASSERT_TRUE(ui.app.RunUntil([] { return !GameScene::IsChanging(); }));
        EXPECT_EQ(GameScene::SceneName(), c.backTo);
    }
}

TEST(Screens, PagesAndDialogsKeepClearOfANotch) {
    // A screen whose top sixteenth is the notch's.
    UiApp ui("en", {}, {}, [](Device& device) {
        float w = float(device.ScreenWidth()), h = float(device.ScreenHeight());
        // The area starts at the bottom left, so a shortened height takes the strip away from the
        // top: on a screen 1920 high it ends at 1800 and leaves 120 to the notch.
        device.SetSafeArea({0, 0, w, h * 15 / 16});
    });
    ASSERT_TRUE(ui.Enter(GameScene::STATS));
    // The page's top serves as the canvas height. The safe area was set in screen pixels, but
    // comparing shares of the height makes the canvas scale drop out. The height check below also
    // shows that the page starts at zero.
    float canvasTop = ui.app.Find("StatsScene")->WorldRect().Top();
    EXPECT_NEAR(ui.app.Find("StatsScene/header")->WorldRect().Top(), canvasTop * 15 / 16, 0.5);
    // The page's colour still fills the whole screen.
    EXPECT_FLOAT_EQ(ui.app.Find("StatsScene")->WorldRect().height, canvasTop);
    Popup::OpenByType<AlertPopup>();
    EXPECT_NEAR(ui.app.Find("AlertPopup/safeArea")->WorldRect().Top(), canvasTop * 15 / 16, 0.5);
}

TEST(Screens, TheMarkedTabDoesNothing) {
    UiApp ui;
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(ui.app.Tap("navigation/homeButton"));
    EXPECT_FALSE(GameScene::IsChanging());
}

TEST(Screens, ThePlayScreenHidesTheBarAndTheNextScreenShowsItAgain) {
    UiApp ui;
    Wallet::Set("tutorial.game.classic", 1); // straight to the board
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ASSERT_TRUE(ui.app.Tap("MainScene/buttonNew"));
    ui.app.Advance(0.6);
    ASSERT_TRUE(ui.app.Tap("SelectModePopup/modes[0]"));
    ASSERT_TRUE(ui.app.RunUntil([] { return !GameScene::IsChanging(); }));
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
    // The whole bar is faded out and lets taps through.
    EXPECT_FALSE(ui.ui->Bar().holder->IsVisible());
    // The tap call succeeds even with the bar hidden, so its result proves nothing about the
    // button; the check that no change has started does.
    ASSERT_TRUE(ui.app.Tap("navigation/dayChallengeButton"));
    EXPECT_FALSE(GameScene::IsChanging());
    ui.app.Advance(0.6);
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    EXPECT_TRUE(ui.ui->Bar().holder->IsVisible());
    EXPECT_EQ(ui.ui->Bar().MarkedScene(), GameScene::MAIN);
}

TEST(Screens, AThemeChangeRecoloursTheBarAndTheFade) {
    UiApp ui;
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    ThemeController::RaiseOnThemeChanged(1);
    // Home is the marked tab here, so its label takes the "general" colour, while the unmarked
    // statistics label takes "descr".
    EXPECT_EQ(ui.ui->Bar().homeText->color, ui.theme->GetBaseColor(1, "general"));
    EXPECT_EQ(ui.ui->Bar().statsText->color, ui.theme->GetBaseColor(1, "descr"));
    EXPECT_EQ(ui.ui->Fader().targetColor, ui.theme->GetBaseColor(1, "background"));
    // The bar and the fader are checked straight after the theme is raised; the page's background
    // is read after one frame.
    ui.app.Step();
    EXPECT_EQ(ui.app.Find("MainScene")->Get<Image>()->color, ui.theme->GetBaseColor(1, "background"));
}

TEST(Screens, ADialogCoveringThePageZoomsEveryScreenAndBack) {
    UiApp ui;
    ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    GameScene::AnimatePageRouteIn(1.025f);
    ui.app.Advance(0.25);
    // The scale sits on the node that holds the screens, not on the page shown, which is how one
    // animation zooms them all.
    EXPECT_FLOAT_EQ(ui.screens->localScale.x, 1.025f);
    GameScene::AnimatePageRouteOut();
    ui.app.Advance(0.25);
    EXPECT_FLOAT_EQ(ui.screens->localScale.x, 1.0f);
}

TEST(Screens, LabelsComeInTheDeviceLanguage) {
    UiApp ui("de");
    ASSERT_TRUE(ui.Enter(GameScene::DAILY));
    EXPECT_EQ(TextAt(ui, "navigation/homeButton/label"), "Start");
    ASSERT_TRUE(ui.Enter(GameScene::STATS));
    ui.app.Advance(0.2);
    EXPECT_EQ(TextAt(ui, "StatsScene/Stats: easy/gameStartedTextTitle"), "Gestartete Spiele");
}

TEST(Screens, TheBarLabelsShareOneSizeThatFitsTheHomeLabel) {
    // 44 / 55 is 0.8, and 0.8 of the full size 40 is 32. The next line's 80 / 55 would give about
    // 58 and is held at 40.
    EXPECT_FLOAT_EQ(NavigationBarView::SharedFontSize(44, 55), 32);
    EXPECT_FLOAT_EQ(NavigationBarView::SharedFontSize(80, 55), 40); // never above 40
    // A zero second argument, which could not be divided by, gives the full size.
    EXPECT_FLOAT_EQ(NavigationBarView::SharedFontSize(44, 0), 40);
}

TEST(Screens, TheBarLabelsKeepTheirSizeFromOneScreenToTheNext) {
    UiApp ui("en");
    ASSERT_TRUE(ui.Enter(GameScene::DAILY));
    ui.app.Advance(0.2);
    // The same Text pointer is read after every change below, so the bar's label has to outlive
    // the screens.
    Text* label = ui.app.Find("navigation/homeButton/label")->Get<Text>();
    const float first = label->bestFitMax;
    // The round ends on the daily screen, where the first size was taken, so coming back is
    // checked as well as moving on.
    for (const char* scene : {GameScene::STATS, GameScene::MAIN, GameScene::DAILY}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(ui.Enter(scene));
        ui.app.Advance(0.2);
        EXPECT_FLOAT_EQ(label->bestFitMax, first);
    }
}

TEST(ScreenFit, PhonesFollowTheHeightAndTabletLikeScreensTheWidth) {
    EXPECT_FLOAT_EQ(UIController::ScreenMatch(1080, 1920), 0.5625f);
    // 1080 / 2400 is 0.45, yet the result stays 0.5625: below the limit the match is a constant,
    // not the screen's own ratio.
    EXPECT_FLOAT_EQ(UIController::ScreenMatch(1080, 2400), 0.5625f);
    // 1151 / 1920 is about 0.5995, one pixel of width short of the limit.
    EXPECT_FLOAT_EQ(UIController::ScreenMatch(1151, 1920), 0.5625f);
    EXPECT_FLOAT_EQ(UIController::ScreenMatch(1152, 1920), 1.0f); // exactly 0.6
    EXPECT_FLOAT_EQ(UIController::ScreenMatch(1536, 2048), 1.0f);
    // Without a size there is no ratio to take, and the phone value is expected.
    EXPECT_FLOAT_EQ(UIController::ScreenMatch(0, 0), 0.5625f);
    // Starts at a value no match has, so the last check also fails if the callback never runs. It
    // is declared before the app because the callback holds a reference to it.
    float applied = -1;
    InterfaceOptions options;
    options.applyScreenMatch = [&](float m) { applied = m; };
    options.screenSize = {1536, 2048};
    UiApp ui("en", options);
    EXPECT_FLOAT_EQ(applied, 1.0f);
}

// Feeds the pager three pages. Filling looks up the "label" node that the page builder in the test
// below puts inside the card, so the two must agree on that name; index 0 reads "Page 1".
struct ShotPages : IPageScrollerDelegate {
    int GetNumberOfCells(PageScroller&) override { return 3; }
    void OnCellFill(Node& page, int index) override {
        page.Find("label")->Get<Text>()->text = "Page " + std::to_string(index + 1);
    }
};

// The bar on each screen in two themes, a dialog half-way open, a pager half-way through a
// swipe, written for looking at; the screens' pictures are probed: the page in the theme's
// background, its title and (below home) its empty state drawn.
TEST(ScreensLook, ShotsOfTheBarADialogAndAPageSwipe) {
    for (int theme : {0, 1}) {
        UiApp ui;
        ThemeController::RaiseOnThemeChanged(theme);
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
        for (const char* scene : {GameScene::MAIN, GameScene::DAILY, GameScene::AWARDS, GameScene::STATS}) {
            ASSERT_TRUE(ui.Enter(scene));
            SCOPED_TRACE(scene);
            // One capture is both saved and probed, so the picture on disk is the very one the
            // checks looked at.
            Screenshot shot = ui.app.Capture();
            ASSERT_TRUE(shot.SavePng(Looks(std::string(scene) + "_theme" + std::to_string(theme))));
            Rect canvas = ui.app.Root().WorldRect();
            Node& page = *ui.app.Find(std::string("Scenes/") + scene);
            EXPECT_TRUE(
                Shows(AtNode(shot, canvas, page, 0.5f, 0.005f), ui.theme->GetBaseColor(theme, "background")));
            EXPECT_GT(MarkedIn(shot, canvas, *page.Find("titleText")), 20) << "the title";
            // Each screen is probed for what it has: statistics shows figures and tabs, home and
            // daily have no empty state, which leaves the second branch to awards.
            if (std::string(scene) == GameScene::STATS) {
                EXPECT_GT(MarkedIn(shot, canvas, *page.Find("gameStartedText")), 20) << "a figure";
                EXPECT_GT(MarkedIn(shot, canvas, *page.Find("tab0")), 20) << "the first tab";
            } else if (std::string(scene) != GameScene::MAIN && std::string(scene) != GameScene::DAILY) {
                // The daily screen has its calendar instead (its own shots look at it).
                EXPECT_GT(MarkedIn(shot, canvas, *page.Find("emptyTitle")), 20) << "the empty state";
                EXPECT_GT(MarkedIn(shot, canvas, *page.Find("emptyIcon")), 20) << "its icon";
            }
        }
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
        Popup::OpenByType<AlertPopup>([](AlertPopup& a) { a.Setup("alert_no_connection", nullptr); });
        // Stops partway through the opening for the first picture; the longer wait after it lets
        // the dialog finish for the second.
        ui.app.Advance(0.12);
        EXPECT_TRUE(ui.app.Screenshot(Looks("dialog_opening_theme" + std::to_string(theme))));
        ui.app.Advance(0.5);
        EXPECT_TRUE(ui.app.Screenshot(Looks("dialog_open_theme" + std::to_string(theme))));
        // Raises theme 0 again while this round's app still exists; it is destroyed at the end of
        // the loop body.
        ThemeController::RaiseOnThemeChanged(0);
    }

    // The tall phone shape: the canvas follows the screen's height.
    {
        // The size goes in through the options because the app is built and started inside the
        // UiApp constructor.
        TestAppOptions tall;
        tall.engine.screenWidth = 1080;
        tall.engine.screenHeight = 2400;
        UiApp ui("en", {}, tall);
        for (const char* scene : {GameScene::MAIN, GameScene::STATS}) {
            ASSERT_TRUE(ui.Enter(scene));
            EXPECT_TRUE(ui.app.Screenshot(Looks(std::string(scene) + "_1080x2400")));
        }
        Popup::OpenByType<AlertPopup>([](AlertPopup& a) { a.Setup("alert_no_connection", nullptr); });
        ui.app.Advance(0.12);
        EXPECT_TRUE(ui.app.Screenshot(Looks("dialog_opening_1080x2400")));
    }

    // The earlier apps lived in inner scopes and are gone by now, so only one app exists at a
    // time.
    UiApp ui;
    ASSERT_TRUE(ui.Enter(GameScene::AWARDS));
    ShotPages pages;
    Node& body = *ui.app.Find("AwardsScene/body");
    Node& view = body.AddChild("pager");
    view.Stretch();
    view.Add<Image>().color = ThemeDataColors::Background();
    Node& content = view.AddChild("content");
    // The scroll area and the pager sit on the same node. The scroll area comes first, with its
    // content set and vertical movement off, leaving the sideways swipe.
    view.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = content;
        s.vertical = false;
    });
    PageScroller& pager = view.Add<PageScroller>();
    // The builder makes an empty page, and the delegate fills in its text. The return type is
    // spelled out because a plain lambda would return the Node by value and not the one added to
    // the parent.
    pager.Init(&pages, [](Node& parent) -> Node& {
        Node& page = parent.AddChild("page");
        Node& card = page.AddChild("card");
        card.Stretch();
        // The card is stretched to the page, so a negative delta makes it 96 narrower and 96 lower
        // than the page.
        card.sizeDelta = {-96, -96};
        auto& image = card.Add<Image>();
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 48;
        image.color = ThemeDataColors::General();
        Node& label = card.AddChild("label");
        label.Stretch();
        auto& text = label.Add<Text>();
        text.font = "NotoSans-Bold";
        text.fontSize = 64;
        text.color = ThemeDataColors::Background();
        return page;
    });
    ui.app.Step();
    Input& input = ui.app.GetEngine().GetInput();
    Vec2 at = body.WorldRect().Center();
    input.PointerDown(at);
    ui.app.Step();
    // Drags left in 54 steps of 10, with a frame after each, 540 in all, so the pager follows a
    // moving pointer and not a single jump.
    for (int i = 1; i <= 54; ++i) {
        input.PointerMove(at - Vec2{10.0f * i, 0});
        ui.app.Step();
    }
    // Taken before the pointer is released, while the drag still holds the pages between two
    // positions.
    EXPECT_TRUE(ui.app.Screenshot(Looks("page_swipe_halfway")));
    // Released exactly where the last move ended, 54 × 10 = 540, so letting go adds no movement.
    // After the wait the pager rests on index 1, the second page.
    input.PointerUp(at - Vec2{540, 0});
    ui.app.Advance(0.5);
    EXPECT_EQ(pager.CurrentIndex(), 1);
}

} // namespace
} // namespace korvel
