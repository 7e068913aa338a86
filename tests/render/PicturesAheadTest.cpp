// Pictures made ahead: nodes not shown yet get their strings and shapes made, one listed
// node a frame, without a pixel of them on the frame; once shown they are only copied.

#include "platform/PicturesAhead.h"
#include "platform/Group.h"
#include "platform/RendererNative.h"
#include "platform/Text.h"
#include "render/EffectScene.h"
#include "support/PixelProbe.h"

namespace korvel {
namespace {

class PicturesAheadTest : public EffectScene {
protected:
    uint64_t Made() { return renderer->Text().Strings().MadeCount() + renderer->Shapes().MadeCount(); }
    Node& Label(Node& parent, const std::string& text, float y) {
        Node& node = Box(parent, text, 100, y, 800, 120);
        auto& card = Fill(node, Color::FromHex(0x5f7fff));
        card.shape = ImageShape::RoundedRect;
        card.cornerRadius = 24;
        Node& caption = Box(node, "caption", 0, 0, 800, 120);
        auto& label = caption.Add<Text>();
        label.text = text;
        label.fontSize = 64;
        label.color = Color::White();
        return node;
    }
};

TEST_F(PicturesAheadTest, MakesOneListedNodeAFrameAndDrawsNoPixel) {
    Node& content = Box(root, "content", 0, 0, 1080, 1920);
    Group& fade = content.Add<Group>();
    fade.alpha = 0; // not shown yet
    Node& first = Label(content, "Best time", 200);
    Node& second = Label(content, "Fewest moves", 400);
    auto& ahead = root.Add<PicturesAhead>();
    ahead.nodes = {first, second};

    uint64_t before = Made();
    Draw();
    uint64_t afterFirst = Made();
    Screenshot shot = Draw();
    uint64_t afterSecond = Made();
    EXPECT_GT(afterFirst, before);      // the first node on the first frame
    EXPECT_GT(afterSecond, afterFirst); // the second on the second
    EXPECT_TRUE(ahead.Done());
    EXPECT_EQ(CountLitPixels(shot, {0, 0, 1080, 1920}), 0); // nothing shows while it is made

    fade.alpha = 1;
    Screenshot shown = Draw();
    EXPECT_EQ(Made(), afterSecond); // showing them makes nothing new
    EXPECT_GT(CountLitPixels(shown, {100, 200, 800, 120}), 1000);
    EXPECT_GT(CountLitPixels(shown, {100, 400, 800, 120}), 1000);
}

TEST_F(PicturesAheadTest, AShareOfTheFrameMakesMoreThanOneNodeADraw) {
    struct Case {
        std::chrono::microseconds share;
        bool allInOneDraw;
    };
    const Case cases[] = {{std::chrono::microseconds(0), false}, {std::chrono::seconds(60), true}};
    for (const Case& c : cases) {
        Node& content = Box(root, "content", 0, 0, 1080, 1920);
        content.Add<Group>().alpha = 0;
        const std::string tag = std::to_string(c.share.count());
        Node& first = Label(content, "Share " + tag, 200);
        Node& second = Label(content, "Then " + tag, 400);
        Node& holder = Box(root, "holder", 0, 0, 10, 10);
        auto& ahead = holder.Add<PicturesAhead>();
        ahead.frameShare = c.share;
        ahead.nodes = {first, second};
        Screenshot shot = Draw();
        EXPECT_EQ(ahead.Done(), c.allInOneDraw) << "share " << tag;
        EXPECT_EQ(CountLitPixels(shot, {0, 0, 1080, 1920}), 0);
        content.Destroy();
        holder.Destroy();
        Node::FlushDestroyed();
    }
}

TEST_F(PicturesAheadTest, ANodeHiddenByItsOwnGroupIsMadeAndStaysHidden) {
    Node& card = Label(root, "Held back", 200);
    Group& hold = card.Add<Group>();
    hold.alpha = 0;
    auto& ahead = root.Add<PicturesAhead>();
    ahead.nodes = {card};
    uint64_t before = Made();
    Screenshot shot = Draw();
    EXPECT_GT(Made(), before);
    EXPECT_EQ(hold.alpha, 0.0f);
    EXPECT_EQ(CountLitPixels(shot, {0, 0, 1080, 1920}), 0);
    // Shown, its string is only copied (its card's colour, seen on two frames in a row, is
    // baked as any shown shape's is).
    uint64_t strings = renderer->Text().Strings().MadeCount();
    hold.alpha = 1;
    Screenshot shown = Draw();
    EXPECT_EQ(renderer->Text().Strings().MadeCount(), strings);
    EXPECT_GT(CountLitPixels(shown, {100, 200, 800, 120}), 1000);
}

TEST_F(PicturesAheadTest, PassesOverNodesGoneBeforeTheirTurn) {
    Node& content = Box(root, "content", 0, 0, 1080, 1920);
    content.Add<Group>().alpha = 0;
    Node& gone = Label(content, "Gone", 200);
    Node& kept = Label(content, "Kept", 400);
    auto& ahead = root.Add<PicturesAhead>();
    ahead.nodes = {gone, kept};
    gone.Destroy();
    Node::FlushDestroyed();
    uint64_t before = Made();
    Draw();
    EXPECT_TRUE(ahead.Done());
    EXPECT_GT(Made(), before);
}

} // namespace
} // namespace korvel
