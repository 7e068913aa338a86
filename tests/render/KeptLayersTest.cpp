// Lower layers kept from an earlier frame and put back while their keys hold: every frame
// must look as if the whole tree had been drawn, whatever changes under the kept pixels.

#include "platform/RendererTree.h"
#include "platform/GreyOut.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/SoftShadow.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace korvel {
namespace {

constexpr int W = 540, H = 960;

Node& Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node& node = parent.AddChild(name);
    node.anchorMin = node.anchorMax = {0, 1};
    node.pivot = {0, 1};
    node.anchoredPosition = {x, -y};
    node.sizeDelta = {w, h};
    return node;
}

Image& Fill(Node& node, Color color, ImageShape shape = ImageShape::Solid) {
    auto& image = node.Add<Image>();
    image.color = color;
    image.shape = shape;
    image.cornerRadius = 24;
    return image;
}

// A screen (a page, cards with shadows, a label, a greyed row) under a dialog layer whose
// card moves every frame.
struct Scene {
    Node root{"Root"};
    Node* screen = nullptr;
    Node* dialogs = nullptr;
    Node* card = nullptr;
    Node* dialogCard = nullptr;
    Text* label = nullptr;
    Node* row = nullptr;
    Scene() {
        root.anchorMin = root.anchorMax = root.pivot = {0, 0};
        root.sizeDelta = {W, H};
        screen = &Box(root, "screens", 0, 0, W, H);
        Fill(*screen, Color::FromHex(0xf4f2ed));
        for (int i = 0; i < 6; ++i) {
            Node& tile = Box(*screen, "tile" + std::to_string(i), 20 + (i % 3) * 170, 100 + (i / 3) * 170, 150, 150);
            Fill(tile, Color::FromHex(0x2458b8), ImageShape::RoundedRect);
            tile.Add<SoftShadow>();
            if (i == 0) card = &tile;
        }
        Node& title = Box(*screen, "title", 20, 20, 500, 60);
        label = &title.Add<Text>();
        label->text = "Korvel 123";
        label->font = "NotoSans-Bold";
        label->fontSize = 40;
        label->color = Color::FromHex(0x202020);
        row = &Box(*screen, "row", 20, 500, 500, 80);
        Fill(*row, Color::FromHex(0xc86432), ImageShape::RoundedRect);
        dialogs = &Box(root, "dialogs", 0, 0, W, H);
        dialogCard = &Box(*dialogs, "dialogCard", 100, 600, 340, 200);
        Fill(*dialogCard, Color::White().WithAlpha(0.9f), ImageShape::RoundedRect);
        dialogCard->Add<SoftShadow>();
    }
    void MoveDialog(int frame) { dialogCard->anchoredPosition = {100, -600.0f - 3 * frame}; }
};

std::vector<uint32_t> Pixels(Renderer& renderer) {
    std::vector<uint32_t> out;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.ReadPixels({0, 0, W, H}, out, w, h));
    return out;
}

// Pixels that differ, and where the first one is.
std::string Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return "sizes differ";
    size_t count = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0) first = i;
    if (count == 0) return "";
    return std::to_string(count) + " pixels, the first at " + std::to_string(first % W) + "," +
           std::to_string(first / W);
}

// Two renderers drawing the same frames of a scene: one keeps lower layers, the other draws
// every layer every frame (the pictures pass through the same first frames on both).
struct KeptAndWhole {
    std::unique_ptr<Renderer> keeping = Renderer::CreateHeadless(W, H);
    std::unique_ptr<Renderer> whole = Renderer::CreateHeadless(W, H);
    RendererTree keptTree{*keeping};
    RendererTree wholeTree{*whole};
    KeptAndWhole() {
        keptTree.background = wholeTree.background = Color::Black();
        keptTree.keepSeconds = 0; // keep whatever it costs, to see it happen
        wholeTree.keepSeconds = std::numeric_limits<double>::infinity();
    }
    // Draws a frame on both; what differs between them.
    std::string Frame(Node& root) {
        keptTree.DrawFrame(root);
        wholeTree.DrawFrame(root);
        return Differences(Pixels(*keeping), Pixels(*whole));
    }
};

TEST(KeptLayers, PutBackFramesLookDrawnWholeWhateverChangesUnderThem) {
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        bool putBack; // the kept screen still holds
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, true},
        {"a colour", [](Scene& s) { s.card->Get<Image>()->color = Color::FromHex(0x3aa35b); }, false},
        {"a move", [](Scene& s) { s.card->anchoredPosition.x += 7; }, false},
        {"a scale", [](Scene& s) { s.card->localScale = {1.1f, 1.1f}; }, false},
        {"a node hidden", [](Scene& s) { s.card->SetActive(false); }, false},
        {"a new node", [](Scene& s) { Fill(Box(*s.screen, "new", 300, 700, 80, 80), Color::Black()); }, false},
        {"a text", [](Scene& s) { s.label->text = "Korvel 124"; }, false},
        {"a text colour", [](Scene& s) { s.label->color = Color::FromHex(0x902020); }, false},
        {"a group fade", [](Scene& s) { s.row->Add<Group>().alpha = 0.5f; }, false},
        {"a grey-out", [](Scene& s) { s.row->Add<GreyOut>(); }, false},
        {"a shadow", [](Scene& s) { s.card->Get<SoftShadow>()->blur = 8; }, false},
        {"a corner", [](Scene& s) { s.card->Get<Image>()->cornerRadius = 4; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene scene;
        KeptAndWhole draw;
        int frame = 0;
        for (; frame < 4; ++frame) {
            scene.MoveDialog(frame);
            EXPECT_EQ(draw.Frame(scene.root), "") << "frame " << frame;
        }
        ASSERT_GT(draw.keptTree.FramesPutBack(), 0u) << "the still screen is put back under the moving card";
        const uint64_t before = draw.keptTree.FramesPutBack();
        c.apply(scene);
        scene.MoveDialog(frame);
        EXPECT_EQ(draw.Frame(scene.root), "") << "the frame of the change";
        EXPECT_EQ(draw.keptTree.FramesPutBack() > before, c.putBack);
        // The changed screen holds again from here and is kept anew.
        for (int more = 0; more < 3; ++more) {
            scene.MoveDialog(++frame);
            EXPECT_EQ(draw.Frame(scene.root), "") << "frame " << frame;
        }
        EXPECT_GT(draw.keptTree.FramesPutBack(), before);
        EXPECT_EQ(draw.wholeTree.FramesPutBack(), 0u);
    }
}

// A picture without a key (one that does work when drawn, as a still capturing the frame).
class CountedPicture final : public Component, public IDrawable {
public:
    int draws = 0;
    void Draw(const DrawContext&) override { ++draws; }
};

TEST(KeptLayers, APictureWithoutAKeyIsDrawnEveryFrameAndNothingUnderItIsKept) {
    Scene scene;
    auto& counted = Box(*scene.screen, "counted", 0, 0, 10, 10).Add<CountedPicture>();
    auto renderer = Renderer::CreateHeadless(W, H);
    RendererTree tree(*renderer);
    tree.keepSeconds = 0;
    for (int frame = 0; frame < 6; ++frame) {
        scene.MoveDialog(frame);
        tree.DrawFrame(scene.root);
    }
    EXPECT_EQ(counted.draws, 6);
    EXPECT_EQ(tree.FramesPutBack(), 0u);
}

} // namespace
} // namespace korvel
