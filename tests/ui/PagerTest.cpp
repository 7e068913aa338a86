// The pager, the snapping strip, the underline and the page indicator on real scroll
// views, driven by pointer gestures through the engine's input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "support/TestApp.h"
#include "ui/IPageScrollerDelegate.h"
#include "ui/OtherScrollRect.h"
#include "ui/PageScroller.h"
#include "ui/Pagination.h"
#include "ui/SnapLine.h"
#include "ui/SnapScrollRect.h"

namespace korvel {
namespace {

// Serves as view size, page width and item spacing, so page or item n starts at n * 1000 and a
// drag of 400 is 40 percent of an item.
constexpr float VIEW = 1000;

// Builds a view that scrolls along a single axis. The content node is made first because the
// ScrollRect is given it while being set up.
Node& ScrollView(Node& parent, const std::string& name, bool horizontal, Vec2 size = {VIEW, VIEW}) {
    Node& view = parent.AddChild(name);
    view.sizeDelta = size;
    view.Add<Image>();
    Node& content = view.AddChild("content");
    view.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = content;
        s.horizontal = horizontal;
        s.vertical = !horizontal;
    });
    return view;
}

// Supplies the page count and records which page object was filled with which index, in order, so
// reuse of the objects can be checked.
struct Pages : IPageScrollerDelegate {
    int count = 4;
    std::vector<std::pair<std::string, int>> fills;
    int GetNumberOfCells(PageScroller&) override { return count; }
    void OnCellFill(Node& page, int index) override { fills.emplace_back(page.name, index); }
};

// Drags from `from` by `by` in steps of at most `stepLength`, one frame each, and lets go.
void Swipe(TestApp& app, Vec2 from, Vec2 by, float stepLength = 4) {
    Input& input = app.GetEngine().GetInput();
    input.PointerDown(from);
    // Runs a frame after the press, and below after each move and the release, so the input sees
    // them one at a time.
    app.Step();
    // Rounds up to keep a step within stepLength: 20 units at 4 give 5 steps, 21 give 6. A zero
    // distance still makes one move.
    int steps = std::max(1, int(std::ceil(by.Length() / stepLength)));
    for (int i = 1; i <= steps; ++i) {
        // Computed from the start and not added up, so the last move lands on the end point
        // without accumulated rounding.
        input.PointerMove(from + by * (float(i) / float(steps)));
        app.Step();
    }
    input.PointerUp(from + by);
    app.Step();
}

// A horizontal pager with four pages, built while the app is being constructed so that it is ready
// when a test begins.
class Pager : public ::testing::Test {
protected:
    Pager()
        : app([this](TestApp& a) {
              Node& view = ScrollView(a.Root(), "pager", true);
              pager = &view.Add<PageScroller>();
              // Numbers the page objects in the order they are made, "page0" then "page1", which
              // the fill test uses to tell them apart.
              int made = 0;
              pager->Init(&pages, [&made](Node& content) -> Node& {
                  return content.AddChild("page" + std::to_string(made++));
              });
          }) {}
    Vec2 Centre() { return app.Find("pager")->WorldRect().Center(); }

    // Declared before app because members are initialized in this order and app's constructor uses
    // them. Placed after it, pager would be reset to null once the lambda had stored the pointer.
    Pages pages;
    PageScroller* pager = nullptr;
    TestApp app;
};

struct SwipeCase {
    const char* name;
    int startPage;
    float dx;
    int expected;
};

class PagerSwipes : public Pager, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PagerSwipes, SwipeSnapsToAWholePage) {
    const SwipeCase& c = GetParam();
    // A duration of 0 moves the pager at once, so the index can be checked on the next line
    // without running a frame.
    pager->JumpTo(c.startPage, Ease::Linear, 0);
    ASSERT_EQ(pager->CurrentIndex(), c.startPage);
    Swipe(app, Centre(), {c.dx, 0});
    // Time for the snap after the release to finish before the position is read.
    app.Advance(0.5);
    EXPECT_EQ(pager->CurrentIndex(), c.expected);
    // The scroll value runs from 0 to 1 across four pages, so neighbours are 1/3 apart and page 2
    // sits at about 0.667.
    EXPECT_NEAR(pager->ScrollValue(), c.expected / 3.0f, 1e-4);
}

// A leftward drag, negative dx, goes to the next page. The limit is 20 units inclusive, a single
// swipe moves one page at most even over 900 units, and the first and last pages hold.
INSTANTIATE_TEST_SUITE_P(Pager, PagerSwipes,
                         ::testing::Values(SwipeCase{"NineteenUnitsStays", 1, -19, 1},
                                           SwipeCase{"TwentyUnitsMovesOn", 1, -20, 2},
                                           SwipeCase{"TwentyUnitsRightGoesBack", 1, 20, 0},
                                           SwipeCase{"AFarSwipeMovesOnlyOnePage", 0, -900, 1},
                                           SwipeCase{"RightOnTheFirstPageStays", 0, 300, 0},
                                           SwipeCase{"LeftOnTheLastPageStays", 3, -300, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pager, TwoPageObjectsFollowTheCurrentPage) {
    // Two objects serve the four pages: the current page and the one after it, as the keys of
    // cells show below.
    ASSERT_EQ(pager->cells.size(), 2u);
    // Drops the fills made while the pager was set up, leaving those caused by the jump.
    pages.fills.clear();
    std::vector<int> finished;
    pager->onSnapFinish.Subscribe([&](Node&, int index) { finished.push_back(index); });
    pager->JumpTo(2, Ease::Linear, 0);
    // page0 went on to index 2, then page1 to index 3.
    EXPECT_EQ(pages.fills, (std::vector<std::pair<std::string, int>>{{"page0", 2}, {"page1", 3}}));
    ASSERT_TRUE(pager->cells.count(2) && pager->cells.count(3));
    // The object is moved as well as refilled: page 3 belongs at x = 3000.
    EXPECT_FLOAT_EQ(pager->cells[3]->anchoredPosition.x, 3 * VIEW);
    pager->MovePrev();
    app.Advance(0.5);
    EXPECT_EQ(pager->CurrentIndex(), 1);
    EXPECT_TRUE(pager->cells.count(1) && pager->cells.count(2));
    // A jump without duration reports its finish as well, so 2 is followed by the 1 of MovePrev.
    EXPECT_EQ(finished, (std::vector<int>{2, 1}));
}

TEST_F(Pager, SnapAnnouncesItsDirection) {
    std::vector<SnapDirection> directions;
    pager->onSnapStartedDirection.Subscribe([&](SnapDirection d) { directions.push_back(d); });
    pager->MoveNext();
    app.Advance(0.5);
    // MoveNext has already brought the pager to page 1, so this jump goes nowhere and announces
    // None.
    pager->JumpTo(1);
    app.Advance(0.5);
    pager->MovePrev();
    // The last move has had no time to run, yet Left is here: the direction is announced when a
    // snap starts.
    EXPECT_EQ(directions,
              (std::vector<SnapDirection>{SnapDirection::Right, SnapDirection::None, SnapDirection::Left}));
}

TEST(PagerNesting, ASidewaysSwipeOnAListGoesToThePagerAndAnUpwardOneScrollsTheList) {
    PageScroller* pager = nullptr;
    ScrollRect* list = nullptr;
    Pages pages;
    TestApp app([&](TestApp& a) {
        Node& outer = ScrollView(a.Root(), "pager", true);
        pager = &outer.Add<PageScroller>();
        pager->Init(&pages, [&](Node& content) -> Node& { return content.AddChild("page"); });
        // A tall list on the first page.
        Node& inner = ScrollView(*pager->cells[0], "list", false);
        inner.anchoredPosition = {VIEW / 2, -VIEW / 2};
        inner.anchorMin = inner.anchorMax = {0, 1};
        // Three times the height of the view, which leaves the list room to scroll.
        inner.FindChild("content")->sizeDelta = {VIEW, 3 * VIEW};
        list = inner.Get<ScrollRect>();
        // Links the list to the outer scroll view, so a drag that starts on the list can be handed
        // to the pager.
        inner.Add<OtherScrollRect>().SetOtherScroll(outer.Get<ScrollRect>());
    });
    app.Step();
    // Measured on page 0 and used for both swipes, which holds because the pager returns to page 0
    // before the second.
    Vec2 centre = app.Find("list")->WorldRect().Center();
    float listBefore = list->VerticalNormalizedPosition();
    // Mostly sideways. The 10 units upward must not move the list at all, as the exact comparison
    // below shows.
    Swipe(app, centre, {-200, 10});
    app.Advance(0.5);
    EXPECT_EQ(pager->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), listBefore);

    pager->JumpTo(0, Ease::Linear, 0);
    // Mostly upward. The list takes the gesture and its normalized position falls, since 1 is the
    // top; the pager stays.
    Swipe(app, centre, {5, 300});
    app.Advance(0.5);
    EXPECT_EQ(pager->CurrentIndex(), 0);
    EXPECT_LT(list->VerticalNormalizedPosition(), listBefore);
}

// Inputs of one release and the item it should lead to. An empty expected value means no snap
// target, which differs from staying on the visible item.
struct ReleaseCase {
    const char* name;
    int visible;
    float dragValue, lastMoveX, displacementX;
    std::optional<int> expected;
};

class StripRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(StripRelease, GoesWhereTheRuleSays) {
    const ReleaseCase& c = GetParam();
    // Calls the rule directly with a strip of five items, so no scene or gesture is needed.
    EXPECT_EQ(SnapScrollRect::ReleaseTarget(c.visible, 5, c.dragValue, c.lastMoveX, c.displacementX),
              c.expected);
}

// At a last move of 1 unit the dragged fraction decides: 0.39 stays and 0.40 goes on. At 5 or 6
// units the flick counts even at 0.05. A flick back from item 0 stays there, but a slow drag past
// item 4 has no target. Without displacement even 0.9 stays.
INSTANTIATE_TEST_SUITE_P(
    Strip, StripRelease,
    ::testing::Values(ReleaseCase{"SlowLeftBelowFortyPercentStays", 2, 0.39f, -1, -390, 2},
                      ReleaseCase{"SlowLeftAtFortyPercentMovesOn", 2, 0.40f, -1, -400, 3},
                      ReleaseCase{"SlowRightAtFortyPercentGoesBack", 2, 0.40f, 1, 400, 1},
                      ReleaseCase{"FlickLeftMovesOneItem", 2, 0.05f, -5, -40, 3},
                      ReleaseCase{"FlickRightAtTheStartStays", 0, 0.05f, 6, 40, 0},
                      ReleaseCase{"SlowPastTheLastItemSnapsNowhere", 4, 0.5f, -1, -500, std::nullopt},
                      ReleaseCase{"NoDisplacementStays", 3, 0.9f, 0, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Five items on a horizontal strip with an underline, driven by real pointer input.
class Strip : public ::testing::Test {
protected:
    Strip()
        : app([this](TestApp& a) {
              Node& view = ScrollView(a.Root(), "strip", true);
              Node& content = *view.FindChild("content");
              // Anchors and pivot at the top left make an item's position its plain offset from
              // the start of the content.
              content.anchorMin = content.anchorMax = content.pivot = {0, 1};
              content.sizeDelta = {5 * VIEW, VIEW};
              for (int i = 0; i < 5; ++i) {
                  Node& item = content.AddChild("item" + std::to_string(i));
                  item.anchorMin = item.anchorMax = item.pivot = {0, 1};
                  item.anchoredPosition = {i * VIEW, 0};
                  // The widths differ, 1000 down to 600, so a test can tell whether the underline
                  // took the width of the right item.
                  item.sizeDelta = {VIEW - 100.0f * i, 100};
                  item.AddChild("label").Add<Text>().text = std::to_string(i);
              }
              Node& line = content.AddChild("line");
              line.sizeDelta = {10, 8};
              strip = &view.Add<SnapScrollRect>([](SnapScrollRect& s) { s.itemsCount = 5; });
              underline = &view.Add<SnapLine>([&](SnapLine& l) { l.line = line; });
          }) {}
    // Drags left one unit per frame until the strip has gone `fraction` of an item.
    void DragLeftUntil(float fraction) {
        Input& input = app.GetEngine().GetInput();
        Vec2 at = app.Find("strip")->WorldRect().Center();
        input.PointerDown(at);
        app.Step();
        // One unit per frame keeps the release slow, so the dragged fraction decides and not the
        // flick rule. The limit of 2000 ends the loop if the fraction is never reached.
        for (int i = 0; i < 2000 && strip->dragValue < fraction; ++i) {
            at.x -= 1;
            input.PointerMove(at);
            app.Step();
        }
        // Released where the last move ended, so letting go adds no movement.
        input.PointerUp(at);
        app.Step();
        app.Advance(0.5);
    }

    // Set by the lambda run in app's constructor, so these must be declared before app or their
    // null initializers would overwrite the pointers.
    SnapScrollRect* strip = nullptr;
    SnapLine* underline = nullptr;
    TestApp app;
};

TEST_F(Strip, SlowReleaseSnapsBackBelowFortyPercentAndMovesOnAtIt) {
    DragLeftUntil(0.39f);
    EXPECT_EQ(strip->currentIndex, 0);
    EXPECT_NEAR(strip->ScrollValue(), 0, 1e-4);
    // Starts again from item 0, where the first drag snapped back, so the two drags differ just in
    // the fraction reached.
    DragLeftUntil(0.40f);
    EXPECT_EQ(strip->currentIndex, 1);
    // Five items have four gaps between them, so item 1 sits at 1/4.
    EXPECT_NEAR(strip->ScrollValue(), 0.25, 1e-4);
}

TEST_F(Strip, SnapCentresTheItemAndTheUnderlineTakesItsPlaceAndWidth) {
    std::vector<int> centred, finished;
    strip->OnItemCentered.Subscribe([&](int i) { centred.push_back(i); });
    strip->OnCenteringFinished.Subscribe([&](int i) { finished.push_back(i); });
    strip->useSnap = true;
    strip->snapLine = underline;
    // The item is announced as centred inside the call, while the strip still has to travel; the
    // finish follows on arrival.
    strip->Snap(3, false);
    EXPECT_EQ(centred, (std::vector<int>{3}));
    EXPECT_TRUE(finished.empty()); // not before the strip has arrived
    app.Advance(0.5);
    EXPECT_EQ(finished, (std::vector<int>{3}));
    EXPECT_NEAR(strip->ScrollValue(), 0.75, 1e-4);
    Node* line = app.Find("strip/line");
    // The underline takes item 3's offset of 3000 and its width of 1000 - 300 = 700, but keeps its
    // own height of 8.
    EXPECT_FLOAT_EQ(line->anchoredPosition.x, 3 * VIEW);
    EXPECT_FLOAT_EQ(line->sizeDelta.x, VIEW - 300);
    EXPECT_FLOAT_EQ(line->sizeDelta.y, 8);
    // The first call goes from 3 to 4, the last item; the second has nowhere to go and changes
    // nothing.
    strip->MoveNext();
    strip->MoveNext();
    EXPECT_EQ(strip->currentIndex, 4);
}

TEST(Pagination, DotsAreSpacedAroundTheMiddleAndTheMarkerMovesToThePage) {
    Pagination* pagination = nullptr;
    TestApp app([&](TestApp& a) {
        Node& row = a.Root().AddChild("row");
        Node& marker = row.AddChild("marker");
        // The height of 12 is set here so that the dots can be seen to take it over from the
        // marker.
        marker.anchoredPosition = {0, 12};
        pagination = &row.Add<Pagination>([&](Pagination& p) {
            p.indicatorTemplate = marker;
            p.distance = 30;
            p.dotTemplate = [](Node& parent) -> Node& {
                Node& dot = parent.AddChild("dot");
                dot.Add<Image>();
                return dot;
            };
        });
    });
    pagination->SetupPagination(4);
    std::vector<float> xs;
    for (Node* dot : pagination->indicators) {
        xs.push_back(dot->anchoredPosition.x);
        EXPECT_FLOAT_EQ(dot->anchoredPosition.y, 12);
    }
    // The dot at index count / 2 sits at 0 and the rest are 30 apart: for four dots, index 0 is at
    // -2 * 30 = -60 and index 3 at 30. An even count therefore leans to the left.
    EXPECT_EQ(xs, (std::vector<float>{-60, -30, 0, 30}));
    pagination->SetPage(3);
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(app.Find("row/marker")->anchoredPosition.x, 30);
    pagination->SetPage(7); // no such dot: stays
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(app.Find("row/marker")->anchoredPosition.x, 30);
    // A negative count is treated as no pages and also removes the dots made before.
    pagination->SetupPagination(-2);
    EXPECT_TRUE(pagination->indicators.empty());
}

} // namespace
} // namespace korvel
