// The effects a dialog is made of, checked at known pixels: the circle reveal, the
// blurred still and run-time textures, gradients and the soft shadow.

#include "platform/BlurredStill.h"
#include "platform/BoxBlur.h"
#include "platform/CircleReveal.h"
#include "platform/Gradient.h"
#include "platform/Group.h"
#include "platform/SoftShadow.h"
#include "render/EffectScene.h"
#include "support/PixelProbe.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace korvel {
namespace {

using EffectsTest = EffectScene;

// --- circle reveal -----------------------------------------------------------------

TEST_F(EffectsTest, CircleRevealShowsInsideOrOutsideTheCircle) {
    Node& backdrop = Box(root, "backgroundEffect", 0, 0, 1080, 1920);
    auto& reveal = backdrop.Add<CircleReveal>();
    reveal.color = Color::White();
    reveal.material->SetFloat(CircleReveal::WIDTH, 1.080f);
    reveal.material->SetFloat(CircleReveal::HEIGHT, 1.920f);
    // The half diagonal is 1101 px: at half the radius is 551 px around (540, 960).
    struct Case {
        const char* name;
        float offset, inOut;
        bool centre, nearEdgeInside, nearEdgeOutside, corner;
    };
    const Case cases[] = {
        {"reveal at half", 0.5f, 0, true, true, false, false},
        {"hide at half", 0.5f, 1, false, false, true, true},
        {"reveal done", 1, 0, true, true, true, true},
        {"reveal not begun", 0, 0, false, false, false, false},
        {"hide done", 1, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reveal.material->SetFloat(CircleReveal::OFFSET, c.offset);
        reveal.material->SetFloat(CircleReveal::IN_OUT, c.inOut);
        auto shot = Draw();
        auto lit = [&](int x, int y) { return CountLitPixels(shot, {float(x), float(y), 1, 1}) == 1; };
        EXPECT_EQ(lit(540, 960), c.centre);
        EXPECT_EQ(lit(540, 960 - 530), c.nearEdgeInside);  // 21 px inside the circle, straight up
        EXPECT_EQ(lit(540, 960 - 575), c.nearEdgeOutside); // 24 px outside it
        EXPECT_EQ(lit(2, 2), c.corner);
    }
}

TEST_F(EffectsTest, CircleRevealKeepsToItsRectAndItsAspect) {
    Node& backdrop = Box(root, "backgroundEffect", 100, 100, 400, 200);
    auto& reveal = backdrop.Add<CircleReveal>();
    reveal.material->SetFloat(CircleReveal::OFFSET, 1);
    // A square effect drawn on a 2:1 rect: the circle is stretched into an ellipse twice
    // as wide, which at offset 1 still covers the rect; nothing spills past the rect.
    reveal.material->SetFloat(CircleReveal::WIDTH, 0.2f);
    reveal.material->SetFloat(CircleReveal::HEIGHT, 0.2f);
    auto shot = Draw();
    EXPECT_EQ(CountLitPixels(shot, {100, 100, 400, 200}), 400 * 200 - 4 * 0);
    EXPECT_EQ(CountLitPixels(shot, {0, 0, 1080, 100}), 0);
    EXPECT_EQ(CountLitPixels(shot, {500, 100, 580, 200}), 0);
    // At a third the ellipse's half axes are 94 x 47: (300+85, 200) is in, (300, 200+60) out.
    reveal.material->SetFloat(CircleReveal::OFFSET, 1 / 3.0f);
    shot = Draw();
    EXPECT_EQ(CountLitPixels(shot, {385, 200, 1, 1}), 1);
    EXPECT_EQ(CountLitPixels(shot, {300, 260, 1, 1}), 0);
}

// --- blurred still and run-time textures -------------------------------------------

TEST_F(EffectsTest, BlurredStillIsCapturedFromTheFrameUnderItAndReleased) {
    Fill(Box(root, "screen", 0, 0, 540, 1920), Color::White()); // left half white, right black
    size_t cached = 0;
    Draw();
    cached = renderer->TextureCount();
    Node& dialog = Box(root, "Dialog", 0, 0, 1080, 1920);
    Node& backdrop = Box(dialog, "staticBluredScreen", 0, 0, 1080, 1920);
    auto& still = backdrop.Add<BlurredStill>();
    Fill(Box(dialog, "panel", 700, 800, 300, 300), Color::FromHex(0xff0000)); // over it: not in the still
    still.Capture();
    EXPECT_TRUE(still.IsCapturePending());
    auto shot = Draw();
    ASSERT_TRUE(still.HasStill());
    EXPECT_EQ(renderer->RuntimeTextureCount(), 1u);
    ExpectColor(shot.At(100, 960), 255, 255, 255, 6); // far from the edge: as it was
    ExpectColor(shot.At(1000, 100), 0, 0, 0, 6);
    Pixel edge = shot.At(540, 960); // the sharp edge is now a soft ramp
    EXPECT_GT(edge.r, 40);
    EXPECT_LT(edge.r, 215);
    ExpectColor(shot.At(850, 950), 255, 0, 0); // the panel drawn over the still

    // The still stays as taken while the screen under it changes.
    root.Child(0).Get<Image>()->color = Color::Black();
    ExpectColor(Draw().At(100, 960), 255, 255, 255, 6);

    still.Release();
    EXPECT_FALSE(still.HasStill());
    EXPECT_EQ(renderer->RuntimeTextureCount(), 0u);
    shot = Draw();
    EXPECT_EQ(renderer->TextureCount(), cached); // solids need no texture: nothing is left
    ExpectColor(shot.At(100, 960), 0, 0, 0);
}

// A dialog's still with its dim backdrop over it, drawn in one pass while the two fade in
// and at rest: the same pixels as each drawn on its own (a backdrop in a group of its own is
// drawn on its own), and the card over them still drawn.
TEST_F(EffectsTest, StillAndBackdropInOnePassLookAsDrawnOneAfterTheOther) {
    for (int i = 0; i < 6; ++i)
        Fill(Box(root, "stripe", i * 180.0f, 0, 180, 1920), Color::FromHex(0x1d2540 + 0x231107 * i));
    Node& dialog = Box(root, "Dialog", 0, 0, 1080, 1920);
    Node& backdrop = Box(dialog, "staticBluredScreen", 0, 0, 1080, 1920);
    auto& still = backdrop.Add<BlurredStill>();
    Image& shade = Fill(Box(dialog, "fader", 0, 0, 1080, 1920), Color::Black().WithAlpha(0.6f));
    Fill(Box(dialog, "panel", 140, 700, 800, 500), Color::FromHex(0xf4f2ed));
    still.Capture();
    Draw();
    ASSERT_TRUE(still.HasStill());
    Image& picture = *backdrop.Get<Image>();
    struct Case {
        float still, shade;
    };
    const Case cases[] = {{0.3f, 0.18f}, {0.77f, 0.46f}, {1, 0.6f}, {1, 0.97f}, {0.5f, 0.004f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.still);
        picture.color = Color::White().WithAlpha(c.still);
        shade.color = Color::Black().WithAlpha(c.shade);
        auto& apart = shade.GetNode().GetOrAdd<Group>();
        apart.SetEnabled(true);
        const uint64_t before = tree->StillsDrawnWithBackdrop();
        Screenshot oneAfterTheOther = Draw();
        EXPECT_EQ(tree->StillsDrawnWithBackdrop(), before);
        apart.SetEnabled(false);
        Screenshot inOnePass = Draw();
        EXPECT_EQ(tree->StillsDrawnWithBackdrop(), before + 1);
        int differing = 0;
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x) {
                Pixel a = oneAfterTheOther.At(x, y), b = inOnePass.At(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            }
        EXPECT_EQ(differing, 0);
        ExpectColor(inOnePass.At(540, 950), 0xf4, 0xf2, 0xed); // the card over them
    }
}

TEST_F(EffectsTest, AFaintStillIsReadInItsFrameAndShownFromTheNext) {
    Node& screen = Box(root, "screen", 0, 0, 540, 1920);
    Fill(screen, Color::White()); // left half white, right black
    Node& backdrop = Box(root, "staticBluredScreen", 0, 0, 1080, 1920);
    auto& still = backdrop.Add<BlurredStill>();
    still.Capture();
    backdrop.Get<Image>()->color = Color::White().WithAlpha(0.1f); // an opening's first frame
    Draw();
    EXPECT_FALSE(still.IsCapturePending()); // read: what changes under it now is not in it
    EXPECT_FALSE(still.HasStill());         // and nothing of it shows yet
    screen.Get<Image>()->color = Color::Black();
    backdrop.Get<Image>()->color = Color::White();
    auto shot = Draw();
    ASSERT_TRUE(still.HasStill());
    ExpectColor(shot.At(100, 960), 255, 255, 255, 6); // the frame it was read from
    Pixel edge = shot.At(540, 960);
    EXPECT_GT(edge.r, 40);
    EXPECT_LT(edge.r, 215);

    // Let go between the two frames, nothing is left to show.
    still.Capture();
    backdrop.Get<Image>()->color = Color::White().WithAlpha(0.1f);
    Draw();
    still.Release();
    Draw();
    EXPECT_FALSE(still.HasStill());
    EXPECT_EQ(renderer->RuntimeTextureCount(), 0u);
}

TEST_F(EffectsTest, AStillKeptFaintIsMadeAStepADrawAndLooksAsOneMadeAtOnce) {
    Node& screen = Box(root, "screen", 0, 0, 540, 1920);
    Fill(screen, Color::White()); // left half white, right black
    Node& backdrop = Box(root, "staticBluredScreen", 0, 0, 1080, 1920);
    auto& still = backdrop.Add<BlurredStill>();
    // Kept from showing (an opening's lead): read back; blurred, uploaded and a third
    // stretched; a third more; the rest, one step a draw; nothing of it shows meanwhile.
    still.Capture();
    backdrop.Get<Image>()->color = Color::White().WithAlpha(0);
    int draws = 0;
    for (; draws < 8 && still.IsMaking(); ++draws) {
        Screenshot shot = Draw();
        ExpectColor(shot.At(1000, 100), 0, 0, 0, 0); // the screen as it is
        ExpectColor(shot.At(100, 100), 255, 255, 255, 0);
    }
    EXPECT_EQ(draws, 4);
    EXPECT_TRUE(still.HasStill());
    screen.Get<Image>()->color = Color::Black(); // after the read-back: not in the still
    backdrop.Get<Image>()->color = Color::White();
    const Screenshot staged = Draw();
    still.Release();

    // Made at once, shown plainly, from the same screen.
    screen.Get<Image>()->color = Color::White();
    still.Capture();
    const Screenshot atOnce = Draw();
    ASSERT_TRUE(still.HasStill());
    for (int y = 0; y < 1920; y += 40)
        for (int x = 0; x < 1080; x += 20) {
            Pixel p = staged.At(x, y), q = atOnce.At(x, y);
            ASSERT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b) << x << "," << y;
        }
    still.Release();
    EXPECT_EQ(renderer->RuntimeTextureCount(), 0u);
}

// A picture that counts how often it is drawn.
struct CountedDrawing final : Component, IDrawable {
    int drawn = 0;
    void Draw(const DrawContext&) override { ++drawn; }
};

// Once the still has faded in over the whole canvas, what lies under it is made ready once
// (drawn under an empty clip) and from then on walked but not drawn; a still that is
// translucent, or does not cover the canvas, hides nothing, and what comes after it always shows.
TEST_F(EffectsTest, NothingUnderAnOpaqueStillIsDrawn) {
    Node& screen = Box(root, "screen", 0, 0, 1080, 1920);
    Fill(screen, Color::White());
    auto& under = Box(screen, "label", 100, 100, 200, 50).Add<CountedDrawing>();
    Node& dialog = Box(root, "Dialog", 0, 0, 1080, 1920);
    Node& backdrop = Box(dialog, "staticBluredScreen", 0, 0, 1080, 1920);
    auto& still = backdrop.Add<BlurredStill>();
    auto& over = Box(dialog, "panel", 100, 100, 300, 300).Add<CountedDrawing>();
    still.Capture();
    Draw(); // the capture reads what is under it: all of it drawn
    EXPECT_EQ(under.drawn, 1);
    struct Case {
        float alpha;
        float width;
        bool hidden;
    };
    const Case cases[] = {{1, 1080, true}, {0.99f, 1080, false}, {1, 1000, false}};
    for (const Case& c : cases) {
        backdrop.Get<Image>()->color = Color::White().WithAlpha(c.alpha);
        backdrop.sizeDelta = {c.width, 1920};
        if (c.hidden) {
            int before = under.drawn;
            auto ahead = Draw(); // the first frame under the cover makes what lies there, unseen
            EXPECT_EQ(under.drawn - before, 1);
            ExpectColor(ahead.At(100, 960), 255, 255, 255, 6);
        }
        int before = under.drawn, overBefore = over.drawn;
        auto shot = Draw();
        EXPECT_EQ(under.drawn - before, c.hidden ? 0 : 1) << "alpha " << c.alpha << " width " << c.width;
        EXPECT_EQ(over.drawn - overBefore, 1);
        if (c.hidden) ExpectColor(shot.At(100, 960), 255, 255, 255, 6); // the still shows as ever
    }
}

TEST_F(EffectsTest, AStillGoesWithItsNodeAndOutlivesNoRenderer) {
    Node& backdrop = Box(root, "staticBluredScreen", 0, 0, 1080, 1920);
    backdrop.Add<BlurredStill>().Capture();
    Draw();
    EXPECT_EQ(renderer->RuntimeTextureCount(), 1u);
    backdrop.Destroy();
    Node::FlushDestroyed();
    EXPECT_EQ(renderer->RuntimeTextureCount(), 0u);

    // A texture held past its renderer's end is empty, not dangling.
    Image image;
    uint32_t pixel = 0xFFFFFFFFu;
    image.SetTexture(renderer->CreateTexture(1, 1, &pixel));
    EXPECT_TRUE(image.texture.Valid());
    tree.reset();
    renderer.reset();
    EXPECT_FALSE(image.texture.Valid());
}

TEST_F(EffectsTest, AnImageShowsATextureMadeAtRunTime) {
    std::vector<uint32_t> pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}; // 2 x 2
    Node& node = Box(root, "picture", 100, 100, 400, 400);
    Image& image = Fill(node, Color::White());
    image.SetTexture(renderer->CreateTexture(2, 2, pixels.data()));
    auto shot = Draw();
    ExpectColor(shot.At(150, 150), 255, 0, 0);
    ExpectColor(shot.At(450, 150), 0, 255, 0);
    ExpectColor(shot.At(150, 450), 0, 0, 255);
    image.texture = renderer->CreateTexture(2, 2, pixels.data()); // the old one is freed
    EXPECT_EQ(renderer->RuntimeTextureCount(), 1u);
    EXPECT_FALSE(renderer->CreateTexture(0, 5, pixels.data()).Valid());
}

TEST(BoxBlurTest, ShrinkAveragesAndBlurKeepsFlatAreasAndSpreadsEdges) {
    // 8 x 2: left half white, right half black; halved to 4 x 1.
    std::vector<uint32_t> src(16);
    for (int i = 0; i < 16; ++i)
        src[i] = (i % 8) < 4 ? 0xFFFFFFFFu : 0xFF000000u;
    std::vector<uint32_t> small;
    int w = 0, h = 0;
    BoxBlur::Downsample(src.data(), 8, 2, 2, small, w, h);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(small, (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u}));
    // A grey pixel pair averages exactly.
    std::vector<uint32_t> pair = {0xFF204060u, 0xFF4060A0u};
    BoxBlur::Downsample(pair.data(), 2, 1, 2, small, w, h);
    EXPECT_EQ(small[0], 0xFF305080u);

    std::vector<uint32_t> line(64);
    for (int i = 0; i < 64; ++i)
        line[i] = i < 32 ? 0xFFFFFFFFu : 0xFF000000u;
    BoxBlur::Blur(line, 64, 1, 3, 3);
    EXPECT_EQ(line[0], 0xFFFFFFFFu); // flat areas stay, white stays white
    EXPECT_EQ(line[63], 0xFF000000u);
    auto red = [&](int i) { return (line[i] >> 16) & 0xFF; };
    EXPECT_NEAR(static_cast<int>(red(31) + red(32)), 255, 4); // symmetric about the edge
    for (int i = 25; i < 40; ++i)
        EXPECT_GE(red(i), red(i + 1)); // a monotone ramp
    EXPECT_GT(red(28), red(34));
}

// Shrinking by 2, 4, 8 or 16 halves the picture again and again, each output channel the
// rounded-down average of two rounded-down averages: the vector rows against that rule
// pixel by pixel, on noise whose rows do not split into whole groups of four.
TEST(BoxBlurTest, HalvingAveragesEveryBlockAsTheRuleSays) {
    auto average = [](uint32_t a, uint32_t b) {
        uint32_t out = 0;
        for (int c = 0; c < 32; c += 8)
            out |= ((((a >> c) & 0xFF) + ((b >> c) & 0xFF)) / 2) << c;
        return out;
    };
    // Small, and a screen (shrunk in two bands at once).
    for (auto [w, h] : {std::pair{16 * 19 + 5, 16 * 5 + 3}, std::pair{1080, 1920}}) {
        std::vector<uint32_t> src(static_cast<size_t>(w) * h);
        std::mt19937 random(17);
        for (uint32_t& p : src)
            p = random();
        std::vector<uint32_t> expected = src;
        int ew = w, eh = h;
        for (int factor = 2; factor <= 16; factor *= 2) {
            std::vector<uint32_t> half(static_cast<size_t>(ew / 2) * (eh / 2));
            for (int y = 0; y < eh / 2; ++y)
                for (int x = 0; x < ew / 2; ++x) {
                    const uint32_t* p = expected.data() + static_cast<size_t>(2 * y) * ew + 2 * x;
                    half[static_cast<size_t>(y) * (ew / 2) + x] =
                        average(average(p[0], p[1]), average(p[ew], p[ew + 1]));
                }
            expected.swap(half);
            ew /= 2;
            eh /= 2;
            std::vector<uint32_t> small;
            int sw = 0, sh = 0;
            BoxBlur::Downsample(src.data(), w, h, factor, small, sw, sh);
            ASSERT_EQ(sw, ew);
            ASSERT_EQ(sh, eh);
            EXPECT_EQ(small, expected) << w << "x" << h << " factor " << factor;
        }
    }
}

// The blur against the plain rule on noise: each pass a horizontal then a vertical window
// of 2r + 1 pixels (edges repeated), each channel's sum times 2^16 / window rounded up,
// shifted down; rows of a width that does not split into whole groups of four.
TEST(BoxBlurTest, BlurFollowsTheWindowRule) {
    const int w = 37, h = 23;
    std::mt19937 random(29);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t& p : pixels)
        p = random();
    for (int radius : {1, 2, 5}) {
        std::vector<uint32_t> expected = pixels, blurred = pixels;
        const uint32_t window = 2 * radius + 1, scale = (65536 + window - 1) / window;
        auto pass = [&](bool vertical) {
            std::vector<uint32_t> out(expected.size());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t result = 0;
                    for (int c = 0; c < 32; c += 8) {
                        uint32_t sum = 0;
                        for (int d = -radius; d <= radius; ++d) {
                            int sx = vertical ? x : std::clamp(x + d, 0, w - 1);
                            int sy = vertical ? std::clamp(y + d, 0, h - 1) : y;
                            sum += (expected[static_cast<size_t>(sy) * w + sx] >> c) & 0xFF;
                        }
                        result |= ((sum * scale) >> 16) << c;
                    }
                    out[static_cast<size_t>(y) * w + x] = result;
                }
            expected.swap(out);
        };
        for (int i = 0; i < 3; ++i) {
            pass(false);
            pass(true);
        }
        BoxBlur::Blur(blurred, w, h, radius, 3);
        EXPECT_EQ(blurred, expected) << "radius " << radius;
    }
}

// --- gradient and shadow ------------------------------------------------------------

TEST_F(EffectsTest, GradientsRunBetweenTheirColours) {
    Node& node = Box(root, "gradient", 0, 0, 1080, 1920);
    auto& g = node.Add<Gradient>();
    g.from = Color::FromHex(0xff0000);
    g.to = Color::FromHex(0x0000ff);
    auto shot = Draw();
    ExpectColor(shot.At(500, 0), 255, 0, 0);
    ExpectColor(shot.At(500, 1919), 0, 0, 255);
    ExpectColor(shot.At(500, 960), 128, 0, 127);
    g.direction = GradientDirection::Horizontal;
    shot = Draw();
    ExpectColor(shot.At(0, 500), 255, 0, 0);
    ExpectColor(shot.At(1079, 500), 0, 0, 255);
    g.direction = GradientDirection::Corners;
    g.topLeft = Color::FromHex(0xff0000);
    g.topRight = Color::FromHex(0x00ff00);
    g.bottomLeft = Color::FromHex(0x0000ff);
    g.bottomRight = Color::White();
    shot = Draw();
    ExpectColor(shot.At(1079, 0), 0, 255, 0);
    ExpectColor(shot.At(0, 1919), 0, 0, 255);
    ExpectColor(shot.At(540, 960), 128, 128, 128, 4);
}

TEST_F(EffectsTest, SoftShadowFallsBelowTheCardAndFadesOut) {
    tree->background = Color::White();
    Node& card = Box(root, "card", 240, 600, 600, 600);
    card.Add<SoftShadow>(); // offset 0/8, blur 24, 20 % black
    auto& face = Fill(card, Color::White());
    face.shape = ImageShape::RoundedRect;
    face.cornerRadius = 48;
    auto shot = Draw();
    ExpectColor(shot.At(540, 900), 255, 255, 255); // the card's face covers its own shadow
    Pixel below = shot.At(540, 1203), above = shot.At(540, 597);
    EXPECT_LT(below.r, 245);                 // just under the bottom edge, where the shadow is thickest
    EXPECT_LT(below.r, above.r);             // moved down: darker under than over the card
    EXPECT_GT(below.r, 255 - 0.2 * 255 - 2); // never darker than 20 % black
    ExpectColor(shot.At(540, 1260), 255, 255, 255, 1); // gone a blur below
    ExpectColor(shot.At(160, 900), 255, 255, 255, 1);
    EXPECT_NEAR(SoftShadow::Falloff(0, 24), 0.5f, 1e-4f);
    EXPECT_LT(SoftShadow::Falloff(24, 24), 0.03f);

    // Scaling the card in (a dialog opening) rasterises nothing new.
    uint64_t made = renderer->TexturesMade();
    for (float s : {0.8f, 0.85f, 0.9f, 0.95f, 1.0f}) {
        card.localScale = {s, s};
        face.SetEnabled(false); // the shape would be made per size; the shadow must not be
        Draw();
    }
    EXPECT_EQ(renderer->TexturesMade(), made);
}

} // namespace
} // namespace korvel
