/*
 * Checks the pool's bookkeeping on a live app: a factory is registered under a name, Get hands out
 * a piece as a child of the given parent, and Release takes it back for the next Get. The first
 * test follows the created and free counts through growth and reuse, the second the null or false
 * results and the log lines for misuse.
 */
#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

TEST(Pool, GrowsByOneWhenEmptyAndReusesReleasedPieces) {
    TestApp app;
    Pool pool;
    int made = 0;
    pool.Register(
        "tile",
        [&] {
            auto n = std::make_unique<Node>("tile" + std::to_string(made++));
            n->Add<Image>();
            return n;
        },
        2);
    EXPECT_EQ(pool.FreeCount("tile"), 2u);
    Node& board = app.Root().AddChild("Board");
    Node* a = pool.Get("tile", board);
    Node* b = pool.Get("tile", board);
    EXPECT_EQ(pool.CreatedCount("tile"), 2u);
    Node* c = pool.Get("tile", board); // empty: one more
    EXPECT_EQ(pool.CreatedCount("tile"), 3u);
    EXPECT_EQ(pool.FreeCount("tile"), 0u);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(board.ChildCount(), 3u);
    EXPECT_TRUE(c->active);

    // No frame is stepped after this one-second tween starts, so only the release can have ended
    // it.
    Tween moving = Tween::Scale(*b, 2.0f, 1.0f);
    ASSERT_TRUE(pool.Release(*b));
    EXPECT_FALSE(moving.IsActive()); // old animations end with the release
    EXPECT_EQ(board.ChildCount(), 2u);
    EXPECT_EQ(pool.FreeCount("tile"), 1u);
    // b is the single free piece, so the same pointer must return while the created count stays at
    // 3.
    EXPECT_EQ(pool.Get("tile", board), b);
    EXPECT_EQ(pool.CreatedCount("tile"), 3u);
}

TEST(Pool, UnknownPoolsAndStrangersAreLoggedErrors) {
    TestApp app;
    Pool pool;
    pool.Register("cell", [] { return std::make_unique<Node>("cell"); });
    EXPECT_EQ(pool.Get("nope", app.Root()), nullptr);
    Node& stranger = app.Root().AddChild("stranger");
    EXPECT_FALSE(pool.Release(stranger));
    Node* cell = pool.Get("cell", app.Root());
    ASSERT_TRUE(pool.Release(*cell));
    EXPECT_FALSE(pool.Release(*cell)); // twice
    EXPECT_TRUE(app.LogContains("No pool named nope"));
    EXPECT_TRUE(app.LogContains("belongs to no pool"));
}

} // namespace
} // namespace korvel
