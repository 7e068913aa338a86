// The look controllers of buttons and switches and their transitions, on real nodes
// pressed through the engine's input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SoftShadow.h"
#include "platform/TweenRunner.h"
#include "support/TestApp.h"
#include "ui/ButtonSimpleTransition.h"
#include "ui/ColorTransition.h"
#include "ui/RectTransformAnchoredTransition.h"
#include "ui/ShadowColorTransition.h"
#include "ui/ToggleSimpleTransition.h"

namespace korvel {
namespace {

// Opaque on purpose far apart: going from BLUE to RED moves the red channel from 0 to 1, so its
// value shows how far a fade has come.
constexpr Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1};

// A control with an image, and a colour transition per state towards RED (down / on)
// and BLUE (normal / off), each on its holder node.
template <class Controller> struct Control {
    // Plain pointers into the node tree, null until Build has run. The tests declare the Control
    // before the TestApp, so it is still there when the scene builder fills it.
    Controller* controller = nullptr;
    Image* image = nullptr;
    ColorTransition* first = nullptr;  // down / on
    ColorTransition* second = nullptr; // normal / off
    RectTransformAnchoredTransition* knob = nullptr;

    void Build(Node& root) {
        Node& node = root.AddChild("control");
        node.sizeDelta = {300, 132};
        image = &node.Add<Image>();
        // Starts in the normal / off colour, so `second` has nothing to change until `first` has
        // run.
        image->color = BLUE;
        Node& knobNode = node.AddChild("knob");
        // Each set of transitions sits on its own child node, apart from the image and the knob,
        // so a test can destroy one holder and still look at what it was animating.
        auto holders = std::pair<Node*, Node*>{&node.AddChild("first"), &node.AddChild("second")};
        auto colour = [&](Node& holder, Color c) {
            return &holder.Add<ColorTransition>([&](ColorTransition& t) {
                t.target = {ThemeTarget(*image)};
                t.color = c;
                t.duration = 0.2f;
            });
        };
        first = colour(*holders.first, RED);
        second = colour(*holders.second, BLUE);
        // Only the first holder moves the knob; no transition here brings it back from (60, 0).
        knob = &holders.first->Add<RectTransformAnchoredTransition>([&](RectTransformAnchoredTransition& t) {
            t.target = knobNode;
            t.position = {60, 0};
            t.duration = 0.2f;
        });
        controller = &node.Add<Controller>([&](Controller& c) {
            // The two controllers name their holder fields differently. In a template the branch
            // not taken by `if constexpr` is not instantiated, so each controller needs only its
            // own pair of fields.
            if constexpr (std::is_same_v<Controller, ButtonSimpleTransition>) {
                c.downTransitionsTarget = *holders.first;
                c.normalTransitionsTarget = *holders.second;
            } else {
                c.onTransitionsTarget = *holders.first;
                c.offTransitionsTarget = *holders.second;
            }
        });
    }
};

// Counts the tweens of the whole current runner, not of one control, so compare it with a count
// taken earlier in the same test.
size_t Tweens() {
    return TweenRunner::Current()->ActiveCount();
}

TEST(ColorTransitions, ATargetAlreadyAtItsColourGetsNoTween) {
    Control<ButtonSimpleTransition> control;
    TestApp app([&](TestApp& a) { control.Build(a.Root()); });
    size_t before = Tweens();
    control.second->DoTransition(false); // already BLUE
    EXPECT_EQ(Tweens(), before);
    EXPECT_FALSE(control.second->sequence);
    control.first->DoTransition(false);
    EXPECT_EQ(Tweens(), before + 1);
    app.Advance(0.1);
    // Halfway through the 0.2 s fade. The wide bounds around 0.5 leave room for easing and for
    // frame rounding.
    EXPECT_GT(control.image->color.r, 0.2f);
    EXPECT_LT(control.image->color.r, 0.8f);
    app.Advance(0.2);
    EXPECT_EQ(control.image->color, RED);
}

TEST(ColorTransitions, DestroyingTheTransitionMidwayStopsIt) {
    Control<ButtonSimpleTransition> control;
    TestApp app([&](TestApp& a) { control.Build(a.Root()); });
    control.first->DoTransition(false);
    app.Advance(0.1);
    // The colour reached after 0.1 s of 0.2 s. The 0.3 s that follow would have finished the fade,
    // so an unchanged colour shows that no tween outlived its node.
    Color midway = control.image->color;
    app.Find("control/first")->Destroy();
    app.Advance(0.3);
    EXPECT_EQ(control.image->color, midway);
}

TEST(ColorTransitions, TheThemePaintsTheTargetColourAndShadowsFollow) {
    SoftShadow* shadow = nullptr;
    ShadowColorTransition* transition = nullptr;
    TestApp app([&](TestApp& a) {
        Node& card = a.Root().AddChild("card");
        shadow = &card.Add<SoftShadow>();
        transition = &card.Add<ShadowColorTransition>(
            [&](ShadowColorTransition& t) { t.target = {ThemeTarget(*shadow)}; });
    });
    static_cast<IThemeColorTarget*>(transition)->SetThemeColor(RED);
    // With `true` the colour has to be there without a frame being run; with `false` further down
    // it may take time, and the 0.2 s advance must cover the default duration, as none is set
    // here.
    transition->DoTransition(true);
    EXPECT_EQ(shadow->color, RED);
    static_cast<IThemeColorTarget*>(transition)->SetThemeColor(BLUE);
    transition->DoTransition(false);
    app.Advance(0.2);
    EXPECT_EQ(shadow->color, BLUE);
}

TEST(ButtonLooks, PressRunsTheDownSetAndLeavingRunsTheNormalSet) {
    Control<ButtonSimpleTransition> control;
    TestApp app([&](TestApp& a) { control.Build(a.Root()); });
    int downs = 0, clicks = 0;
    control.controller->onDown.Subscribe([&] { ++downs; });
    control.controller->onClick.Subscribe([&] { ++clicks; });
    Input& input = app.GetEngine().GetInput();
    Vec2 centre = app.Find("control")->WorldRect().Center();
    input.PointerDown(centre);
    app.Advance(0.3);
    EXPECT_EQ(control.image->color, RED);
    EXPECT_EQ(app.Find("control/knob")->anchoredPosition, (Vec2{60, 0}));
    // The control is 132 high, so 400 from its centre lies well beyond the edge. The pointer is
    // still down here, so the normal look comes from leaving, not from the release.
    input.PointerMove(centre + Vec2{0, 400}); // slides off: normal look, no click
    app.Advance(0.3);
    input.PointerUp(centre + Vec2{0, 400});
    app.Step();
    EXPECT_EQ(control.image->color, BLUE);
    // Checked before the tap below, which is a press of its own.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(app.Tap("control"));
    EXPECT_EQ(clicks, 1);
}

TEST(SwitchLooks, FlipsOnThePressAndRaisesExactlyOneOfOnOrOffAfterClick) {
    Control<ToggleSimpleTransition> control;
    TestApp app([&](TestApp& a) { control.Build(a.Root()); });
    app.Step(); // its first frame shows the stored state (off) without events
    std::vector<std::string> events;
    control.controller->onClick.Subscribe([&] { events.push_back("click"); });
    control.controller->onOn.Subscribe([&] { events.push_back("on"); });
    control.controller->onOff.Subscribe([&] { events.push_back("off"); });
    Input& input = app.GetEngine().GetInput();
    Vec2 centre = app.Find("control")->WorldRect().Center();
    input.PointerDown(centre);
    app.Step();
    EXPECT_TRUE(control.controller->On()); // before the finger lifts
    EXPECT_EQ(events, (std::vector<std::string>{"click", "on"}));
    // The release must add no event: the list checked at the end has nothing between the first
    // "on" and the second "click".
    input.PointerUp(centre);
    app.Advance(0.3);
    EXPECT_EQ(control.image->color, RED);
    ASSERT_TRUE(app.Tap("control"));
    EXPECT_FALSE(control.controller->On());
    EXPECT_EQ(events, (std::vector<std::string>{"click", "on", "click", "off"}));
}

TEST(SwitchLooks, AStoredOnStateIsShownAtOnceWithoutEvents) {
    Control<ToggleSimpleTransition> control;
    int events = 0;
    TestApp app([&](TestApp& a) {
        control.Build(a.Root());
        control.controller->SetOn(true); // as the settings dialog does before the switch starts
        control.controller->onOn.Subscribe([&] { ++events; });
    });
    EXPECT_EQ(control.image->color, BLUE); // setting On changes only the stored state
    // A single step, not the 0.2 s of the fade, so the stored state has to appear without a tween.
    app.Step();
    EXPECT_EQ(control.image->color, RED);
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace korvel
