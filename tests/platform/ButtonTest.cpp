// A button's state colours on its graphic: which state shows when, the colour multiplier,
// and the fade between states.

#include <gtest/gtest.h>

#include <functional>

#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// Five different greys, so a colour read back from a graphic points to exactly one state. The
// multiplier keeps its default; fade is in seconds, and 0 makes a state change show without a
// transition.
ButtonColors DistinctColors(float fade) {
    ButtonColors c;
    c.normalColor = Color::FromHex(0x101010);
    c.highlightedColor = Color::FromHex(0x202020);
    c.pressedColor = Color::FromHex(0x303030);
    c.selectedColor = Color::FromHex(0x404040);
    c.disabledColor = Color::FromHex(0x505050);
    c.fadeDuration = fade;
    return c;
}

// The raw pointers lead into the tree that app holds, so they are null until Build has run and are
// good only as long as app lives.
struct ButtonFixture : ::testing::Test {
    std::unique_ptr<TestApp> app;
    Node* node = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    Group* group = nullptr;

    // Builds a Holder with a Group, and under it a node carrying both the Image and the Button.
    // The Group sits on the parent so that a test can switch interaction off from above the
    // button.
    void Build(float fade) {
        app = std::make_unique<TestApp>([&](TestApp& a) {
            Node& holder = a.Root().AddChild("Holder");
            holder.Stretch();
            group = &holder.Add<Group>();
            node = &holder.AddChild("buttonOk");
            node->sizeDelta = {400, 132};
            image = &node->Add<Image>();
            image->color = Color::FromHex(0xABCDEF); // authored, replaced by the state colour
            button = &node->Add<Button>([&](Button& b) {
                b.colorTint = true;
                b.colors = DistinctColors(fade);
            });
        });
    }
    Input& In() { return app->GetEngine().GetInput(); }
};

TEST_F(ButtonFixture, TheGraphicShowsTheColourOfTheState) {
    Build(0);
    EXPECT_EQ(image->color, Color::FromHex(0x101010)); // from the start
    // Each row runs on the same button, so reset has to undo set completely or the next row would
    // start from the wrong state.
    struct Case {
        const char* what;
        std::function<void()> set, reset;
        ButtonState state;
        uint32_t color;
    };
    const Case cases[] = {
        {"held",
         [&] {
             In().PointerDown({540, 960});
         },
         [&] {
             In().PointerUp({540, 960});
         },
         ButtonState::Pressed, 0x303030},
        {"selected", [&] { button->SetSelected(true); }, [&] { button->SetSelected(false); },
         ButtonState::Selected, 0x404040},
        {"highlighted", [&] { button->SetHighlighted(true); }, [&] { button->SetHighlighted(false); },
         ButtonState::Highlighted, 0x202020},
        {"not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); },
         ButtonState::Disabled, 0x505050},
        {"under a non-interactable group",
         [&] {
             // Nothing is called on the button when the group changes here, so RefreshLook has it
             // work out its state again, with the group taken into account.
             group->interactable = false;
             button->RefreshLook();
         },
         [&] {
             group->interactable = true;
             button->RefreshLook();
         },
         ButtonState::Disabled, 0x505050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        // The frame lets pointer input reach the button before its state is read. State and colour
        // are both checked, since either could be right without the other.
        app->Step();
        EXPECT_EQ(button->State(), c.state);
        EXPECT_EQ(image->color, Color::FromHex(c.color));
        c.reset();
        app->Step();
        EXPECT_EQ(button->State(), ButtonState::Normal);
        EXPECT_EQ(image->color, Color::FromHex(0x101010));
    }
    // A held button that is also selected shows the press.
    button->SetSelected(true);
    In().PointerDown({540, 960});
    app->Step();
    EXPECT_EQ(image->color, Color::FromHex(0x303030));
}

TEST_F(ButtonFixture, TheMultiplierScalesEveryStateWithinRange) {
    Build(0);
    ButtonColors colors = DistinctColors(0);
    // Doubling gives 0.4, 0.8 and 1.6, and the last is capped at 1. Alpha is scaled as well, from
    // 0.5 to 1.
    colors.normalColor = {0.2f, 0.4f, 0.8f, 0.5f};
    colors.colorMultiplier = 2;
    button->SetColors(colors);
    EXPECT_EQ(image->color, (Color{0.4f, 0.8f, 1, 1}));
}

TEST_F(ButtonFixture, StatesFadeIntoEachOther) {
    Build(0.2f);
    const Color normal = Color::FromHex(0x101010), pressed = Color::FromHex(0x303030);
    In().PointerDown({540, 960});
    app->Step();
    // Half of the 0.2 s fade. Red runs from about 0.063 to 0.188, so halfway is near 0.125; the
    // tolerance of 0.03 leaves room for the frame already stepped, and the two checks after it
    // rule out either end colour.
    app->Advance(0.1);
    Color halfway = Lerp(normal, pressed, 0.5f);
    EXPECT_NEAR(image->color.r, halfway.r, 0.03f);
    EXPECT_GT(image->color.r, normal.r);
    EXPECT_LT(image->color.r, pressed.r);
    // 0.1 + 0.15 s is past the 0.2 s duration, and the fade must then rest on the target exactly,
    // not merely close to it.
    app->Advance(0.15);
    EXPECT_EQ(image->color, pressed);
    // Released mid-fade, it turns back from where it stood.
    In().PointerUp({540, 960});
    app->Step();
    // About a quarter of the way back, enough for red to have dropped. The further 0.2 s brings
    // the total to 0.25 s, beyond the end of the fade.
    app->Advance(0.05);
    EXPECT_LT(image->color.r, pressed.r);
    app->Advance(0.2);
    EXPECT_EQ(image->color, normal);
    // New colours (a theme) show at once.
    ButtonColors next = DistinctColors(0.2f);
    next.normalColor = Color::FromHex(0x777777);
    // The button is in its normal state, so the new normalColor applies. It is checked with no
    // time advanced, although fadeDuration is still 0.2.
    button->SetColors(next);
    EXPECT_EQ(image->color, Color::FromHex(0x777777));
}

TEST(Button, TintsAnotherNodesLabelAndLeavesAuthoredColoursAloneWithoutTint) {
    Image* plain = nullptr;
    Text* caption = nullptr;
    Button* tinted = nullptr;
    TestApp app([&](TestApp& a) {
        Node& untinted = a.Root().AddChild("plain");
        plain = &untinted.Add<Image>();
        plain->color = Color::FromHex(0xABCDEF);
        untinted.Add<Button>();
        Node& other = a.Root().AddChild("other");
        // Shifted so that it does not share a spot with the first node, which is tapped below.
        other.anchoredPosition = {0, 400};
        other.Add<Image>();
        Node& label = other.AddChild("label");
        caption = &label.Add<Text>();
        tinted = &other.Add<Button>([&](Button& b) {
            b.colorTint = true;
            b.colors = DistinctColors(0);
            // The tint goes to the label's Text instead of the Image on the button's own node, so
            // a target can be another node and another kind of graphic.
            b.targetGraphic = label;
        });
    });
    EXPECT_EQ(plain->color, Color::FromHex(0xABCDEF));
    EXPECT_EQ(caption->color, Color::FromHex(0x101010));
    tinted->SetSelected(true);
    EXPECT_EQ(caption->color, Color::FromHex(0x404040));
    // A tap takes the button through a press, and the authored colour has to survive that. The
    // assertion stops the test if the tap fails, as the colour check would then prove nothing.
    ASSERT_TRUE(app.Tap("plain"));
    EXPECT_EQ(plain->color, Color::FromHex(0xABCDEF));
}

} // namespace
} // namespace korvel
