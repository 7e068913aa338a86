/*
 * Feeds pointer, wheel and back-key events into Input and checks which node takes each one. A
 * press is matched with the topmost node that catches raycasts at that point, then travels up
 * through its parents to the nearest component that handles it. Raw pointer calls on In() are
 * followed by app->Step() before a result is read, while app->Tap needs no extra step. The screen
 * is 1080 × 1920, so its centre is (540, 960), where Lower covers x 340…740 and Upper x 490…590.
 */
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
    // Names in the order their buttons were clicked; AddButton subscribes the handler that fills
    // it.
    std::vector<std::string> clicks;
    Node* lower = nullptr;
    Node* upper = nullptr;

    void SetUp() override {
        // The builder works through its parameter, because app is still null until make_unique
        // returns.
        app = std::make_unique<TestApp>([this](TestApp& a) {
            lower = &AddButton(a.Root(), "Lower", {400, 400});
            upper = &AddButton(a.Root(), "Upper", {100, 100});
        });
    }
    Node& AddButton(Node& parent, const std::string& name, Vec2 size) {
        Node& n = parent.AddChild(name);
        n.sizeDelta = size;
        n.Add<Image>();
        // The name is captured by value, since the caller's string may be a temporary that is gone
        // by the click.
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
    // Tap aims at Upper's place on the screen; what takes the press is still decided by drawing
    // order.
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
    // Lower stays outside the wrapper, so the group's switches touch Upper alone and Lower shows
    // when the press falls through.
    upper->SetParent(wrapper);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        // All three switches are set each time, so no case depends on the one before.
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
        // Each x lies inside Lower and beside Upper, so a press that misses Inside shows up as a
        // click on Lower.
        float x;
        // clipOn switches the viewport's clip; innerClip moves the button under the second one.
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
    // Centre 540 + 250 = 790, so Inner covers x 640…940.
    inner.anchoredPosition = {250, 0};
    inner.Add<Clip>();
    Node& button = AddButton(viewport, "Inside", {200, 200});
    button.anchoredPosition = {150, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        clip.SetEnabled(c.clipOn);
        button.SetParent(c.innerClip ? inner : viewport);
        // Anchored positions are relative to the parent, so changing the parent needs a new one:
        // 790 − 100 and 540 + 150 both give a centre of 690.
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
    // The cover is hit first, and nothing above it in the tree handles a click.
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
    // The label's image takes the hit but has no click handler, so the click climbs to its parent
    // Upper.
    In().Tap(label);
    app->Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
}

TEST_F(InputFixture, DestroyingANodeFromItsOwnClickHandlerIsSafe) {
    Node& dialog = app->Root().AddChild("Dialog");
    Node& close = AddButton(dialog, "buttonClose", {100, 100});
    close.Get<Button>()->onClick.Subscribe([&] {
        // The button is a child of the dialog and its click is still being raised, so both nodes
        // have to stay usable until the handlers are done.
        dialog.Destroy();
        close.Destroy();
    });
    bool laterHandlerRan = false;
    close.Get<Button>()->onClick.Subscribe([&] { laterHandlerRan = true; });
    ASSERT_TRUE(app->Tap("Dialog/buttonClose"));
    EXPECT_TRUE(laterHandlerRan); // the raise goes on over its snapshot
    EXPECT_EQ(app->Find("Dialog"), nullptr);
    clicks.clear();
    // The closed button covered Upper at the centre; a click on Upper shows that it no longer
    // catches anything.
    app->Tap("Upper");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
}

TEST_F(InputFixture, PressReleasedElsewhereIsNoClickButAnExit) {
    int exits = 0, presses = 0;
    upper->Get<Button>()->onExit.Subscribe([&] { ++exits; });
    upper->Get<Button>()->onPress.Subscribe([&] { ++presses; });
    In().PointerDown({540, 960});
    // (100, 100) is outside both buttons, and the release alone raises the exit, with no move in
    // between.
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
    // The release is reported before the drag's end, and a drag gives no click even though it ends
    // over the board.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    // delta is the way since the last move, so the sum is 35 + 40 = 75. The first 5 px stay under
    // the threshold and are not made up for, or the total would be 80.
    EXPECT_EQ(total, (Vec2{75, 0}));
    seen.clear();
    In().PointerDown({540, 960});
    In().PointerUp({540, 960});
    app->Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(InputFixture, TogglesFlipOnThePressRaisingOneOfOnOffAndTheBackKeyIsRaised) {
    Node& sound = app->Root().AddChild("toggleSound");
    auto& toggle = sound.Add<Toggle>();
    std::vector<std::string> seen;
    toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on ? "changed on" : "changed off"); });
    toggle.onOn.Subscribe([&] { seen.push_back("on"); });
    toggle.onOff.Subscribe([&] { seen.push_back("off"); });
    In().PointerDown({540, 960});
    app->Step();
    EXPECT_TRUE(toggle.IsOn()); // before the finger lifts
    EXPECT_EQ(seen, (std::vector<std::string>{"changed on", "on"}));
    In().PointerUp({540, 960});
    app->Step();
    EXPECT_EQ(seen.size(), 2u); // the release does not flip it back
    app->Tap("toggleSound");
    EXPECT_EQ(seen, (std::vector<std::string>{"changed on", "on", "changed off", "off"}));
    toggle.SetIsOn(true, false); // silently
    EXPECT_EQ(seen.size(), 4u);
    toggle.interactable = false;
    app->Tap("toggleSound");
    EXPECT_TRUE(toggle.IsOn());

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
            // The index is captured by value because it changes with the loop. A Button alone
            // catches the press; no Image is added.
            cell.Add<Button>().onClick.Subscribe([&clicked, i] { clicked.push_back(i); });
        }
    });
    // Children lie centred on their parent until a layout moves them, so if it had not run by now
    // all nine cells would share one spot.
    ASSERT_TRUE(app.Tap("Grid/cell5"));
    ASSERT_TRUE(app.Tap("Grid/cell0"));
    EXPECT_EQ(clicked, (std::vector<int>{5, 0}));
}

// Sliding off a held button gives it back its look and raises its exit once; sliding back
// presses it again, and a release over it still clicks.
TEST_F(InputFixture, SlidingOffAHeldButtonRestoresItsLook) {
    Button& button = *upper->Get<Button>();
    button.colorTint = true;
    // With no fade the tint is complete after one Step, so the exact colours can be compared.
    button.colors.fadeDuration = 0;
    button.RefreshLook(true);
    const Color normal = button.colors.normalColor, pressed = button.colors.pressedColor;
    Image& image = *upper->Get<Image>();
    int exits = 0;
    button.onExit.Subscribe([&] { ++exits; });
    struct Step {
        const char* what;
        Vec2 pointer;
        Color look;
        int exits;
    };
    // Upper covers x 490…590; Lower (no drag handler anywhere) lies under it.
    const Step steps[] = {
        {"pressed", {540, 960}, pressed, 0},
        {"moved within", {575, 960}, pressed, 0},
        {"slid off onto the lower button", {650, 960}, normal, 1},
        {"further off", {700, 960}, normal, 1},
        {"back over it", {560, 960}, pressed, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Only the first entry presses; the rest move the same held pointer.
        if (&s == &steps[0])
            In().PointerDown(s.pointer);
        else
            In().PointerMove(s.pointer);
        app->Step();
        EXPECT_EQ(image.color, s.look);
        EXPECT_EQ(exits, s.exits);
    }
    // The press began on Upper and ends on it, so the trip outside does not cost the click.
    In().PointerUp({560, 960});
    app->Step();
    EXPECT_EQ(image.color, normal);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
    // Slid off and released elsewhere: no click, and the exit came once.
    clicks.clear();
    In().PointerDown({540, 960});
    In().PointerMove({700, 960});
    In().PointerUp({700, 960});
    app->Step();
    EXPECT_TRUE(clicks.empty());
    // One exit from each of the two gestures; the release outside adds none to the one the move
    // raised.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(image.color, normal);
}

// A kind of component the input has never heard of: it catches the pointer and watches
// every press that lands on or under its node.
struct Watcher final : Component, IPointerReceiver {
    // When false the watcher takes no hit itself, but OnPathPress still comes for presses that
    // land on a child.
    bool catches = true;
    int pressesSeen = 0;
    bool IsRaycastTarget() const override { return enabled && catches; }
    void OnPathPress(const PointerEvent&) override { ++pressesSeen; }
};

TEST_F(InputFixture, NewComponentKindsCatchThePointerAndSeePressesOnTheirPath) {
    Node& panel = app->Root().AddChild("Panel");
    panel.sizeDelta = {800, 800};
    Watcher& outer = panel.Add<Watcher>();
    outer.catches = false; // watches, does not block
    Node& inner = AddButton(panel, "Inner", {100, 100});
    // Centre 540 + 300 = 840, so Inner covers x 790…890, clear of Lower and Upper.
    inner.anchoredPosition = {300, 0};
    Watcher& innerWatch = inner.Add<Watcher>();
    In().Tap(inner);
    app->Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inner"})); // the button nearest the hit still clicks
    // outer was not hit itself; it counts the press because its node is a parent of the hit one.
    EXPECT_EQ(outer.pressesSeen, 1);
    EXPECT_EQ(innerWatch.pressesSeen, 1);

    // Over the buttons at the centre a catching watcher swallows the press.
    clicks.clear();
    outer.catches = true;
    panel.SetAsLastSibling();
    inner.SetActive(false);
    app->Tap("Upper");
    EXPECT_TRUE(clicks.empty());
    // The swallowed press is still seen on the path, which makes two.
    EXPECT_EQ(outer.pressesSeen, 2);
}

TEST_F(InputFixture, EveryHandlerOnThePathSeesThePressTheNearestTakesIt) {
    Node& panel = app->Root().AddChild("Panel");
    panel.sizeDelta = {800, 800};
    auto& outer = panel.Add<PointerHandler>();
    Node& inner = panel.AddChild("Inner");
    inner.sizeDelta = {200, 200};
    auto& near = inner.Add<PointerHandler>();
    std::vector<std::string> seen;
    outer.onPathPress.Subscribe([&](const PointerEvent&) { seen.push_back("outer sees"); });
    outer.onPointerDown.Subscribe([&](const PointerEvent&) { seen.push_back("outer down"); });
    near.onPathPress.Subscribe([&](const PointerEvent&) { seen.push_back("inner sees"); });
    near.onPointerDown.Subscribe([&](const PointerEvent&) { seen.push_back("inner down"); });
    In().Tap(inner);
    app->Step();
    // Path presses run from the hit node outwards, before the pointer-down, which goes to the
    // nearest handler alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"inner sees", "outer sees", "inner down"}));
    seen.clear();
    // x 840 is inside the panel (140…940) but outside Inner (440…640).
    In().PointerDown({540 + 300, 960}); // on the panel beside the inner one
    app->Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"outer sees", "outer down"}));
}

TEST_F(InputFixture, ADragCanBeHandedToAnotherHandler) {
    std::vector<std::string> seen;
    // Without the explicit return type the lambda would return by value and not hand back the
    // handler on the node.
    auto watch = [&seen](Node& n, const std::string& who) -> PointerHandler& {
        auto& h = n.Add<PointerHandler>();
        h.onBeginDrag.Subscribe([&seen, who](const PointerEvent&) { seen.push_back(who + " begin"); });
        h.onDrag.Subscribe([&seen, who](const PointerEvent&) { seen.push_back(who + " drag"); });
        h.onEndDrag.Subscribe([&seen, who](const PointerEvent&) { seen.push_back(who + " end"); });
        return h;
    };
    Node& outer = app->Root().AddChild("Outer");
    outer.sizeDelta = {900, 900};
    Node& inner = outer.AddChild("Inner");
    inner.sizeDelta = {600, 600};
    watch(outer, "outer");
    auto& innerHandler = watch(inner, "inner");
    // Subscribed after the logging handler, so the drag at x 620 is logged before it is handed
    // over.
    innerHandler.onDrag.Subscribe([&](const PointerEvent& e) {
        if (e.position.x > 600) {
            EXPECT_TRUE(e.input->HandOverDrag(outer));
        }
    });
    In().PointerDown({540, 960});
    for (float x : {560.0f, 580.0f, 620.0f, 640.0f})
        In().PointerMove({x, 960});
    In().PointerUp({640, 960});
    app->Step();
    // The moves to 560, 580 and 620 go to Inner. The handover at 620 ends its drag and begins
    // Outer's, so the move to 640 and the release reach Outer.
    EXPECT_EQ(seen, (std::vector<std::string>{"inner begin", "inner drag", "inner drag", "inner drag",
                                              "inner end", "outer begin", "outer drag", "outer end"}));
    EXPECT_TRUE(clicks.empty());
    // Nothing to hand over without a press, nor to a node that takes no drag.
    EXPECT_FALSE(In().HandOverDrag(outer));
    In().PointerDown({540, 960});
    app->Step();
    // Lower has a Button but no PointerHandler, so it takes no drag.
    EXPECT_FALSE(In().HandOverDrag(*lower));
    // The press has not moved yet, so a handover does not need a drag under way.
    EXPECT_TRUE(In().HandOverDrag(outer));
    EXPECT_EQ(In().DragTarget(), &outer);
    In().PointerUp({540, 960});
    app->Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputFixture, TheWheelGoesToTheNearestHandlerThatTakesIt) {
    Node& board = app->Root().AddChild("Board");
    board.sizeDelta = {600, 600};
    auto& handler = board.Add<PointerHandler>();
    std::vector<Vec2> turns;
    handler.onScroll.Subscribe([&](const PointerEvent& e) { turns.push_back(e.delta); });
    // The label lies over the board's centre but takes no wheel, so the turn climbs to the board.
    Node& label = board.AddChild("label");
    label.Add<Image>();
    In().Wheel({540, 960}, {0, -2});
    In().Wheel({100, 100}, {0, 1}); // outside the board
    app->Step();
    EXPECT_EQ(turns, (std::vector<Vec2>{{0, -2}}));
    In().enabled = false;
    // Over the board again, so only the switch can keep this turn out.
    In().Wheel({540, 960}, {0, 1});
    app->Step();
    EXPECT_EQ(turns.size(), 1u);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputFixture, InputSwitchedOffIgnoresPresses) {
    In().enabled = false;
    app->Tap("Upper");
    EXPECT_TRUE(clicks.empty());
    In().enabled = true;
    app->Tap("Upper");
    // Just one: the tap made while input was off is not kept for later.
    EXPECT_EQ(clicks.size(), 1u);
}

} // namespace
} // namespace korvel
