// The node tree drawn headless, checked at known pixels.

#include "platform/RendererTree.h"
#include "platform/Clip.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/TextureCache.h"
#include "platform/SoftShadow.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Each test builds nodes under the root, draws the tree and reads pixels. The renderer is declared
// before the tree built on it, so it is destroyed after the tree.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(1080, 1920);
        ASSERT_NE(renderer, nullptr);
        tree = std::make_unique<RendererTree>(*renderer);
        tree->background = Color::Black();
        // The root has no parent to be placed in, so its anchors and pivot are all zero and its
        // size is set to the canvas. One unit is then one output pixel in these tests.
        root.anchorMin = root.anchorMax = root.pivot = {0, 0};
        root.sizeDelta = {1080, 1920};
    }
    // A child placed by its top-left corner in y-down pixels of its parent.
    static Node& Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
        // Node positions have y pointing up, so anchor and pivot go to the top left corner, (0,
        // 1), and y is negated: a box at (100, 200) gets the position (100, -200). A test that
        // changes the pivot afterwards has to set the position again, as it now places another
        // point.
        Node& node = parent.AddChild(name);
        node.anchorMin = node.anchorMax = {0, 1};
        node.pivot = {0, 1};
        node.anchoredPosition = {x, -y};
        node.sizeDelta = {w, h};
        return node;
    }
    // Returns the added image so that a test can go on to set its thickness, fill, radius or
    // sprite.
    static Image& Fill(Node& node, Color color, ImageShape shape = ImageShape::Solid) {
        auto& image = node.Add<Image>();
        image.color = color;
        image.shape = shape;
        return image;
    }
    Screenshot Draw() {
        // DrawFrame covers a whole frame by itself, so tests here make no begin or end calls of
        // their own.
        tree->DrawFrame(root);
        return renderer->Capture();
    }
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RendererTree> tree;
    Node root{"Root"};
};

void ExpectColor(Pixel p, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

// The boxes span 100 to 400 and 250 to 550 on both axes, so (300, 300) lies in both, while (150,
// 150) and (500, 500) lie in one each.
TEST_F(TreeTest, SolidRectAndSiblingOrder) {
    Fill(Box(root, "under", 100, 100, 300, 300), Color::FromHex(0xc86432));
    Fill(Box(root, "over", 250, 250, 300, 300), Color::FromHex(0x3264c8));
    auto shot = Draw();
    ExpectColor(shot.At(150, 150), 0xc8, 0x64, 0x32);
    ExpectColor(shot.At(300, 300), 0x32, 0x64, 0xc8); // the later sibling is on top
    ExpectColor(shot.At(500, 500), 0x32, 0x64, 0xc8);
    ExpectColor(shot.At(90, 90), 0, 0, 0);
}

TEST_F(TreeTest, GroupAlphaMultipliesDownTheTree) {
    Node& outer = Box(root, "outer", 0, 0, 1080, 1920);
    // A group's alpha applies to its own node's image and to what is below it. The inner box gets
    // 0.5 * 0.5 = 0.25, so white comes out as 64, and 0xc86432 under the outer group alone halves
    // to 0x643219.
    outer.Add<Group>().alpha = 0.5f;
    Fill(Box(outer, "half", 100, 100, 200, 200), Color::FromHex(0xc86432));
    Node& inner = Box(outer, "inner", 400, 100, 200, 200);
    inner.Add<Group>().alpha = 0.5f;
    Fill(inner, Color::White());
    Node& own = Box(outer, "own", 700, 100, 200, 200);
    // This group leaves its own alpha alone and ignores the outer 0.5, so its white stays at 255.
    own.Add<Group>().ignoreParentGroups = true;
    Fill(own, Color::White());
    auto shot = Draw();
    ExpectColor(shot.At(200, 200), 0x64, 0x32, 0x19); // halved over black
    ExpectColor(shot.At(500, 200), 64, 64, 64);       // a quarter
    ExpectColor(shot.At(800, 200), 255, 255, 255);    // starts afresh
}

// Three ways to hide, with different reach: an inactive node and a group at alpha 0 take their
// children with them, while a disabled image affects nothing but itself.
TEST_F(TreeTest, InactiveFadedAndDisabledNodes) {
    Node& hidden = Box(root, "hidden", 100, 100, 200, 200);
    hidden.SetActive(false);
    Fill(Box(hidden, "child", 0, 0, 100, 100), Color::White());
    Node& faded = Box(root, "faded", 400, 100, 200, 200);
    faded.Add<Group>().alpha = 0;
    Fill(Box(faded, "child", 0, 0, 100, 100), Color::White());
    Node& off = Box(root, "off", 700, 100, 200, 200);
    Fill(off, Color::White()).SetEnabled(false);
    Fill(Box(off, "child", 0, 0, 100, 100), Color::FromHex(0x00ff00));
    auto shot = Draw();
    ExpectColor(shot.At(150, 150), 0, 0, 0);
    ExpectColor(shot.At(450, 150), 0, 0, 0);
    // This spot is inside the 200 px box but outside its 100 px child, so it tests the disabled
    // image and not the child.
    ExpectColor(shot.At(850, 250), 0, 0, 0);   // the disabled image draws nothing
    ExpectColor(shot.At(750, 150), 0, 255, 0); // its child still draws
}

TEST_F(TreeTest, ClippedChildIsNotDrawnOutsideItsViewport) {
    Node& viewport = Box(root, "viewport", 200, 200, 400, 300);
    viewport.Add<Clip>();
    // The content is larger than the viewport on all four sides: it covers x 100 to 900 and y 100
    // to 1100, while the viewport shows 200 to 600 by 200 to 500. Each edge therefore has
    // something to cut.
    Node& content = Box(viewport, "content", -100, -100, 800, 1000);
    Fill(content, Color::White());
    Node& beside = Box(root, "beside", 700, 200, 100, 100); // not under the viewport
    Fill(beside, Color::FromHex(0x00ff00));
    auto shot = Draw();
    ExpectColor(shot.At(210, 210), 255, 255, 255);
    ExpectColor(shot.At(590, 490), 255, 255, 255);
    ExpectColor(shot.At(150, 250), 0, 0, 0);
    ExpectColor(shot.At(610, 250), 0, 0, 0);
    ExpectColor(shot.At(300, 190), 0, 0, 0);
    ExpectColor(shot.At(300, 510), 0, 0, 0);
    ExpectColor(shot.At(750, 250), 0, 255, 0); // clipping ends with the viewport's subtree
}

TEST_F(TreeTest, RingAtAQuarterCoversOnlyTheTopRightQuarter) {
    // The same ring as in the renderer's own test, reached through an Image component, so that
    // thickness and fill are seen to pass from the component to the shape.
    auto& ring = Fill(Box(root, "ring", 300, 300, 400, 400), Color::White(), ImageShape::Ring);
    ring.ringThickness = 60;
    ring.fillAmount = 0.25f;
    auto shot = Draw();
    // Centre (500, 500); the middle of the band is 170 px out.
    EXPECT_GT(shot.At(500 + 120, 500 - 120).r, 200); // top right
    EXPECT_LT(shot.At(500 - 120, 500 - 120).r, 50);  // top left
    EXPECT_LT(shot.At(500 + 120, 500 + 120).r, 50);  // bottom right
    EXPECT_LT(shot.At(500 - 120, 500 + 120).r, 50);  // bottom left
    EXPECT_LT(shot.At(500, 500).r, 50);              // the hole
}

TEST_F(TreeTest, LocalScaleAndRotationAboutThePivot) {
    Node& grown = Box(root, "grown", 100, 100, 100, 100);
    // With the pivot at the middle, the position names the box's centre, so it is set again: (150,
    // -150) keeps the box at 100 to 200 before scaling.
    grown.pivot = {0.5f, 0.5f};
    grown.anchoredPosition = {150, -150}; // centre stays at (150, 150)
    // Scaling works outwards from the pivot, so the 100 px box covers 50 to 250 on both axes.
    grown.localScale = {2, 2};
    Fill(grown, Color::White());
    Node& bar = Box(root, "bar", 0, 0, 200, 20);
    bar.pivot = {0.5f, 0.5f};
    bar.anchoredPosition = {600, -300}; // centre (600, 300)
    // The turn is in degrees. The bar lay across x 500 to 700 and now covers x 590 to 610 and y
    // 200 to 400, so (680, 300) must be empty.
    bar.localRotation = 90;
    Fill(bar, Color::FromHex(0x00ff00));
    // The child sits at its parent's top left corner, which scaling has moved to (50, 50). Its own
    // 50 px become 100, so it ends at 150.
    Node& child = Box(grown, "child", 0, 0, 50, 50); // inherits the parent's scale
    Fill(child, Color::FromHex(0xff0000));
    auto shot = Draw();
    ExpectColor(shot.At(60, 160), 255, 255, 255); // the doubled box reaches out to x 50
    ExpectColor(shot.At(60, 60), 255, 0, 0);      // the child doubled: 50..150
    ExpectColor(shot.At(140, 140), 255, 0, 0);
    ExpectColor(shot.At(240, 240), 255, 255, 255);
    ExpectColor(shot.At(600, 220), 0, 255, 0); // the turned bar stands upright
    ExpectColor(shot.At(680, 300), 0, 0, 0);
}

TEST_F(TreeTest, LabelsDrawWithTheirFontAndCjkFallback) {
    Node& label = Box(root, "label", 0, 100, 1080, 200);
    auto& text = label.Add<Text>();
    text.text = "毎日";
    // This font has no glyphs for the two characters, so they must come from a fallback font for
    // anything to be lit.
    text.font = "NotoSans-Bold";
    text.fontSize = 120;
    text.color = Color::White();
    // Left alignment puts the two glyphs, each about 120 px wide, in the first 400 columns.
    // Centred in 1080 they would start at about x = 420 and miss the area counted below.
    text.alignment = TextAlign::Left;
    auto shot = Draw();
    int lit = 0;
    for (int y = 100; y < 300; y += 2)
        for (int x = 0; x < 400; x += 2)
            lit += shot.At(x, y).r > 128;
    // Out of 20,000 samples, 300 bright ones are enough to show real glyphs without tying the test
    // to their exact outline.
    EXPECT_GT(lit, 300);
    for (int y = 100; y < 300; y += 4)
        EXPECT_LT(shot.At(700, y).r, 10);
}

// Keeps log lines from construction to destruction. The callback points at this object, so it must
// stay where it was made and is unsubscribed in the destructor before the lines are gone.
struct LogCapture {
    LogCapture() {
        token = LogStream::Subscribe([this](const LogMessage& m) { lines.push_back(m.text); });
    }
    ~LogCapture() { LogStream::Unsubscribe(token); }
    int token;
    std::vector<std::string> lines;
};

TEST_F(TreeTest, MissingSpriteIsLoggedAndDrawsNothing) {
    LogCapture log;
    auto& icon = Fill(Box(root, "icon", 100, 100, 200, 200), Color::White(), ImageShape::Sprite);
    icon.sprite = "art/not_there.svg";
    Fill(Box(root, "after", 400, 100, 100, 100), Color::White()); // drawing goes on
    auto shot = Draw();
    // A second frame asks for the same sprite again; the single report expected below shows that
    // the failure is remembered between frames.
    Draw();
    ExpectColor(shot.At(200, 200), 0, 0, 0);
    ExpectColor(shot.At(450, 150), 255, 255, 255);
    int reports = 0;
    for (const auto& line : log.lines)
        reports += line.find("not_there.svg") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(TreeTest, TextureCacheDoesNotGrowAcrossIdenticalFrames) {
    for (int i = 0; i < 20; ++i) {
        // Five tiles to a row, 200 px apart. The second term uses whole division: i = 7 lands in
        // column 2, row 1, at (440, 240).
        Node& tile = Box(root, "tile", 40 + (i % 5) * 200, 40 + (i / 5) * 200, 180, 180);
        // The twenty tiles have the same size, radius and colour, so they share textures; position
        // does not call for a new one.
        auto& image = Fill(tile, Color::FromHex(0xff8a5c), ImageShape::RoundedRect);
        image.cornerRadius = 24;
        auto& label = Box(tile, "label", 0, 0, 180, 180).Add<Text>();
        // Each number is a different string, which accounts for the twenty text textures counted
        // below.
        label.text = std::to_string(i + 1);
        label.font = "NotoSans-Bold";
        label.fontSize = 80;
    }
    auto& ring = Fill(Box(root, "ring", 100, 1000, 300, 300), Color::White(), ImageShape::Ring);
    ring.fillAmount = 0.6f;
    Fill(Box(root, "icon", 500, 1000, 200, 200), Color::White(), ImageShape::Sprite).sprite = "art/medal.svg";
    tree->DrawFrame(root);
    tree->DrawFrame(root); // the tile colour is baked on its second frame
    size_t count = renderer->TextureCount();
    // Taken after the second frame, when baking is done. Compared with the total after a hundred
    // more frames, it also catches textures that are dropped and remade while the count stands
    // still.
    uint64_t made = renderer->TexturesMade();
    // The tile shape (white and baked), twenty numbers, the (white) ring, the medal.
    EXPECT_EQ(count, 2u + 20u + 1u + 1u);
    for (int i = 0; i < 100; ++i)
        tree->DrawFrame(root);
    EXPECT_EQ(renderer->TextureCount(), count);
    EXPECT_EQ(renderer->TexturesMade(), made);
}

// A screen built under an opaque fader (a screen change): the covered frames make its
// pictures, unseen and within a share of the frame, until nothing is new; the frame the fader
// lifts from copies pictures that are ready.
TEST_F(TreeTest, PicturesUnderACoverAreMadeBeforeItLifts) {
    Node& screen = Box(root, "screen", 0, 0, 1080, 1920);
    for (int i = 0; i < 30; ++i) {
        Node& tile = Box(screen, "tile", 40 + (i % 5) * 200, 40 + (i / 5) * 200, 180, 180);
        Fill(tile, Color::FromHex(0xff8a5c), ImageShape::RoundedRect).cornerRadius = 24;
        auto& label = Box(tile, "label", 0, 0, 180, 180).Add<Text>();
        label.text = std::to_string(i + 1);
        label.font = "NotoSans-Bold";
        label.fontSize = 80;
    }
    Node& fader = Box(root, "fader", 0, 0, 1080, 1920);
    Fill(fader, Color::FromHex(0xf3f2ee));
    uint64_t made = renderer->TexturesMade();
    auto covered = Draw();
    EXPECT_GT(renderer->TexturesMade(), made) << "nothing made under the cover";
    ExpectColor(covered.At(130, 130), 0xf3, 0xf2, 0xee, 0); // and nothing of it shows
    for (int frame = 0; frame < 40; ++frame)
        Draw(); // until all is made, then nothing more
    made = renderer->TexturesMade();
    Draw();
    EXPECT_EQ(renderer->TexturesMade(), made);
    fader.SetActive(false);
    auto shown = Draw();
    EXPECT_EQ(renderer->TexturesMade(), made);
    ExpectColor(shown.At(130, 60), 0xff, 0x8a, 0x5c);
}

// A dialog's card unfolding (its height grows a little every frame, as the new-game dialog's
// large sizes open): its rounded rect and shadow make no texture per height, during the
// unfold or after it, and what the shape cache holds stays far below a card's own pixels.
TEST_F(TreeTest, AnUnfoldingCardMakesNoTexturePerHeight) {
    Node& card = Box(root, "card", 60, 300, 960, 700);
    Fill(card, Color::FromHex(0xf4efe6), ImageShape::RoundedRect).cornerRadius = 48;
    card.Add<SoftShadow>();
    auto& title = Box(card, "title", 0, 0, 960, 120).Add<Text>();
    title.text = "New game";
    title.font = "NotoSans-Bold";
    title.fontSize = 60;
    tree->DrawFrame(root);
    tree->DrawFrame(root); // colours baked, the shadow's pieces made for the still size
    const size_t still = renderer->TextureCount(), stillBytes = renderer->Shapes().Bytes();
    size_t most = still, mostBytes = stillBytes;
    for (int frame = 1; frame <= 60; ++frame) {
        card.sizeDelta.y = 700 + frame * 11.5f; // never the same height twice
        tree->DrawFrame(root);
        most = std::max(most, renderer->TextureCount());
        mostBytes = std::max(mostBytes, renderer->Shapes().Bytes());
    }
    for (int frame = 0; frame < 30; ++frame)
        tree->DrawFrame(root);
    EXPECT_LE(most, still + 2) << "textures made during the unfold";
    EXPECT_LE(renderer->TextureCount(), still + 4) << "textures left after it";
    // Not one card's worth of pixels more than the still card held (the shadow's pieces of the
    // new size come once the height holds).
    EXPECT_LT(mostBytes, stillBytes + 960 * 700 * 4) << "still " << stillBytes;
}

} // namespace
} // namespace korvel

namespace korvel {
namespace {

// A shadow is not blended where its card's opaque picture hides it: the frame must look the
// same as a shadow drawn whole with the card over it from a node of its own.
TEST(SoftShadowUnderItsCard, LooksAsIfDrawnWholeUnderTheCard) {
    struct Case {
        ImageShape shape;
        float x, y, w, h, radius;
        Vec2 offset;
        float blur;
    };
    const Case cases[] = {
        {ImageShape::RoundedRect, 100.3f, 200.6f, 600, 800, 48, {0, -8}, 24},
        {ImageShape::RoundedRect, 40, 40, 1000, 300, 24, {6, 10}, 12},
        {ImageShape::Solid, 300.5f, 900.25f, 333, 444, 0, {0, -8}, 24},
        {ImageShape::RoundedRect, 500, 500, 60, 60, 30, {0, -8}, 40}, // a card smaller than its blur
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        auto draw = [&](bool ownNode) {
            auto renderer = Renderer::CreateHeadless(1080, 1920);
            RendererTree tree(*renderer);
            Node root{"Root"};
            root.anchorMin = root.anchorMax = root.pivot = {0, 0};
            root.sizeDelta = {1080, 1920};
            auto box = [&](const char* name) -> Node& {
                Node& node = root.AddChild(name);
                node.anchorMin = node.anchorMax = {0, 1};
                node.pivot = {0, 1};
                node.anchoredPosition = {c.x, -c.y};
                node.sizeDelta = {c.w, c.h};
                return node;
            };
            Node& card = box("card");
            auto& shadow = card.Add<SoftShadow>();
            shadow.offset = c.offset, shadow.blur = c.blur, shadow.cornerRadius = c.radius;
            auto& image = (ownNode ? box("picture") : card).Add<Image>();
            image.shape = c.shape, image.cornerRadius = c.radius, image.color = Color::FromHex(0xf4f2ed);
            tree.DrawFrame(root);
            tree.DrawFrame(root); // every piece made at its size
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            EXPECT_TRUE(renderer->ReadPixels({0, 0, 1080, 1920}, pixels, w, h));
            return pixels;
        };
        std::vector<uint32_t> together = draw(false), apart = draw(true);
        ASSERT_EQ(together.size(), apart.size());
        size_t differing = 0;
        for (size_t i = 0; i < together.size(); ++i)
            differing += together[i] != apart[i];
        EXPECT_EQ(differing, 0u);
    }
}

} // namespace
} // namespace korvel
