// New kinds of pictures, scopes and the drawing-order override, drawn by the unchanged tree walk.

#include "platform/Drawable.h"
#include "platform/Clip.h"
#include "platform/DrawOnTop.h"
#include "platform/DrawScope.h"
#include "platform/GreyOut.h"
#include "platform/Group.h"
#include "platform/Text.h"
#include "render/EffectScene.h"

#include <vector>

namespace korvel {
namespace {

// A kind the tree walk has never heard of: a square of half the node's width in its centre.
class CentreSquare final : public Component, public IDrawable {
public:
    Color color = Color::White();
    DrawLayer layer = DrawLayer::Picture;
    int draws = 0;
    void Draw(const DrawContext& ctx) override {
        ++draws;
        const DrawRect& r = ctx.Place().rect;
        ctx.renderer.DrawShape({}, {r.x + r.w / 4, r.y + r.h / 4, r.w / 2, r.h / 2}, ctx.Tint(color));
    }
    DrawLayer Layer() const override { return layer; }
};

// Records the order of its hooks, and dims the children only.
class Recorder final : public Component, public IDrawScope {
public:
    std::vector<std::string>* log = nullptr;
    void EnterNode(DrawContext&) override { log->push_back("enter"); }
    void EnterChildren(DrawContext& ctx) override {
        log->push_back("children");
        ctx.alpha *= 0.5f;
    }
    void ExitChildren(DrawContext&) override { log->push_back("/children"); }
    void ExitNode(DrawContext&) override { log->push_back("/enter"); }
};

using DrawableTest = EffectScene;

TEST_F(DrawableTest, ACustomKindDrawsWithTheNodesPlacementAndAlpha) {
    Node& faded = Box(root, "faded", 0, 0, 1080, 1920);
    faded.Add<Group>().alpha = 0.5f;
    Node& node = Box(faded, "square", 100, 100, 400, 400);
    node.localScale = {1.5f, 1.5f}; // about its top-left pivot: 100 … 700, the square 250 … 550
    auto& square = node.Add<CentreSquare>();
    square.color = Color::FromHex(0xc86432);
    Node& off = Box(root, "off", 600, 100, 400, 400);
    off.Add<CentreSquare>().SetEnabled(false);
    auto shot = Draw();
    EXPECT_EQ(square.draws, 1);
    ExpectColor(shot.At(300, 300), 0x64, 0x32, 0x19); // halved by the group
    ExpectColor(shot.At(545, 545), 0x64, 0x32, 0x19); // scaled with the node
    ExpectColor(shot.At(245, 300), 0, 0, 0);
    ExpectColor(shot.At(800, 300), 0, 0, 0); // a disabled drawable draws nothing
}

TEST_F(DrawableTest, LayersOrderAPicturesDrawablesAndTheLabel) {
    Node& node = Box(root, "card", 100, 100, 400, 400);
    auto& over = node.Add<CentreSquare>();
    over.layer = DrawLayer::Over;
    over.color = Color::FromHex(0x3264c8);
    Fill(node, Color::FromHex(0xc86432)); // added later, still under the Over square
    auto& behind = node.Add<CentreSquare>();
    behind.layer = DrawLayer::Behind;
    behind.color = Color::White();
    auto shot = Draw();
    ExpectColor(shot.At(300, 300), 0x32, 0x64, 0xc8);
    ExpectColor(shot.At(120, 120), 0xc8, 0x64, 0x32);
}

TEST_F(DrawableTest, ScopesWrapTheNodeAndItsChildrenInOrder) {
    std::vector<std::string> log;
    Node& parent = Box(root, "parent", 0, 0, 1080, 1920);
    parent.Add<Recorder>().log = &log;
    Fill(parent, Color::FromHex(0x202020)).SetEnabled(false);
    Node& child = Box(parent, "child", 100, 100, 200, 200);
    Fill(child, Color::White());
    auto shot = Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "children", "/children", "/enter"}));
    ExpectColor(shot.At(200, 200), 128, 128, 128); // the scope's alpha reached the child
}

TEST_F(DrawableTest, GreyOutTurnsASubtreeOrOnlyItsNodeGrey) {
    for (bool subtree : {true, false}) {
        SCOPED_TRACE(subtree ? "subtree" : "node only");
        root.Visit([](Node& n) {
            if (n.Parent()) n.Destroy();
            return true;
        });
        Node::FlushDestroyed();
        Node& panel = Box(root, "panel", 0, 0, 1080, 800);
        Fill(panel, Color::FromHex(0x00ff00));
        auto& grey = panel.Add<GreyOut>();
        grey.subtree = subtree;
        grey.brightness = 0.5f;
        Fill(Box(panel, "red", 100, 100, 200, 200), Color::FromHex(0xff0000));
        auto shot = Draw();
        // Green 0x00ff00 has luminance 0.587: grey 150, halved 75.
        ExpectColor(shot.At(600, 600), 75, 75, 75);
        // Red has luminance 0.299: grey 76, halved 38 (or untouched).
        Pixel red = shot.At(200, 200);
        EXPECT_NEAR(red.r, subtree ? 38 : 255, 3);
        EXPECT_NEAR(red.g, subtree ? 38 : 0, 3);
    }
}

TEST_F(DrawableTest, DrawOnTopComesAfterTheRestOfTheTreeAndOutsideClips) {
    Node& viewport = Box(root, "viewport", 0, 0, 500, 500);
    viewport.Add<Clip>();
    viewport.Add<Group>().alpha = 0.5f;
    Node& badge = Box(viewport, "badge", 300, 300, 400, 400); // reaches past the viewport
    Fill(badge, Color::White());
    auto& top = badge.Add<DrawOnTop>();
    Fill(Box(root, "cover", 0, 0, 1080, 1920), Color::FromHex(0x3264c8)); // a later sibling over all
    Node& second = Box(root, "second", 650, 650, 100, 100);
    Fill(second, Color::FromHex(0xff0000));
    second.Add<DrawOnTop>().order = 1; // drawn after the badge despite both being on top

    auto shot = Draw();
    // Half-white over the blue cover: the badge is above the later sibling.
    ExpectColor(shot.At(400, 400), (255 + 0x32) / 2, (255 + 0x64) / 2, (255 + 0xc8) / 2);
    ExpectColor(shot.At(600, 600), (255 + 0x32) / 2, (255 + 0x64) / 2, (255 + 0xc8) / 2); // outside the clip
    ExpectColor(shot.At(700, 700), 255, 0, 0);
    ExpectColor(shot.At(900, 900), 0x32, 0x64, 0xc8);

    top.SetEnabled(false); // back in tree order: under the cover
    shot = Draw();
    ExpectColor(shot.At(400, 400), 0x32, 0x64, 0xc8);
}

} // namespace
} // namespace korvel
