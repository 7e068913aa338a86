// The placing builders the screens and dialogs are laid out with follow their parent's
// width: a card or a column keeps its width until the parent is too narrow, equal columns
// share what the gaps leave, insets and right-held pieces keep their distances.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Node.h"
#include "ui/UiBuild.h"
#include "ui/WidthLimit.h"

namespace korvel {
namespace {

std::unique_ptr<Node> Parent(float width) {
    auto parent = std::make_unique<Node>("parent");
    parent->anchorMin = parent->anchorMax = parent->pivot = {0, 0};
    parent->sizeDelta = {width, 1000};
    return parent;
}

TEST(WidthLimit, KeepsItsWidthUntilTheParentLessItsMarginsIsNarrower) {
    struct Case {
        float parent, expectedWidth;
    } cases[] = {{1440, 904}, {1000, 904}, {952, 856}, {100, 4}, {80, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        auto parent = Parent(c.parent);
        Node& card = parent->AddChild("card");
        card.sizeDelta = {904, 300};
        auto& limit = card.Add<WidthLimit>();
        limit.maxWidth = 904;
        limit.margin = 48;
        limit.Apply();
        Rect r = card.WorldRect();
        EXPECT_FLOAT_EQ(r.width, c.expectedWidth);
        EXPECT_FLOAT_EQ(r.x + r.width / 2, c.parent / 2) << "centred";
        EXPECT_FLOAT_EQ(r.height, 300);
    }
}

TEST(UiBuildPlaces, ColumnsInsetsAndRightHeldPiecesFollowTheParentsWidth) {
    for (float width : {952.0f, 1080.0f, 1440.0f}) {
        SCOPED_TRACE(width);
        auto parent = Parent(width);
        for (int column = 0; column < 3; ++column) {
            Rect cell = UiBuild::Cell(*parent, "cell", column, 3, 30, 100, 50).WorldRect();
            float share = (width - 2 * 30) / 3;
            EXPECT_NEAR(cell.x, column * (share + 30), 1e-3);
            EXPECT_NEAR(cell.width, share, 1e-3);
            EXPECT_NEAR(cell.Top(), 1000 - 100, 1e-3);
        }
        Rect inset = UiBuild::Inset(*parent, "inset", 40, 120, 10, 20).WorldRect();
        EXPECT_NEAR(inset.x, 40, 1e-3);
        EXPECT_NEAR(inset.Right(), width - 120, 1e-3);
        Rect right = UiBuild::PlaceRight(*parent, "right", 16, 10, 132, 132).WorldRect();
        EXPECT_NEAR(right.Right(), width - 16, 1e-3);
        EXPECT_NEAR(right.Top(), 1000 - 10, 1e-3);
    }
}

} // namespace
} // namespace korvel
