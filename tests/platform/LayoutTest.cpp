/*
 * Compares the world rects that grid, vertical and horizontal layouts give their children with
 * numbers worked out by hand. Each test builds a detached holder whose lower left corner is at the
 * origin, adds a layout and then the children, and runs the layout either directly with Apply or
 * through the holder's ApplyLayouts pass. Y grows upwards, so the first row or list entry has the
 * largest y.
 */
#include <gtest/gtest.h>

#include "platform/Layout.h"
#include "platform/Node.h"

namespace korvel {
namespace {

// With no parent and with anchors and pivot at zero, the rect starts at (0, 0) and has exactly the
// given size, so expected child rects can be written in holder coordinates.
std::unique_ptr<Node> Holder(Vec2 size) {
    auto holder = std::make_unique<Node>("Holder");
    holder->anchorMin = holder->anchorMax = holder->pivot = {0, 0};
    holder->sizeDelta = size;
    return holder;
}

// The tolerance absorbs float rounding in values such as 76.4.
void ExpectRect(const Node& n, Rect expected) {
    Rect r = n.WorldRect();
    EXPECT_NEAR(r.x, expected.x, 1e-3) << n.name;
    EXPECT_NEAR(r.y, expected.y, 1e-3) << n.name;
    EXPECT_NEAR(r.width, expected.width, 1e-3) << n.name;
    EXPECT_NEAR(r.height, expected.height, 1e-3) << n.name;
}

TEST(GridLayout, TenColumnsInAWideHolderAreLimitedByItsHeight) {
    auto holder = Holder({1000, 800});
    auto& grid = holder->Add<GridLayout>();
    grid.columns = 10;
    grid.spacing = {4, 4};
    grid.fitToHolder = true;
    grid.childAlignment = ChildAlignment::MiddleCenter;
    for (int i = 0; i < 100; ++i)
        holder->AddChild("cell" + std::to_string(i));
    grid.Apply();

    // Height: (800 - 9 * 4) / 10 = 76.4 beats width: (1000 - 36) / 10 = 96.4.
    EXPECT_NEAR(grid.cellSize.x, 76.4f, 1e-3);
    EXPECT_NEAR(grid.cellSize.y, 76.4f, 1e-3);
    // The 800 x 800 block sits centred: 100 px spare on each side, rows from the top.
    ExpectRect(holder->Child(0), {100, 800 - 76.4f, 76.4f, 76.4f});
    // Index 11 is row 1, column 1: one step of 76.4 + 4 = 80.4 to the right and one step down.
    ExpectRect(holder->Child(11), {100 + 80.4f, 800 - 80.4f - 76.4f, 76.4f, 76.4f});
    // The last cell is row 9, column 9; 800 - 9 * 80.4 - 76.4 = 0, so the block uses up the whole
    // height.
    ExpectRect(holder->Child(99), {100 + 9 * 80.4f, 0, 76.4f, 76.4f});
}

TEST(GridLayout, FixedCellsFollowTheAlignmentAndSkipInactiveChildren) {
    auto holder = Holder({300, 300});
    auto& grid = holder->Add<GridLayout>();
    grid.columns = 2;
    grid.cellSize = {100, 50};
    grid.childAlignment = ChildAlignment::LowerRight;
    grid.padding = {10, 20, 0, 5}; // left right top bottom
    Node& a = holder->AddChild("a");
    // Takes no slot, so b lands in the second column and not at the start of the second row.
    holder->AddChild("hidden").SetActive(false);
    Node& b = holder->AddChild("b");
    Node& c = holder->AddChild("c");
    grid.Apply();
    // Block 200 x 100 in the lower right of the padded area (10 … 280, 5 … 300).
    ExpectRect(a, {80, 55, 100, 50});
    ExpectRect(b, {180, 55, 100, 50});
    // Alone in its row, c still starts at the left column: LowerRight moves the block as a whole,
    // not each row.
    ExpectRect(c, {80, 5, 100, 50});
}

TEST(GridLayout, RunOnceLeavesTheChildrenFreeToMove) {
    auto holder = Holder({200, 200});
    auto& grid = holder->Add<GridLayout>();
    grid.columns = 2;
    grid.cellSize = {100, 100};
    grid.runOnce = true;
    Node& tile = holder->AddChild("tile");
    holder->ApplyLayouts();
    EXPECT_FALSE(grid.enabled);
    ExpectRect(tile, {0, 100, 100, 100});
    tile.anchoredPosition += Vec2{100, -100}; // a tile sliding away
    holder->ApplyLayouts();                   // the layout stays off
    ExpectRect(tile, {100, 0, 100, 100});
    EXPECT_EQ(holder->Get<Layout>(), &grid); // found through its base too
    // Switched on again so that a grid left behind by Remove would pull the tile back to (0, 100)
    // in the last pass.
    grid.SetEnabled(true);
    EXPECT_TRUE(holder->Remove<GridLayout>());
    holder->ApplyLayouts(); // nothing left to place it
    ExpectRect(tile, {100, 0, 100, 100});
}

TEST(VerticalLayout, PreferredSizesSpacingAndFlexibleSpace) {
    auto holder = Holder({400, 1000});
    auto& list = holder->Add<VerticalLayout>();
    list.padding = {10, 10, 20, 20};
    list.spacing = 10;
    list.controlChildWidth = true;
    list.controlChildHeight = true;
    list.childForceExpandWidth = true;
    Node& header = holder->AddChild("header");
    header.Add<LayoutElement>().preferredHeight = 100;
    Node& body = holder->AddChild("body");
    auto& flexible = body.Add<LayoutElement>();
    flexible.preferredHeight = 200;
    flexible.flexibleHeight = 1;
    Node& footer = holder->AddChild("footer");
    footer.Add<LayoutElement>().preferredHeight = 50;
    // If this child were counted, it would add at least one more gap of 10 and shift the numbers
    // below.
    holder->AddChild("ignored").Add<LayoutElement>().ignoreLayout = true;
    list.Apply();
    // 960 high inside the padding; 100 + 200 + 50 + 2 * 10 = 370; body takes the 590 spare.
    ExpectRect(header, {10, 1000 - 20 - 100, 380, 100});
    // The header and one gap put the top of body 110 below the padded top, and its height is 200 +
    // 590 = 790.
    ExpectRect(body, {10, 1000 - 20 - 110 - 790, 380, 790});
    ExpectRect(footer, {10, 20, 380, 50});
}

TEST(HorizontalLayout, KeepsChildSizesAndCentresTheRow) {
    auto holder = Holder({500, 100});
    auto& row = holder->Add<HorizontalLayout>();
    row.spacing = 20;
    row.childAlignment = ChildAlignment::MiddleCenter;
    Node& a = holder->AddChild("a");
    a.sizeDelta = {100, 40};
    Node& b = holder->AddChild("b");
    b.sizeDelta = {60, 80};
    row.Apply();
    // 180 wide with the gap, 320 spare: the row starts at 160.
    ExpectRect(a, {160, 30, 100, 40});
    // b starts at 160 + 100 + 20 = 280. Each child is centred by its own height: (100 - 40) / 2 =
    // 30 for a, (100 - 80) / 2 = 10 for b.
    ExpectRect(b, {280, 10, 60, 80});
}

} // namespace
} // namespace korvel
