// The recolouring components on real nodes: colour when created, follow changes, and
// leave things alone where the theme says nothing.

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/CapturedLog.h"
#include "themes/ChangeThemeButtonSub.h"
#include "themes/ChangeThemeComponents.h"
#include "themes/ChangeThemeGraphic.h"
#include "themes/ChangeThemeImage.h"
#include "themes/ChangeThemeRipple.h"
#include "themes/ChangeThemeSub.h"
#include "themes/ChangeThemeUIGradient.h"
#include "themes/LooksEngine.h"
#include "themes/ThemeController.h"

namespace korvel {
namespace {

// Each colour occurs once, so a lookup in the wrong theme, set or state gives a visibly wrong
// value. Theme B has only "normal" and "pressed" for its buttons and no ripple or gradient set;
// the tests of missing entries depend on those gaps.
std::vector<ThemeData> TwoThemes() {
    return ThemeData::ParseList(R"({"themes": [
      {"themeName": "A",
       "themeColors": [{"themeId": "base", "colorSet": [{"id": "title", "color": "#110000"},
                                                         {"id": "general", "color": "#001100"}]}],
       "themeSet": [{"themeId": "buttons", "colorSet": [{"id": "primary", "color": [
                       {"id": "normal", "color": "#000001"}, {"id": "highlighted", "color": "#000002"},
                       {"id": "pressed", "color": "#000003"}, {"id": "selected", "color": "#000004"},
                       {"id": "disabled", "color": "#000005"}]}]},
                    {"themeId": "ripple", "colorSet": [{"id": "list", "color": [
                       {"id": "normal", "color": "#0000A1"}, {"id": "highlight", "color": "#0000A2"},
                       {"id": "ripple", "color": "#0000A3"}]}]},
                    {"themeId": "gradient", "colorSet": [{"id": "card", "color": [
                       {"id": "0", "color": "#0000B1"}, {"id": "1", "color": "#0000B2"}]}]}]},
      {"themeName": "B",
       "themeColors": [{"themeId": "base", "colorSet": [{"id": "title", "color": "#220000"},
                                                         {"id": "general", "color": "#002200"}]}],
       "themeSet": [{"themeId": "buttons", "colorSet": [{"id": "primary", "color": [
                       {"id": "normal", "color": "#000011"}, {"id": "pressed", "color": "#000033"}]}]}]}
    ]})");
}

// Dereferences the parse result unchecked, so pass only text that ParseThemeColor accepts.
Color Hex(const char* text) {
    return *ParseThemeColor(text);
}

// A state-colour holder as a ripple button or a gradient effect would be.
struct StateHolder : Component, IThemeStateColors {
    // Reading with operator[] adds a missing state, so check the map's size before looking at
    // single entries.
    std::map<std::string, Color> colors;
    // Merges instead of replacing the map: states that are not handed over keep their old colour,
    // which the "kept" checks rely on.
    void SetThemeStateColors(const std::vector<std::pair<std::string, Color>>& states) override {
        for (const auto& [state, color] : states)
            colors[state] = color;
    }
};

// A colour target that is neither an Image nor a Text. It starts white, a colour neither theme
// contains, so any painting shows.
struct ShadowLike : Component, IThemeColorTarget {
    Color shadow = Color::White();
    void SetThemeColor(const Color& color) override { shadow = color; }
};

class Recolor : public ::testing::Test {
protected:
    Node& Element(const std::string& name) { return app.Get().Root().AddChild(name); }
    // Declared before the controller, so the engine exists when the controller is built and is
    // destroyed after it.
    LooksEngine app;
    ThemeController controller{TwoThemes()};
};

TEST_F(Recolor, GraphicColorsWhenCreatedAndFollowsChanges) {
    // Must be stored before the component is added, because the first colouring already uses this
    // index: 1 selects theme B, whose title is #220000.
    app.Settings().SetInt("theme", 1);
    Node& node = Element("title");
    Image& image = node.Add<Image>();
    Text& text = node.Add<Text>();
    // The callback fills in the targets and the id before the first colouring, so the colours can
    // be checked straight after Add without stepping a frame.
    auto& recolor = node.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {image, text};
        c.id = "title";
    });
    EXPECT_EQ(image.color, Hex("#220000"));
    EXPECT_EQ(text.color, Hex("#220000"));
    EXPECT_EQ(recolor.themeIndex, 1);
    ThemeController::RaiseOnThemeChanged(0);
    EXPECT_EQ(image.color, Hex("#110000"));
    EXPECT_EQ(recolor.currentThemeIndex, 0);
    ThemeController::RaiseOnThemeChanged(-1); // a negative index changes nothing
    EXPECT_EQ(text.color, Hex("#110000"));
}

TEST_F(Recolor, GraphicPaintsImagesAndTextsOnly) {
    Node& node = Element("card");
    Image& picture = node.Add<Image>([](Image& i) { i.shape = ImageShape::Sprite; });
    ShadowLike& shadow = node.Add<ShadowLike>();
    Text& text = node.Add<Text>();
    node.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        // The shadow is accepted in the list but passed over when painting; ChangeThemeSub, tested
        // further down, does paint such a target.
        c.graphics = {picture, shadow, text};
        c.id = "title";
    });
    EXPECT_EQ(picture.color, Hex("#110000"));
    EXPECT_EQ(text.color, Hex("#110000"));
    EXPECT_EQ(shadow.shadow, Color::White());
    ThemeController::RaiseOnThemeChanged(1);
    EXPECT_EQ(text.color, Hex("#220000"));
    EXPECT_EQ(shadow.shadow, Color::White());
}

TEST_F(Recolor, GraphicWithoutThemeChangeKeepsItsAuthoredTheme) {
    Node& node = Element("fixed");
    Image& image = node.Add<Image>();
    // The event is static and may already have listeners, so the test compares with this count and
    // not with zero.
    size_t before = ThemeController::onThemeChanged.Count();
    node.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {image};
        c.id = "general";
        c.themeIndex = 1;
        // With theme changes off the component does not subscribe and uses its own themeIndex.
        // Index 1 gives B's "general", #002200; theme 0 would give #001100.
        c.themeChange = false;
    });
    EXPECT_EQ(ThemeController::onThemeChanged.Count(), before);
    EXPECT_EQ(image.color, Hex("#002200"));
    ThemeController::RaiseOnThemeChanged(0);
    EXPECT_EQ(image.color, Hex("#002200"));
}

TEST_F(Recolor, DestroyedComponentsStopListeningAndDeadTargetsAreSkipped) {
    size_t before = ThemeController::onThemeChanged.Count();
    Node& owner = Element("owner");
    Node& other = Element("other");
    Image& gone = other.Add<Image>();
    owner.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {gone};
        c.id = "title";
    });
    // The component holds exactly one subscription, although its target lives on another node.
    EXPECT_EQ(ThemeController::onThemeChanged.Count(), before + 1);
    other.Destroy();
    app.Step();                              // frees the destroyed node
    ThemeController::RaiseOnThemeChanged(1); // must not touch the freed image
    owner.Destroy();
    app.Step();
    // Back at the starting count: destroying the owner's node also ended its component's
    // subscription.
    EXPECT_EQ(ThemeController::onThemeChanged.Count(), before);

    // A target removed from a node that lives on is skipped as well.
    Node& holder = Element("holder");
    holder.Add<Text>();
    holder.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {*holder.Get<Text>()};
        c.id = "title";
    });
    // No frame is stepped after this, so unlike a destroyed node the removed text has to be gone
    // at once.
    ASSERT_TRUE(holder.Remove<Text>());
    ThemeController::RaiseOnThemeChanged(0); // must not touch the freed text
    EXPECT_EQ(holder.Get<Text>(), nullptr);
}

TEST_F(Recolor, OutOfRangeStoredIndexGivesTransparentColorsButKeepsSets) {
    // Only indexes 0 and 1 exist. With 5, a single colour resolves to transparent and is painted,
    // while a state set is not found and so nothing is handed to the holder.
    app.Settings().SetInt("theme", 5);
    Node& node = Element("button");
    Image& image = node.Add<Image>();
    StateHolder& holder = node.Add<StateHolder>();
    // Gives the holder a known value, so that an untouched state can be told from one that was
    // never there.
    holder.colors["normal"] = Color::White();
    node.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {image};
        c.id = "title";
    });
    node.Add<ChangeThemeButtonSub>([&](ChangeThemeButtonSub& c) {
        c.graphics = {holder};
        c.id = "primary";
    });
    EXPECT_EQ(image.color, Color::Clear());
    EXPECT_EQ(holder.colors["normal"], Color::White());
}

TEST(RecolorWithoutController, LeavesElementsAsAuthored) {
    // This test does not use the fixture, so it builds no controller and loads no themes. Raising
    // the event is a static call and works all the same.
    LooksEngine app;
    Node& node = app.Get().Root().AddChild("label");
    Text& text = node.Add<Text>();
    text.color = Hex("#123456");
    node.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {text};
        c.id = "title";
    });
    ThemeController::RaiseOnThemeChanged(1);
    EXPECT_EQ(text.color, Hex("#123456"));
}

TEST_F(Recolor, SubColorsOtherKindsAndSwitchesKeys) {
    Node& node = Element("card");
    ShadowLike& shadow = node.Add<ShadowLike>();
    Text& text = node.Add<Text>();
    auto& sub = node.Add<ChangeThemeSub>([&](ChangeThemeSub& c) {
        c.graphics = {shadow, text};
        c.id = "title";
    });
    EXPECT_EQ(shadow.shadow, Hex("#110000"));
    // Repaints at once from the current theme and also replaces the key for later changes: the
    // switch to theme 1 below gives B's "general", #002200, and not its "title", #220000.
    sub.ForceChangeColor("general");
    EXPECT_EQ(shadow.shadow, Hex("#001100"));
    EXPECT_EQ(text.color, Hex("#001100"));
    ThemeController::RaiseOnThemeChanged(1);
    EXPECT_EQ(text.color, Hex("#002200"));
}

TEST_F(Recolor, ButtonStatesReplacedAndMissingOnesKept) {
    Node& node = Element("buttonOk");
    StateHolder& holder = node.Add<StateHolder>();
    node.Add<ChangeThemeButtonSub>([&](ChangeThemeButtonSub& c) {
        c.graphics = {holder};
        c.id = "primary";
    });
    // Theme A defines all five states. The size is checked first because the lookups that follow
    // could add entries themselves.
    EXPECT_EQ(holder.colors.size(), 5u);
    EXPECT_EQ(holder.colors["selected"], Hex("#000004"));
    // Created after the component, so that only messages from the theme change are counted.
    CapturedLog log;
    ThemeController::RaiseOnThemeChanged(1); // theme B's entry lacks three states
    // The missing highlighted, selected and disabled states are reported as an error, yet the two
    // states that B does have are still applied.
    EXPECT_TRUE(log.HasError());
    EXPECT_EQ(holder.colors["normal"], Hex("#000011"));
    EXPECT_EQ(holder.colors["pressed"], Hex("#000033"));
    EXPECT_EQ(holder.colors["selected"], Hex("#000004"));
}

TEST_F(Recolor, ButtonSubGivesAButtonItsStateColoursAndShowsThemAtOnce) {
    Node& node = Element("buttonNew");
    Image& image = node.Add<Image>();
    // These two values are not part of a theme; they are set here to show that handing over state
    // colours leaves them alone.
    Button& button = node.Add<Button>([](Button& b) {
        b.colors.fadeDuration = 0.3f;
        b.colors.colorMultiplier = 1.5f;
    });
    node.Add<ChangeThemeButtonSub>([&](ChangeThemeButtonSub& c) {
        c.graphics = {button};
        c.id = "primary";
    });
    EXPECT_TRUE(button.colorTint);
    EXPECT_EQ(button.colors.pressedColor, Hex("#000003"));
    EXPECT_EQ(button.colors.disabledColor, Hex("#000005"));
    EXPECT_FLOAT_EQ(button.colors.fadeDuration, 0.3f); // kept
    EXPECT_FLOAT_EQ(button.colors.colorMultiplier, 1.5f);
    // Compares with the button's own For and not with a hex value, so the check holds whatever For
    // does with the multiplier of 1.5.
    EXPECT_EQ(image.color, button.colors.For(ButtonState::Normal));
    // Without this the check above would also pass if image and button colour were both still
    // white.
    EXPECT_NE(image.color, Color::White());
    ThemeController::RaiseOnThemeChanged(1); // B: new normal and pressed, the others kept
    EXPECT_EQ(button.colors.normalColor, Hex("#000011"));
    EXPECT_EQ(button.colors.selectedColor, Hex("#000004"));
    // The fade lasts 0.3 but no frame is stepped after the change, so the new tint has to be on
    // the image immediately.
    EXPECT_EQ(image.color, button.colors.For(ButtonState::Normal)); // no fade
}

TEST_F(Recolor, RippleTakesItsStatesAndPaintsItsImage) {
    Node& node = Element("row");
    Image& image = node.Add<Image>();
    StateHolder& holder = node.Add<StateHolder>();
    node.Add<ChangeThemeRipple>([&](ChangeThemeRipple& c) {
        // Only the holder is listed. The image is found on the component's own node and takes the
        // "normal" colour, #0000A1.
        c.graphics = {holder};
        c.id = "list";
    });
    EXPECT_EQ(holder.colors["highlight"], Hex("#0000A2"));
    EXPECT_EQ(holder.colors["ripple"], Hex("#0000A3"));
    EXPECT_EQ(image.color, Hex("#0000A1"));
    ThemeController::RaiseOnThemeChanged(1); // B has no ripple set: unchanged
    EXPECT_EQ(image.color, Hex("#0000A1"));
}

TEST_F(Recolor, GradientStopsAndTheMissingIdError) {
    Node& node = Element("header");
    StateHolder& holder = node.Add<StateHolder>();
    node.Add<ChangeThemeUIGradient>([&](ChangeThemeUIGradient& c) {
        c.graphics = {holder};
        c.id = "card";
    });
    // Gradient stops travel through the same state interface as button colours, with the stop
    // number as a text key.
    EXPECT_EQ(holder.colors["0"], Hex("#0000B1"));
    EXPECT_EQ(holder.colors["1"], Hex("#0000B2"));

    CapturedLog log;
    Node& unnamed = Element("badGradient");
    // Added without a callback, so no id is set. The error names the node, and it has to be logged
    // during Add because no frame follows.
    unnamed.Add<ChangeThemeUIGradient>();
    EXPECT_TRUE(log.Contains("Change Theme [ID] is null: badGradient"));
}

TEST_F(Recolor, PicturesAndSwitchesPerTheme) {
    Node& node = Element("logo");
    Image& image = node.Add<Image>();
    image.sprite = "art/authored.svg";
    node.Add<ChangeThemeImage>([&](ChangeThemeImage& c) {
        c.image = image;
        // Each entry pairs a theme index with a picture; here only theme 1 has one.
        c.components = {{1, "art/dark.svg"}};
    });
    EXPECT_EQ(image.sprite, "art/authored.svg"); // theme 0 has no picture of its own
    ThemeController::RaiseOnThemeChanged(1);
    EXPECT_EQ(image.sprite, "art/dark.svg");
    ThemeController::RaiseOnThemeChanged(0);
    // Theme 0 has no entry, so going back to it does not restore the authored picture: the last
    // one applied stays.
    EXPECT_EQ(image.sprite, "art/dark.svg");

    Node& glow = Element("glow");
    Node& flat = Element("flat");
    Image& effect = glow.Add<Image>();
    node.Add<ChangeThemeComponents>([&](ChangeThemeComponents& c) {
        // For theme 1 this disables the effect component, shows the flat node and hides the glow
        // node, as the checks below confirm. At theme 0 the entry is not applied, so the glow is
        // still active after Add.
        c.components = {{1, {}, {effect}, {flat}, {glow}}};
    });
    EXPECT_TRUE(glow.active);
    ThemeController::RaiseOnThemeChanged(1);
    EXPECT_FALSE(glow.active);
    EXPECT_TRUE(flat.active);
    EXPECT_FALSE(effect.enabled);
    ThemeController::RaiseOnThemeChanged(0); // entries of other themes are left alone
    // Switching away does not undo an entry. To get the glow back, theme 0 would need an entry of
    // its own.
    EXPECT_FALSE(glow.active);
}

} // namespace
} // namespace korvel
