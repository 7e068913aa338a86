// The scroll view on real nodes, driven through the input queue frame by frame as a
// finger would: drags, flings, elastic edges, the wheel, buttons in the content and a
// list nested in a pager.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "support/PixelProbe.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

constexpr float ROW = 150;

struct List {
    Node* view = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
};

// A vertical list: a viewport of viewSize at the centre of its parent over a top-anchored
// content of `rows` button rows ROW high ("row0" at the top). A 600 × 800 viewport on the
// screen spans x 240…840, y 560…1360; its content rests at y 0 and scrolls to rows × ROW − 800.
List BuildList(Node& parent, const std::string& name, Vec2 viewSize, int rows,
               std::vector<std::string>* clicks) {
    List list;
    list.view = &parent.AddChild(name);
    list.view->sizeDelta = viewSize;
    list.view->Add<Image>().color = Color::FromHex(0x303848);
    list.content = &list.view->AddChild("content");
    list.content->SetAnchors({0, 1}, {1, 1});
    list.content->pivot = {0.5f, 1};
    list.content->sizeDelta = {0, rows * ROW};
    for (int i = 0; i < rows; ++i) {
        std::string rowName = "row" + std::to_string(i);
        Node& row = list.content->AddChild(rowName);
        row.SetAnchors({0, 1}, {1, 1});
        row.pivot = {0.5f, 1};
        row.sizeDelta = {-40, ROW - 12};
        row.anchoredPosition = {0, -i * ROW - 6};
        Image& image = row.Add<Image>();
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 24;
        image.color = i % 2 ? Color::FromHex(0xF2B544) : Color::FromHex(0x5DC1E8);
        Node& label = row.AddChild("label");
        label.Stretch();
        Text& text = label.Add<Text>();
        text.text = "Row " + std::to_string(i);
        text.font = "common";
        text.fontSize = 56;
        text.color = Color::FromHex(0x1D2540);
        if (clicks) row.Add<Button>().onClick.Subscribe([clicks, rowName] { clicks->push_back(rowName); });
    }
    list.scroll = &list.view->Add<ScrollRect>([&](ScrollRect& s) {
        s.content = *list.content;
        s.horizontal = false;
    });
    return list;
}

Input& In(TestApp& app) {
    return app.GetEngine().GetInput();
}

// Presses at `from` and moves by `step` once a frame, `frames` times; releases unless told not to.
void Drag(TestApp& app, Vec2 from, Vec2 step, int frames, bool release = true) {
    In(app).PointerDown(from);
    app.Step();
    Vec2 at = from;
    for (int i = 0; i < frames; ++i) {
        at += step;
        In(app).PointerMove(at);
        app.Step();
    }
    if (!release) return;
    In(app).PointerUp(at);
    app.Step();
}

float ContentY(const List& list) {
    return list.content->anchoredPosition.y;
}

struct ListFixture : ::testing::Test {
    std::vector<std::string> clicks;
    List list;
    std::unique_ptr<TestApp> app;
    void SetUp() override {
        app = std::make_unique<TestApp>([this](TestApp& a) {
            list = BuildList(a.Root(), "List", {600, 800}, 20, &clicks);
        });
    }
};

TEST_F(ListFixture, AFlingDeceleratesAndStopsWithinTheBounds) {
    Drag(*app, {540, 700}, {0, 40}, 10); // upwards: the list scrolls on towards its end
    float released = ContentY(list);
    EXPECT_GT(list.scroll->Velocity().y, 500);
    std::vector<float> path{released};
    for (int frame = 0; frame < 6 * 60 && list.scroll->IsMoving(); ++frame) {
        app->Step();
        path.push_back(ContentY(list));
    }
    EXPECT_FALSE(list.scroll->IsMoving());
    EXPECT_GT(path.back(), released + 100); // the fling carried it on
    EXPECT_LE(path.back(), 20 * ROW - 800);
    for (size_t i = 2; i < path.size(); ++i) {
        ASSERT_GE(path[i], path[i - 1]) << "frame " << i;
        ASSERT_LE(path[i] - path[i - 1], path[i - 1] - path[i - 2] + 1e-3f) << "speeding up at frame " << i;
    }
    EXPECT_EQ(list.scroll->Velocity(), (Vec2{}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListFixture, AFingerThatStopsBeforeLiftingBarelyDrifts) {
    Drag(*app, {540, 700}, {0, 40}, 10, false);
    app->Advance(0.5); // held still
    In(*app).PointerUp({540, 1100});
    float released = ContentY(list);
    app->Advance(0.5);
    EXPECT_NEAR(ContentY(list), released, 5); // where a fling goes hundreds of pixels on
}

TEST_F(ListFixture, APressOnAButtonThatTurnsIntoADragScrollsWithoutAClick) {
    int exits = 0;
    Button* row = list.content->FindChild("row2")->Get<Button>();
    row->onExit.Subscribe([&] { ++exits; });
    // row2's centre: 6 + 2 × 150 + 69 below the top of the viewport (1360).
    Vec2 onRow2{540, 1360 - 375};
    Drag(*app, onRow2, {0, 30}, 5, false);
    // The first move past the threshold starts the drag; the four after it move the list.
    EXPECT_FLOAT_EQ(ContentY(list), 4 * 30);
    EXPECT_TRUE(list.scroll->IsDragging());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(row->IsHeld());
    In(*app).PointerUp(onRow2 + Vec2{0, 150});
    app->Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(exits, 1);

    list.scroll->StopMovement();
    app->Tap("List/content/row5"); // a plain tap still clicks
    EXPECT_EQ(clicks, (std::vector<std::string>{"row5"}));
}

TEST_F(ListFixture, APressDuringAFlingStopsItAndStillClicks) {
    list.scroll->SetVelocity({0, 3000});
    app->Advance(0.1);
    ASSERT_GT(ContentY(list), 100);
    In(*app).PointerDown({540, 960});
    app->Step();
    EXPECT_EQ(list.scroll->Velocity(), (Vec2{}));
    float held = ContentY(list);
    app->Advance(0.2);
    EXPECT_EQ(ContentY(list), held);
    In(*app).PointerUp({540, 960});
    app->Step();
    EXPECT_EQ(clicks.size(), 1u);
}

// Pulled past an edge, the content follows the finger less and less, and springs back
// once released; a clamped one never goes past.
TEST_F(ListFixture, EdgesResistAndSpringBack) {
    struct Case {
        const char* what;
        ScrollRect::MovementType movement;
        float startAt; // vertical normalised position
        float step;    // finger movement per frame
        float edge;    // the content position of that edge
    };
    const float end = 20 * ROW - 800;
    const Case cases[] = {
        {"elastic, past the top", ScrollRect::MovementType::Elastic, 1, -30, 0},
        {"elastic, past the bottom", ScrollRect::MovementType::Elastic, 0, 30, end},
        {"clamped, past the top", ScrollRect::MovementType::Clamped, 1, -30, 0},
        {"clamped, past the bottom", ScrollRect::MovementType::Clamped, 0, 30, end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list.scroll->movementType = c.movement;
        list.scroll->SetVerticalNormalizedPosition(c.startAt);
        ASSERT_FLOAT_EQ(ContentY(list), c.edge);
        Drag(*app, {540, 960}, {0, c.step}, 10, false);
        float over = std::fabs(ContentY(list) - c.edge);
        if (c.movement == ScrollRect::MovementType::Elastic) {
            EXPECT_GT(over, 20);
            EXPECT_LT(over, 9 * 30 * 0.6f); // behind the finger's 270
        } else {
            EXPECT_EQ(over, 0);
        }
        In(*app).PointerUp({540, 960 + 10 * c.step});
        app->Advance(0.5);
        EXPECT_NEAR(ContentY(list), c.edge, 1e-3f);
        EXPECT_FALSE(list.scroll->IsMoving());
    }
}

TEST_F(ListFixture, AFlingIntoTheEndOvershootsAndSettlesOnIt) {
    list.scroll->SetVelocity({0, 20000});
    float furthest = 0;
    for (int frame = 0; frame < 3 * 60 && list.scroll->IsMoving(); ++frame) {
        app->Step();
        furthest = std::max(furthest, ContentY(list));
    }
    const float end = 20 * ROW - 800;
    EXPECT_GT(furthest, end);
    EXPECT_NEAR(ContentY(list), end, 1e-3f);
    EXPECT_FALSE(list.scroll->IsMoving());
}

TEST(ScrollRectWheel, MovesByNotchesAndStopsAtTheEdges) {
    struct Case {
        const char* what;
        bool horizontal;
        float startAt; // normalised position along the scrolling axis
        Vec2 notches;
        Vec2 moved; // content movement
    };
    const float end = 20 * ROW - 800;
    const Case cases[] = {
        {"towards the user goes down the list", false, 1, {0, -1}, {0, 120}},
        {"away from the user at the top stays", false, 1, {0, 2}, {0, 0}},
        {"near the end it stops at the end", false, 1 - (end - 60) / end, {0, -3}, {0, 60}},
        {"a sideways turn scrolls a list too", false, 1, {1, 0}, {0, 120}},
        {"a strip takes the plain wheel: towards the user goes right", true, 0, {0, -1}, {-120, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        List list;
        TestApp app([&](TestApp& a) { list = BuildList(a.Root(), "List", {600, 800}, 20, nullptr); });
        if (c.horizontal) {
            // The same rows, laid out as a strip 20 × ROW wide.
            list.content->SetAnchors({0, 0}, {0, 1});
            list.content->pivot = {0, 0.5f};
            list.content->sizeDelta = {20 * ROW, 0};
            list.scroll->horizontal = true;
            list.scroll->vertical = false;
            list.scroll->SetHorizontalNormalizedPosition(c.startAt);
        } else {
            list.scroll->SetVerticalNormalizedPosition(c.startAt);
        }
        Vec2 before = list.content->anchoredPosition;
        In(app).Wheel({540, 960}, c.notches);
        app.Step();
        Vec2 moved = list.content->anchoredPosition - before;
        EXPECT_NEAR(moved.x, c.moved.x, 0.01f);
        EXPECT_NEAR(moved.y, c.moved.y, 0.01f);
    }
}

TEST(ScrollRectPosition, NormalisedPositionReadsAndSetsTheContent) {
    // Plain nodes, no engine: the position is pure layout.
    Node root("Root");
    root.sizeDelta = {1080, 1920};
    List list = BuildList(root, "List", {600, 800}, 20, nullptr);
    std::vector<float> seen;
    list.scroll->onValueChanged.Subscribe([&](Vec2 v) { seen.push_back(v.y); });
    const float end = 20 * ROW - 800;
    EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 1); // at rest: the top
    struct Case {
        float value, contentY;
    };
    for (const Case c : {Case{0, end}, Case{0.5f, end / 2}, Case{1, 0}, Case{0.25f, end * 0.75f}}) {
        list.scroll->SetVerticalNormalizedPosition(c.value);
        EXPECT_FLOAT_EQ(ContentY(list), c.contentY) << c.value;
        EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), c.value);
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 1, 0.25f}));
    list.scroll->SetVerticalNormalizedPosition(0.25f); // no move, no event
    list.scroll->SetHorizontalNormalizedPosition(1);   // not an axis of this list
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(list.content->anchoredPosition.x, 0);

    // Content that fits the viewport has nothing to scroll.
    list.content->sizeDelta.y = 500;
    list.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_EQ(ContentY(list), 0);
    EXPECT_EQ(list.scroll->VerticalNormalizedPosition(), 0);
    EXPECT_EQ(list.scroll->OutOfBounds(), (Vec2{}));
}

// A horizontal pager of three pages 1080 wide, a vertical list on its first page.
struct NestedFixture : ::testing::Test {
    std::vector<std::string> clicks, events;
    List list;
    Node* pages = nullptr;
    ScrollRect* pager = nullptr;
    std::unique_ptr<TestApp> app;

    void SetUp() override {
        app = std::make_unique<TestApp>([this](TestApp& a) {
            Node& view = a.Root().AddChild("Pager");
            view.sizeDelta = {1080, 1200};
            pages = &view.AddChild("pages");
            pages->SetAnchors({0, 0}, {0, 1});
            pages->pivot = {0, 0.5f};
            pages->sizeDelta = {3 * 1080, 0};
            for (int i = 0; i < 3; ++i) {
                Node& page = pages->AddChild("page" + std::to_string(i));
                page.SetAnchors({0, 0}, {0, 1});
                page.pivot = {0, 0.5f};
                page.sizeDelta = {1080, 0};
                page.anchoredPosition = {i * 1080.0f, 0};
            }
            list = BuildList(pages->Child(0), "List", {600, 800}, 20, &clicks);
            pager = &view.Add<ScrollRect>([&](ScrollRect& s) {
                s.content = *pages;
                s.vertical = false;
            });
        });
        auto record = [this](ScrollRect& s, std::string who) {
            s.onBeginDrag.Subscribe([this, who](const PointerEvent&) { events.push_back(who + " begin"); });
            s.onEndDrag.Subscribe([this, who](const PointerEvent&) { events.push_back(who + " end"); });
        };
        record(*list.scroll, "list");
        record(*pager, "pager");
    }
};

TEST_F(NestedFixture, TheListTakesVerticalDragsAndThePagerSidewaysOnes) {
    struct Case {
        const char* what;
        Vec2 step;
        Vec2 pagesMoved, listMoved;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"vertical", {0, 30}, {0, 0}, {0, 120}, {"list begin", "list end"}},
        {"mostly vertical", {12, 30}, {0, 0}, {0, 120}, {"list begin", "list end"}},
        {"sideways", {-30, 0}, {-120, 0}, {0, 0}, {"pager begin", "pager end"}},
        {"mostly sideways", {-30, 12}, {-120, 0}, {0, 0}, {"pager begin", "pager end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        pages->anchoredPosition = {};
        list.content->anchoredPosition = {};
        Drag(*app, {540, 960}, c.step, 5, false); // on a row of the list
        EXPECT_FLOAT_EQ(pages->anchoredPosition.x, c.pagesMoved.x);
        EXPECT_FLOAT_EQ(ContentY(list), c.listMoved.y);
        In(*app).PointerUp(Vec2{540, 960} + c.step * 5);
        app->Step();
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(clicks.empty());
        pager->StopMovement();
        list.scroll->StopMovement();
    }
}

// Mid-fling at 1080 × 1920: rows show inside the viewport only. Writes
// <build>/looks/scroll_fling.png to be looked at.
TEST_F(ListFixture, MidFlingTheRowsAreClippedToTheViewport) {
    Drag(*app, {540, 700}, {0, 45}, 8);
    app->Advance(0.15);
    ASSERT_TRUE(list.scroll->IsMoving());
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    ASSERT_TRUE(renderer);
    RendererTree(*renderer).DrawFrame(app->Root());
    Screenshot shot = renderer->Capture();
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot.SavePng(folder + "/scroll_fling.png"));
    // Drawing is y-down: the viewport spans rows 560…1360 of the picture as well.
    EXPECT_GT(CountLitPixels(shot, {300, 600, 480, 700}), 480 * 700 / 2);
    EXPECT_EQ(CountLitPixels(shot, {240, 500, 600, 50}), 0);  // above the viewport
    EXPECT_EQ(CountLitPixels(shot, {240, 1370, 600, 50}), 0); // below it
}

} // namespace
} // namespace korvel
