// A sprite whose turn stays is turned once and then copied: it must land where the software
// renderer's own turned copy lands, and the resampling must keep its edges' colour.

#include "platform/TurnedSprite.h"
#include "platform/RendererNative.h"
#include "render/EffectScene.h"

#include <cmath>
#include <vector>

namespace korvel {
namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF, CLEAR = 0;

TEST(TurnedSpriteTurn, MovesPixelsAroundTheCentreClockwise) {
    // A 4 x 2 picture with one marked corner pixel, turned a quarter turn clockwise.
    std::vector<uint32_t> flat(8, WHITE);
    flat[0] = 0xFFFF0000; // top left
    std::vector<uint32_t> turned(8, 0x12345678);
    TurnedSprite::Turn(flat.data(), 4, 2, 90, turned.data(), 2, 4);
    EXPECT_EQ(turned[1], 0xFFFF0000u); // the top left goes to the top right
    for (size_t i : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(turned[i], WHITE) << i;

    // No turn keeps every pixel as it is.
    std::vector<uint32_t> same(8);
    TurnedSprite::Turn(flat.data(), 4, 2, 0, same.data(), 4, 2);
    EXPECT_EQ(same, flat);
}

TEST(TurnedSpriteTurn, EdgesKeepTheirColourAndOnlyLoseCover) {
    // White on transparent black: a straight-alpha blend would darken the edge pixels.
    std::vector<uint32_t> flat(16 * 16, CLEAR);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            flat[y * 16 + x] = WHITE;
    std::vector<uint32_t> turned(20 * 20);
    TurnedSprite::Turn(flat.data(), 16, 16, 30, turned.data(), 20, 20);
    int partial = 0;
    for (uint32_t p : turned) {
        uint32_t alpha = p >> 24;
        if (alpha == 0) continue;
        EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
        if (alpha < 255) ++partial;
    }
    EXPECT_GT(partial, 0); // the turned edge is smoothed
}

class TurnedSpriteDraw : public EffectScene {};

// The lit pixels' amount and centre of a shot.
struct Cover {
    double amount = 0, x = 0, y = 0;
};
Cover CoverOf(const Screenshot& shot) {
    Cover c;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            double lit = shot.At(x, y).g / 255.0;
            c.amount += lit;
            c.x += lit * x;
            c.y += lit * y;
        }
    if (c.amount > 0) c.x /= c.amount, c.y /= c.amount;
    return c;
}

TEST_F(TurnedSpriteDraw, LandsWhereTheTurnedCopyLands) {
    const DrawRect box{400, 600, 88, 110};
    const DrawColor green{0.25f, 1, 0.25f, 1};
    // Pivots about the centre (as the tree turns a node) and off it.
    for (DrawTurn turn :
         {DrawTurn{6, 444, 655}, DrawTurn{-6, 444, 655}, DrawTurn{25, 444, 710}, DrawTurn{-40, 400, 600}}) {
        SCOPED_TRACE(turn.degrees);
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSvg("art/flag.svg", box, green, turn);
        Cover turnedEachFrame = CoverOf(renderer->Capture());
        renderer->EndFrame();
        renderer->BeginFrame({0, 0, 0, 1});
        ASSERT_TRUE(TurnedSprite::Draw(*renderer, "art/flag.svg", box, green, turn, true));
        Cover turnedOnce = CoverOf(renderer->Capture());
        renderer->EndFrame();
        ASSERT_GT(turnedEachFrame.amount, 1000);
        EXPECT_NEAR(turnedOnce.amount, turnedEachFrame.amount, turnedEachFrame.amount * 0.02);
        EXPECT_NEAR(turnedOnce.x, turnedEachFrame.x, 0.75);
        EXPECT_NEAR(turnedOnce.y, turnedEachFrame.y, 0.75);
    }
}

TEST_F(TurnedSpriteDraw, AnImageWithAFixedTurnTurnsItsSpriteOnce) {
    Node& flag = Box(root, "flag", 400, 600, 88, 110);
    flag.localRotation = 6;
    Image& image = Fill(flag, Color::FromHex(0x40ff40));
    image.shape = ImageShape::Sprite;
    image.sprite = "art/flag.svg";
    Cover each = CoverOf(Draw());
    image.fixedTurn = true;
    Cover once = CoverOf(Draw());
    uint64_t made = renderer->Svgs().Textures().MadeCount();
    Cover again = CoverOf(Draw());
    EXPECT_EQ(renderer->Svgs().Textures().MadeCount(), made); // the next frame only copies it
    EXPECT_EQ(again.amount, once.amount);
    EXPECT_NEAR(once.amount, each.amount, each.amount * 0.02);
    EXPECT_NEAR(once.x, each.x, 0.75);
    EXPECT_NEAR(once.y, each.y, 0.75);
}

} // namespace
} // namespace korvel
