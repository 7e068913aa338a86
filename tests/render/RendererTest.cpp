// Headless drawing checked pixel by pixel at known spots.

#include "platform/Renderer.h"
#include "platform/LogStream.h"
#include "platform/RendererNative.h"
#include "platform/RendererShapes.h"
#include "support/TempFolder.h"
#include "support/TextStyles.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace korvel {
namespace {

// Canvas-sized output, so canvas and output pixels coincide.
class RendererTest : public ::testing::Test {
protected:
    // Opens the first frame here, so a test body can draw at once. A failed assertion in SetUp
    // also keeps gtest from running the body, so no test touches a null renderer.
    void SetUp() override {
        renderer = Renderer::CreateHeadless(1080, 1920);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame({0, 0, 0, 1});
    }
    // Captures the whole frame again on each call, which is fine for a few spots. Tests that
    // sample in loops take one Capture and read from it instead.
    Pixel At(int x, int y) { return renderer->Capture().At(x, y); }
    std::unique_ptr<Renderer> renderer;
};

// The tolerance is per channel and absorbs rounding between float colours and bytes: 0.5 is 127.5,
// so 127 and 128 both pass for an expected 128.
void ExpectColor(Pixel p, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

// The rect covers x 100 to 400 and y 200 to 350. Samples sit a pixel or two either side of those
// edges, so a rect shifted or grown by a few pixels fails.
TEST_F(RendererTest, SolidRectFillsItsRectAndNothingElse) {
    renderer->DrawShape({}, {100, 200, 300, 150}, {1, 0.5f, 0, 1});
    ExpectColor(At(101, 201), 255, 128, 0);
    ExpectColor(At(398, 348), 255, 128, 0);
    ExpectColor(At(99, 201), 0, 0, 0);
    ExpectColor(At(401, 201), 0, 0, 0);
    ExpectColor(At(250, 351), 0, 0, 0);
}

// Blending over black leaves colour times alpha: 0.8 * 0.5 * 255 = 102, 0.4 gives 51 and 1 gives
// 127.5, expected as 128.
TEST_F(RendererTest, HalfAlphaHalvesTheColorOverBlack) {
    renderer->DrawShape({}, {0, 0, 100, 100}, DrawColor{0.8f, 0.4f, 1, 1}.WithAlpha(0.5f));
    ExpectColor(At(50, 50), 102, 51, 128);
}

TEST_F(RendererTest, ClipKeepsDrawingInsideTheViewport) {
    // The clip is x, y, width, height, so it leaves 100 to 300 open on both axes; 50 and 350 fall
    // outside on either side.
    renderer->PushClip({100, 100, 200, 200});
    renderer->DrawShape({}, {0, 0, 1080, 1920}, {1, 1, 1, 1});
    renderer->PopClip();
    ExpectColor(At(150, 150), 255, 255, 255);
    ExpectColor(At(50, 150), 0, 0, 0);
    ExpectColor(At(350, 150), 0, 0, 0);
    ExpectColor(At(150, 350), 0, 0, 0);
    // After the pop the whole canvas is drawable again.
    renderer->DrawShape({}, {500, 500, 10, 10}, {0, 1, 0, 1});
    ExpectColor(At(505, 505), 0, 255, 0);
}

// The outer clip spans 100 to 300 and the inner one 250 to 450, so white may land on 250 to 300
// alone. Spot 150 is in the outer clip only and 350 in the inner only; both must stay black.
TEST_F(RendererTest, NestedClipsIntersectAndDisjointOnesDrawNothing) {
    renderer->PushClip({100, 100, 200, 200});
    renderer->PushClip({250, 250, 200, 200});
    renderer->DrawShape({}, {0, 0, 1080, 1920}, {1, 1, 1, 1});
    renderer->PopClip();
    // This clip shares no pixel with the outer one. The empty intersection has to block drawing,
    // not count as having no clip: the red fill would otherwise show at (620, 620). Each push is
    // matched by a pop, so the outer clip is back in force before this one goes on.
    renderer->PushClip({600, 600, 50, 50}); // outside the outer viewport
    renderer->DrawShape({}, {0, 0, 1080, 1920}, {1, 0, 0, 1});
    renderer->PopClip();
    renderer->PopClip();
    ExpectColor(At(275, 275), 255, 255, 255);
    ExpectColor(At(150, 150), 0, 0, 0);
    ExpectColor(At(350, 350), 0, 0, 0);
    ExpectColor(At(620, 620), 0, 0, 0);
}

TEST_F(RendererTest, RingAtAQuarterCoversOnlyTheTopRightQuarter) {
    // Corner radius 0, band thickness 60, a quarter filled. The fill starts at the top and runs
    // clockwise, which is why the top right quarter is the lit one.
    ShapeStyle ring{ShapeKind::Ring, 0, 60, 0.25f};
    renderer->DrawShape(ring, {200, 200, 400, 400}, {1, 1, 1, 1});
    // Centre (400, 400), outer radius 200, inner 140: sample the middle of the band.
    struct Spot {
        int x, y;
        bool lit;
    } spots[] = {
        {400 + 120, 400 - 120, true},  // top right
        {400 + 10, 400 - 170, true},   // just right of the top
        {400 + 170, 400 - 10, true},   // just above the right
        {400 + 120, 400 + 120, false}, // bottom right
        {400 - 120, 400 + 120, false}, // bottom left
        {400 - 120, 400 - 120, false}, // top left
        {400 - 10, 400 - 170, false},  // just left of the top
        {400 + 170, 400 + 10, false},  // just below the right
        {400, 400, false},             // the hole
    };
    // One capture serves the nine spots. The diagonal ones are 120 px off on both axes, about 170
    // px from the centre, which is the middle of the 140 to 200 band.
    auto shot = renderer->Capture();
    for (const auto& spot : spots) {
        SCOPED_TRACE(std::to_string(spot.x) + "," + std::to_string(spot.y));
        // Two checks per spot leave no room for a half-lit pixel. A value of 100 fails the first
        // check where the spot should be lit and the second where it should be dark.
        EXPECT_EQ(shot.At(spot.x, spot.y).r > 200, spot.lit);
        EXPECT_EQ(shot.At(spot.x, spot.y).r < 50, !spot.lit);
    }
}

TEST_F(RendererTest, RoundedRectAndCircleAreAntialiasedAndRounded) {
    // The corner arc is centred at (140, 140) with radius 40. Pixel (101, 101) lies about 54 px
    // from that centre, so it is fully outside and exactly 0.
    renderer->DrawShape({ShapeKind::RoundedRect, 40}, {100, 100, 200, 200}, {1, 1, 1, 1});
    renderer->DrawShape({ShapeKind::Circle}, {500, 100, 200, 200}, {1, 1, 1, 1});
    auto shot = renderer->Capture();
    EXPECT_EQ(shot.At(101, 101).r, 0);   // the corner is cut
    EXPECT_EQ(shot.At(200, 101).r, 255); // the edge is not
    EXPECT_EQ(shot.At(600, 200).r, 255); // circle centre
    EXPECT_EQ(shot.At(505, 105).r, 0);   // circle corner
    // Somewhere along the circle's rim there are partly covered pixels.
    bool partial = false;
    // Row 140 is 60 px above the circle's centre, so with radius 100 the rim crosses it 80 px left
    // of centre, near x = 520. The scan stops at the first pixel that is neither black nor full
    // white.
    for (int x = 500; x < 600 && !partial; ++x)
        partial = shot.At(x, 200 - 60).r > 0 && shot.At(x, 140).r < 255;
    EXPECT_TRUE(partial);
}

TEST(RendererShapesTest, RingFillHasNoGapsOrSpillAtTheQuarterMarks) {
    // Coverage of the band's centre line, every few degrees, for several fills.
    for (float fill : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        ShapeStyle ring{ShapeKind::Ring, 0, 20, fill};
        // Angles run 3, 9, 15 and so on to 357, so none falls on 0, 90, 180 or 270, where the
        // fill's edge would make the answer ambiguous. The nearest samples to the quarter mark are
        // 87 and 93.
        for (int deg = 3; deg < 360; deg += 6) {
            float rad = deg * 3.14159265f / 180;
            // In a 200 px box with thickness 20 the band spans radius 80 to 100, so 90 is its
            // middle. Sine for x and minus cosine for y measure the angle clockwise from the top
            // with y pointing down.
            float x = 100 + 90 * std::sin(rad), y = 100 - 90 * std::cos(rad);
            // With fill 0.25 the limit is 90, so 87 is inside and 93 is not. Fill 0 leaves the
            // ring empty, and fill 1 covers the sample at 357 too.
            bool inside = deg < fill * 360;
            EXPECT_EQ(RendererShapes::Coverage(ring, 200, 200, x, y) > 0.5f, inside) << fill << " at " << deg;
        }
    }
}

TEST(RendererShapesTest, PieAndCounterClockwiseFill) {
    // A circle with a fill below 1 becomes a pie. Both sample points are 20 px from the centre at
    // (50, 50), one on each side, so reversing the direction must swap their results exactly.
    ShapeStyle pie{ShapeKind::Circle, 0, 0, 0.5f};
    EXPECT_GT(RendererShapes::Coverage(pie, 100, 100, 70, 50), 0.99f); // right half
    EXPECT_EQ(RendererShapes::Coverage(pie, 100, 100, 30, 50), 0.0f);
    pie.clockwise = false;
    EXPECT_EQ(RendererShapes::Coverage(pie, 100, 100, 70, 50), 0.0f);
    EXPECT_GT(RendererShapes::Coverage(pie, 100, 100, 30, 50), 0.99f); // left half
    // The key has to tell the two directions apart. If it did not, a cache looking textures up by
    // key would hand the clockwise half to the counter-clockwise shape.
    EXPECT_NE(RendererShapes::Key(pie, 100, 100),
              RendererShapes::Key({ShapeKind::Circle, 0, 0, 0.5f}, 100, 100));
}

// A rounded rect's solid middle is filled without working each pixel out: every texel is
// still the coverage rule's, for radii from none to more than half the side.
TEST(RendererShapesTest, RoundedRectTexelsFollowTheCoverageRule) {
    struct Case {
        int w, h;
        float radius;
    };
    // Radius 16.5 is exactly half of the 33 px height, and 30 is more than half of a 40 px side.
    // At 7 px wide, radius 3.3 leaves just 0.4 px between the corners, less than one texel.
    const Case cases[] = {{120, 80, 24},  {61, 33, 16.5f}, {40, 40, 30},
                          {50, 20, 0.5f}, {30, 30, 0},     {7, 90, 3.3f}};
    for (const Case& c : cases) {
        ShapeStyle shape{ShapeKind::RoundedRect, c.radius};
        // The surface belongs to the caller, so it is freed below once its texels are compared.
        SDL_Surface* s = RendererShapes::Rasterise(shape, c.w, c.h, 0x336699);
        ASSERT_NE(s, nullptr);
        // Mismatches are counted and checked once per case, so a broken fill gives one message
        // with the size and radius, not thousands.
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // The pitch is in bytes and may include padding, so it is divided by four to step
                // through rows of 32-bit texels.
                uint32_t texel = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
                // Coverage is asked for at the texel's centre, hence the half added on each axis.
                float coverage = RendererShapes::Coverage(shape, c.w, c.h, x + 0.5f, y + 0.5f);
                uint32_t alpha = static_cast<uint32_t>(std::lround(coverage * 255));
                // The colour is straight, not multiplied by alpha: a texel with no coverage must
                // still hold 0x336699 under alpha 0.
                wrong += texel != ((alpha << 24) | 0x336699u);
            }
        SDL_FreeSurface(s);
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " radius " << c.radius;
    }
}

TEST_F(RendererTest, ScaledOutputMapsTheCanvas) {
    auto small = Renderer::CreateHeadless(540, 1200); // wider aspect: letterboxed top and bottom
    ASSERT_NE(small, nullptr);
    // The smaller ratio wins: 540 / 1080 is 0.5 and 1200 / 1920 is 0.625. The canvas becomes 540 x
    // 960 and the 240 spare rows split into 120 above and 120 below.
    EXPECT_FLOAT_EQ(small->CanvasScale(), 0.5f);
    // The first colour fills the canvas and the second the borders. Blue against black lets the
    // samples below tell the two apart.
    small->BeginFrame({0, 0, 1, 1}, {0, 0, 0, 1});
    small->DrawShape({}, {0, 0, 100, 100}, {1, 0, 0, 1});
    auto shot = small->Capture();
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 1200);
    ExpectColor(shot.At(10, 5), 0, 0, 0);     // border above the canvas
    ExpectColor(shot.At(10, 115), 0, 0, 0);   // the canvas (960 px high) starts 120 px down
    ExpectColor(shot.At(10, 130), 255, 0, 0); // the 100 x 100 rect is 50 x 50 pixels
    ExpectColor(shot.At(60, 130), 0, 0, 255);
    // The rect spans rows 120 to 170, so row 175 is canvas colour again, just as column 60 lies
    // past its 50 px width.
    ExpectColor(shot.At(10, 175), 0, 0, 255);
}

// Glyphs stretched on a scaled output (a label's punch scale) are filtered smoothly: with
// nearest-neighbour sampling every source pixel would become a run of equal pixels.
TEST_F(RendererTest, StretchedTextOnAScaledOutputIsSmoothNotStairStepped) {
    auto small = Renderer::CreateHeadless(540, 960);
    ASSERT_NE(small, nullptr);
    small->BeginFrame({0, 0, 0, 1});
    // The last argument is the stretch. The 400 unit high box is 200 pixels on this output, so the
    // loop below reads rows 0 to 199.
    small->DrawText("OOO", Style("common", 40), {0, 0, 1080, 400}, {1, 1, 1, 1}, 3.5f);
    auto shot = small->Capture();
    int partial = 0, repeated = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x + 1 < 540; ++x) {
            int v = shot.At(x, y).r;
            // Full black and full white are skipped because neighbours inside a glyph or in the
            // background are rightly equal. What is left are the soft edges.
            if (v == 0 || v == 255) continue;
            ++partial;
            repeated += shot.At(x + 1, y).r == v;
        }
    // Makes sure there are enough edge pixels to judge by; a ratio over a handful would mean
    // little.
    ASSERT_GT(partial, 200) << "the text is drawn";
    // Some equal neighbours are normal along flat parts of a curve, so up to a third is allowed.
    EXPECT_LT(repeated, partial / 3) << repeated << " of " << partial
                                     << " edge pixels repeat their neighbour";
}

TEST_F(RendererTest, RotatedSolidTurnsAboutItsPivot) {
    // A thin horizontal bar turned by 90 degrees about its centre becomes vertical.
    renderer->DrawShape({}, {300, 490, 200, 20}, {1, 1, 1, 1}, {90, 400, 500});
    ExpectColor(At(400, 420), 255, 255, 255);
    ExpectColor(At(320, 500), 0, 0, 0);
}

// Collects log messages for as long as it lives. Make it before the drawing whose messages matter,
// because it sees nothing logged earlier.
struct CapturedLog {
    CapturedLog() {
        // The callback keeps a pointer to this object, so a copy or a moved instance would not be
        // the one that receives the lines. Subscribing in the constructor body means the vector
        // already exists when the first message comes.
        token = LogStream::Subscribe([this](const LogMessage& m) { lines.push_back(m.text); });
    }
    // Unsubscribing ends the callback's hold on this object before its lines are destroyed.
    ~CapturedLog() { LogStream::Unsubscribe(token); }
    bool Contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    int token;
    std::vector<std::string> lines;
};

TEST_F(RendererTest, MissingSvgIsLoggedOnceAndDrawsNothing) {
    CapturedLog log;
    // Drawn three times, so a failure that was not remembered would be reported three times.
    for (int i = 0; i < 3; ++i)
        renderer->DrawSvg("no_such_picture", {100, 100, 200, 200}, {1, 1, 1, 1});
    int reports = 0;
    for (const auto& line : log.lines)
        reports += line.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(reports, 1);
    auto shot = renderer->Capture();
    for (int y = 100; y < 300; y += 10)
        for (int x = 100; x < 300; x += 10)
            ASSERT_EQ(shot.At(x, y).r + shot.At(x, y).g + shot.At(x, y).b, 0);
}

TEST_F(RendererTest, BrokenSvgIsLoggedAndDrawsNothing) {
    TempFolder temp;
    std::string path = temp.File("broken_picture.svg");
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("<svg this is not", file);
    // Closing flushes the text to disk; the renderer opens the file by path and has to see the
    // full contents.
    std::fclose(file);
    CapturedLog log;
    // A path to a file is accepted here as well as the bare picture names used in other tests.
    renderer->DrawSvg(path, {100, 100, 200, 200}, {1, 1, 1, 1});
    EXPECT_TRUE(log.Contains("broken_picture"));
    EXPECT_EQ(renderer->Capture().At(200, 200).r, 0);
    std::remove(path.c_str());
}

TEST_F(RendererTest, SvgSpriteIsDrawnAtItsSizeAndKeepsItsAspect) {
    TempFolder temp;
    std::string path = temp.File("wide_picture.svg");
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 100' width='200' height='100'>"
               "<rect x='0' y='0' width='200' height='100' fill='#00ff00'/></svg>",
               file);
    std::fclose(file);
    // A 200 x 100 picture in a 400 x 400 box grows to 400 x 200 and is centred, so it covers y 200
    // to 400. Row 120 is inside the box but above the picture, and row 210 is just within it.
    renderer->DrawSvg(path, {100, 100, 400, 400}, {1, 1, 1, 1});
    auto shot = renderer->Capture();
    ExpectColor(shot.At(300, 300), 0, 255, 0); // centre
    ExpectColor(shot.At(300, 120), 0, 0, 0);   // above the 400 x 200 picture
    ExpectColor(shot.At(300, 210), 0, 255, 0);
    // The one draw may leave just one texture in the cache.
    EXPECT_EQ(renderer->Svgs().Textures().Count(), 1u);
    std::remove(path.c_str());
}

TEST_F(RendererTest, EveryArtPictureRasterises) {
    const char* names[] = {"app_icon", "back",       "settings", "theme", "home", "daily",
                           "awards",   "statistics", "play",     "pause", "medal"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Starting a new frame clears the previous picture, whose pixels would otherwise be
        // counted as this one's.
        renderer->BeginFrame({0, 0, 0, 1});
        // Made afresh for each name, so the lines searched belong to this picture's draw alone.
        CapturedLog log;
        renderer->DrawSvg(name, {0, 0, 256, 256}, {1, 1, 1, 1});
        EXPECT_FALSE(log.Contains(name));
        auto shot = renderer->Capture();
        int lit = 0;
        for (int y = 0; y < 256; y += 4)
            for (int x = 0; x < 256; x += 4)
                lit += (shot.At(x, y).r + shot.At(x, y).g + shot.At(x, y).b) > 60;
        // The grid has 64 x 64 = 4096 samples, and a sample counts when its three channels add up
        // to more than 60. A hundred of them rules out a blank or nearly blank picture without
        // fixing how it looks.
        EXPECT_GT(lit, 100);
    }
}

TEST_F(RendererTest, IdenticalFramesMakeNoNewTextures) {
    // Covers the kinds of cached drawing together: two shapes, one picture and two strings, one of
    // them Chinese. Five draws need at least five textures, which the lower bound below relies on.
    auto frame = [&] {
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawShape({ShapeKind::RoundedRect, 20}, {100, 100, 200, 200}, {1, 0, 0, 1});
        renderer->DrawShape({ShapeKind::Ring, 0, 20, 0.6f}, {400, 100, 200, 200}, {0, 1, 0, 1});
        renderer->DrawSvg("play", {100, 400, 120, 120}, {1, 1, 1, 1});
        renderer->DrawText("Score 42", Style("gotham", 60), {100, 600, 600, 100}, {1, 1, 1, 1});
        renderer->DrawText("每日挑战", Style("common", 60), {100, 700, 600, 100}, {1, 1, 1, 1});
        renderer->EndFrame();
    };
    frame();
    frame(); // a colour shown twice is baked on the second frame
    size_t count = renderer->TextureCount();
    // The count alone could hide churn: a texture dropped and made again each frame leaves it
    // unchanged, while the running total goes up.
    uint64_t made = renderer->TexturesMade();
    EXPECT_GE(count, 5u);
    for (int i = 0; i < 100; ++i)
        frame();
    EXPECT_EQ(renderer->TextureCount(), count);
    EXPECT_EQ(renderer->TexturesMade(), made);
}

TEST_F(RendererTest, AColorAnimationRasterisesNothingPerFrame) {
    for (int i = 0; i < 60; ++i) {
        renderer->BeginFrame({0, 0, 0, 1});
        // Red moves by 1/60 each frame, so no colour is shown twice and none earns a baked texture
        // of its own.
        renderer->DrawShape({ShapeKind::RoundedRect, 30}, {100, 100, 400, 400}, {i / 60.0f, 0.5f, 1, 1});
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->Shapes().MadeCount(), 1u); // the white texture, tinted each frame
}

TEST_F(RendererTest, BakedAndTintedShapesLookTheSame) {
    DrawColor colour{0.9f, 0.4f, 0.2f, 1};
    renderer->DrawShape({ShapeKind::Circle}, {100, 100, 400, 400}, colour);
    Pixel tinted = renderer->Capture().At(300, 300);
    // The frame has to end before the second draw: baking happens when a colour comes back on a
    // later frame.
    renderer->EndFrame();
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawShape({ShapeKind::Circle}, {100, 100, 400, 400}, colour);
    Pixel baked = renderer->Capture().At(300, 300);
    // The white texture from the first frame and the baked one from the second. This shows that
    // the second draw really took the other path, so the colour comparison is not of one path with
    // itself.
    EXPECT_EQ(renderer->Shapes().Count(), 2u);
    ExpectColor(tinted, 230, 102, 51);
    ExpectColor(baked, tinted.r, tinted.g, tinted.b, 1);
}

TEST_F(RendererTest, UnusedTexturesAreDroppedAfterAWhile) {
    renderer->DrawShape({ShapeKind::Circle}, {0, 0, 50, 50}, {1, 1, 1, 1});
    renderer->EndFrame();
    EXPECT_EQ(renderer->Shapes().Count(), 1u);
    // The circle is not drawn in these frames, so its texture stays unused until the cache lets it
    // go. The test sets 400 frames as an upper limit and does not check the exact moment.
    for (int i = 0; i < 400; ++i) {
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->Shapes().Count(), 0u);
}

// A sprite scaling in (an icon in a dialog that grows into place) is drawn from the size made
// last while its size changes every frame, and made at its own size once that holds.
TEST_F(RendererTest, ASpriteScalingInIsRasterisedOnlyAtTheSizesItHolds) {
    auto frame = [&](float size) {
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSvg("play", {100, 100, size, size}, {1, 1, 1, 1});
        renderer->EndFrame();
    };
    frame(96); // nothing of it made yet: made at once
    const uint64_t made = renderer->Svgs().Textures().MadeCount();
    EXPECT_EQ(made, 1u);
    for (int step = 1; step <= 30; ++step)
        frame(96 + step * 2.0f);
    EXPECT_EQ(renderer->Svgs().Textures().MadeCount(), made) << "a picture per size of the animation";
    // Drawn all the same, over its whole box.
    Screenshot shot = renderer->Capture();
    int lit = 0, litOutside = 0;
    for (int y = 90; y < 270; y += 2)
        for (int x = 90; x < 270; x += 2) {
            bool inside = x >= 100 && x < 256 && y >= 100 && y < 256;
            (inside ? lit : litOutside) += shot.At(x, y).r > 0;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(litOutside, 0);
    frame(156);
    frame(156); // the size held: made at it now
    EXPECT_EQ(renderer->Svgs().Textures().MadeCount(), made + 1);
    frame(156);
    EXPECT_EQ(renderer->Svgs().Textures().MadeCount(), made + 1);
}

// Circles at a size that changes every frame (a pulse, turned shapes): the shape cache keeps
// to its budget, dropping what was drawn longest ago, and never what the last frame drew.
TEST_F(RendererTest, TheShapeCacheKeepsToItsBudget) {
    TextureCache& shapes = renderer->Shapes();
    const size_t budget = shapes.Budget();
    ASSERT_GT(budget, 0u);
    auto circle = [&](int size) {
        renderer->DrawShape({ShapeKind::Circle}, {0, 0, float(size), float(size)}, {1, 1, 1, 1});
    };
    size_t most = 0;
    for (int frame = 0; frame < 200; ++frame) {
        renderer->BeginFrame({0, 0, 0, 1});
        circle(100); // drawn every frame
        circle(300 + frame * 3);
        renderer->EndFrame();
        most = std::max(most, shapes.Bytes());
    }
    // One frame may add its own new pictures over the budget; the frame's end drops them again.
    EXPECT_LE(shapes.Bytes(), budget);
    EXPECT_LE(most, budget);
    const uint64_t made = shapes.MadeCount();
    renderer->BeginFrame({0, 0, 0, 1});
    circle(100);
    circle(300 + 199 * 3);
    renderer->EndFrame();
    EXPECT_EQ(shapes.MadeCount(), made) << "a picture of the last frame was dropped";
}

} // namespace
} // namespace korvel
