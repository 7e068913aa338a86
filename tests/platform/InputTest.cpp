#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "platform/PointerHandler.h"
#include "platform/Toggle.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// Two buttons stacked at the centre of the screen: "Lower" (big) drawn first, "Upper"
// (small) drawn over it.
struct InputFixture : ::testing::Test {
    std::unique_ptr<TestApp> app;
    std::vector<std::string> clicks;
    Node* lower = nullptr;
    Node* upper = nullptr;

    void SetUp() override {
        app = std::make_unique<TestApp>([this](TestApp& a) {
            lower = &AddButton(a.Root(), "Lower", {400, 400});
            upper = &AddButton(a.Root(), "Upper", {100, 100});
        });
    }
    Node& AddButton(Node& parent, const std::string& name, Vec2 size) {
        Node& n = parent.AddChild(name);
        n.sizeDelta = size;
        n.Add<Image>();
        n.Add<Button>().onClick.Subscribe([this, name] { clicks.push_back(name); });
        return n;
    }
    Input& In() { return app->GetEngine().GetInput(); }
};

TEST_F(InputFixture, AClickReachesOnlyTheTopmostNodeUnderThePointer) {
    ASSERT_TRUE(app->Tap("Upper"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
    clicks.clear();
    // Off the small one: the big one.
    In().PointerDown({540 + 150, 960});
    In().PointerUp({540 + 150, 960});
    app->Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Lower"}));
    clicks.clear();
    upper->SetAsFirstSibling(); // now drawn below
    app->Tap("Upper");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Lower"}));
}

TEST_F(InputFixture, GroupsDecideWhoMayTakeTheClick) {
    struct Case {
        const char* what;
        bool interactable, blocksRaycasts, active;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"plain", true, true, true, {"Upper"}},
        // Not interactable: it still catches the press, so nobody clicks.
        {"not interactable", false, true, true, {}},
        // Lets raycasts through: the press falls to what lies beneath.
        {"raycasts pass", true, false, true, {"Lower"}},
        {"both", false, false, true, {"Lower"}},
        {"inactive", true, true, false, {"Lower"}},
    };
    Node& wrapper = app->Root().AddChild("Wrapper");
    wrapper.Stretch();
    auto& group = wrapper.Add<Group>();
    upper->SetParent(wrapper);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocksRaycasts;
        wrapper.SetActive(c.active);
        In().Tap(*upper);
        app->Step();
        EXPECT_EQ(clicks, c.expected);
    }
}

// A viewport (300 × 300 at the centre, x 390…690) clips a button half outside it (x 590…790):
// the visible half takes the tap, the clipped half lets it fall to what lies beneath.
TEST_F(InputFixture, ClippedAwayPartOfAButtonCannotBeTapped) {
    struct Case {
        const char* what;
        float x;
        bool clipOn, innerClip;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"visible half", 640, true, false, {"Inside"}},
        {"clipped half", 730, true, false, {"Lower"}},
        {"clipped half, clip switched off", 730, false, false, {"Inside"}},
        // Under a second clip inside the viewport (x 640…940) only x 640…690 is left: clips intersect.
        {"inside both clips", 660, true, true, {"Inside"}},
        {"inside the inner clip only", 730, true, true, {"Lower"}},
        {"inside the outer clip only", 620, true, true, {"Lower"}},
    };
    Node& viewport = app->Root().AddChild("Viewport");
    viewport.sizeDelta = {300, 300};
    Clip& clip = viewport.Add<Clip>();
    Node& inner = viewport.AddChild("Inner");
    inner.sizeDelta = {300, 300};
    inner.anchoredPosition = {250, 0};
    inner.Add<Clip>();
    Node& button = AddButton(viewport, "Inside", {200, 200});
    button.anchoredPosition = {150, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        clip.SetEnabled(c.clipOn);
        button.SetParent(c.innerClip ? inner : viewport);
        button.anchoredPosition = c.innerClip ? Vec2{-100, 0} : Vec2{150, 0}; // x 590…790 either way
        In().PointerDown({c.x, 960});
        In().PointerUp({c.x, 960});
        app->Step();
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(InputFixture, ANonInteractableButtonAndAPlainImageSwallowThePress) {
    upper->Get<Button>()->interactable = false;
    app->Tap("Upper");
    EXPECT_TRUE(clicks.empty());
    upper->Get<Button>()->interactable = true;
    Node& cover = app->Root().AddChild("Cover");
    cover.Stretch();
    cover.Add<Image>(); // a full-screen picture over everything
    app->Tap("Upper");
    EXPECT_TRUE(clicks.empty());
    cover.Get<Image>()->raycastTarget = false;
    app->Tap("Upper");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
}

TEST_F(InputFixture, ClicksGoToTheNearestHandlerAboveTheHit) {
    Node& label = upper->AddChild("label");
    label.sizeDelta = {50, 50};
    label.Add<Image>();
    In().Tap(label);
    app->Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
}

TEST_F(InputFixture, DestroyingANodeFromItsOwnClickHandlerIsSafe) {
    Node& dialog = app->Root().AddChild("Dialog");
    Node& close = AddButton(dialog, "buttonClose", {100, 100});
    close.Get<Button>()->onClick.Subscribe([&] {
        dialog.Destroy();
        close.Destroy();
    });
    bool laterHandlerRan = false;
    close.Get<Button>()->onClick.Subscribe([&] { laterHandlerRan = true; });
    ASSERT_TRUE(app->Tap("Dialog/buttonClose"));
    EXPECT_TRUE(laterHandlerRan); // the raise goes on over its snapshot
    EXPECT_EQ(app->Find("Dialog"), nullptr);
    clicks.clear();
    app->Tap("Upper");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
}

TEST_F(InputFixture, PressReleasedElsewhereIsNoClickButAnExit) {
    int exits = 0, presses = 0;
    upper->Get<Button>()->onExit.Subscribe([&] { ++exits; });
    upper->Get<Button>()->onPress.Subscribe([&] { ++presses; });
    In().PointerDown({540, 960});
    In().PointerUp({100, 100});
    app->Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(InputFixture, DragsBeginMoveAndEndWithoutAClick) {
    Node& board = app->Root().AddChild("Board");
    board.sizeDelta = {600, 600};
    auto& handler = board.Add<PointerHandler>();
    std::vector<std::string> seen;
    Vec2 total;
    handler.onPointerDown.Subscribe([&](const PointerEvent&) { seen.push_back("down"); });
    handler.onBeginDrag.Subscribe([&](const PointerEvent&) { seen.push_back("begin"); });
    handler.onDrag.Subscribe([&](const PointerEvent& e) {
        seen.push_back("drag");
        total += e.delta;
    });
    handler.onEndDrag.Subscribe([&](const PointerEvent& e) {
        seen.push_back("end");
        EXPECT_EQ(e.pressPosition, (Vec2{540, 960}));
    });
    handler.onPointerUp.Subscribe([&](const PointerEvent&) { seen.push_back("up"); });
    handler.onClick.Subscribe([&](const PointerEvent&) { seen.push_back("click"); });
    In().PointerDown({540, 960});
    In().PointerMove({545, 960}); // under the threshold
    In().PointerMove({580, 960});
    In().PointerMove({620, 960});
    In().PointerUp({620, 960});
    app->Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(total, (Vec2{75, 0}));
    seen.clear();
    In().PointerDown({540, 960});
    In().PointerUp({540, 960});
    app->Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(InputFixture, TogglesFlipOnClickAndTheBackKeyIsRaised) {
    Node& sound = app->Root().AddChild("toggleSound");
    auto& toggle = sound.Add<Toggle>();
    std::vector<bool> values;
    toggle.onValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    app->Tap("toggleSound");
    app->Tap("toggleSound");
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    toggle.SetIsOn(true, false); // silently
    EXPECT_EQ(values.size(), 2u);

    int backs = 0;
    In().onBack.Subscribe([&] { ++backs; });
    app->Back();
    EXPECT_EQ(backs, 1);
}

TEST(Input, ATapOnTheFirstFrameFindsNodesPlacedByALayout) {
    std::vector<int> clicked;
    TestApp app([&](TestApp& a) {
        Node& grid = a.Root().AddChild("Grid");
        grid.sizeDelta = {300, 300};
        auto& layout = grid.Add<GridLayout>();
        layout.columns = 3;
        layout.cellSize = {100, 100};
        layout.runOnce = true;
        for (int i = 0; i < 9; ++i) {
            Node& cell = grid.AddChild("cell" + std::to_string(i));
            cell.Add<Button>().onClick.Subscribe([&clicked, i] { clicked.push_back(i); });
        }
    });
    ASSERT_TRUE(app.Tap("Grid/cell5"));
    ASSERT_TRUE(app.Tap("Grid/cell0"));
    EXPECT_EQ(clicked, (std::vector<int>{5, 0}));
}

TEST_F(InputFixture, InputSwitchedOffIgnoresPresses) {
    In().enabled = false;
    app->Tap("Upper");
    EXPECT_TRUE(clicks.empty());
    In().enabled = true;
    app->Tap("Upper");
    EXPECT_EQ(clicks.size(), 1u);
}

} // namespace
} // namespace korvel
