// The demo scene's sliding rules on a headless engine.

#include "app/DemoScene.h"
#include "platform/Engine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Checks which cells may slide, how the seed orders the tiles and how a slide moves on screen.
// Each test builds an engine on the fixture's temporary folder and a scene under its root; the
// engine is declared first, so the scene is destroyed before it.
class DemoSceneTest : public ::testing::Test {
protected:
    EngineOptions Options() {
        EngineOptions options;
        options.dataFolder = temp.Path();
        return options;
    }
    TempFolder temp;
};

TEST_F(DemoSceneTest, OnlyTheBlanksNeighboursSlide) {
    Engine engine(Options());
    DemoScene scene(engine.Root(), {1, false, "en", ""}, nullptr);
    EXPECT_EQ(scene.TilesInPlace(), 15);
    EXPECT_FALSE(scene.SlideCell(0));  // far from the blank
    EXPECT_FALSE(scene.SlideCell(15)); // the blank itself
    EXPECT_FALSE(scene.SlideCell(-1));
    EXPECT_TRUE(scene.SlideCell(14)); // tile 15, left of the blank
    EXPECT_EQ(scene.Cells()[15], 15);
    EXPECT_EQ(scene.Cells()[14], 0);
    // Tile 15 is now out of place and the blank is not counted, which leaves 14.
    EXPECT_EQ(scene.TilesInPlace(), 14);
    EXPECT_EQ(scene.Moves(), 1);
    EXPECT_TRUE(scene.SlideCell(15)); // and back
    EXPECT_EQ(scene.TilesInPlace(), 15);
}

TEST_F(DemoSceneTest, TheShuffleFollowsTheSeed) {
    auto cellsFor = [&](uint64_t seed) {
        Engine engine(Options());
        DemoScene scene(engine.Root(), {seed, true, "en", ""}, nullptr);
        EXPECT_EQ(scene.Moves(), 0);
        return scene.Cells();
    };
    // Each call builds a new engine and scene, so equal boards come from the seed and not from
    // leftover state.
    EXPECT_EQ(cellsFor(5), cellsFor(5));
    EXPECT_NE(cellsFor(5), cellsFor(6));
}

TEST_F(DemoSceneTest, ASlideAnimatesTheTileIntoTheBlank) {
    Engine engine(Options());
    DemoScene scene(engine.Root(), {1, false, "en", ""}, nullptr);
    Node* tile = engine.Find("tiles[14]");
    ASSERT_NE(tile, nullptr);
    float start = tile->WorldRect().x;
    scene.SlideCell(14);
    // One step must leave the tile partway; the 30 after it let the slide finish.
    engine.Step();
    float early = tile->WorldRect().x;
    for (int i = 0; i < 30; ++i)
        engine.Step();
    float end = tile->WorldRect().x;
    EXPECT_GT(early, start);
    EXPECT_LT(early, end);
    // The tile travels one column: (900 - 48 - 54) / 4 = 199.5, plus 18 makes 217.5.
    EXPECT_NEAR(end - start, (900 - 48 - 3 * 18) / 4.0f + 18, 0.01f);
}

} // namespace
} // namespace korvel
