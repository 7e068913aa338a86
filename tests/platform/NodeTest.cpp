#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Group.h"
#include "platform/Node.h"

namespace korvel {
namespace {

std::unique_ptr<Node> Canvas() {
    auto root = std::make_unique<Node>("Root");
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = {1080, 1920};
    return root;
}

TEST(Node, WorldRectFromAnchorsPivotsAndSizes) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 200}, {490, 860, 100, 200}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {1020, 1840, 50, 60}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -30}, {0, 120}, {0, 1770, 1080, 120}},
        {"pivot top-left at centre",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {540, 860, 100, 100}},
        {"stretched pivot off centre", {.25f, 0}, {.75f, 1}, {0, 0}, {10, 0}, {20, -20}, {280, 0, 560, 1900}},
    };
    auto root = Canvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& n = root->AddChild(c.what);
        n.anchorMin = c.anchorMin;
        n.anchorMax = c.anchorMax;
        n.pivot = c.pivot;
        n.anchoredPosition = c.position;
        n.sizeDelta = c.sizeDelta;
        Rect r = n.WorldRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST(Node, ChildRectIsRelativeToTheParentsRect) {
    auto root = Canvas();
    Node& panel = root->AddChild("Panel");
    panel.anchorMin = panel.anchorMax = panel.pivot = {0, 0};
    panel.anchoredPosition = {10, 20};
    panel.sizeDelta = {50, 60};
    Node& child = panel.AddChild("Child");
    child.anchorMin = child.anchorMax = child.pivot = {.5f, 0};
    child.anchoredPosition = {0, 5};
    child.sizeDelta = {10, 10};
    EXPECT_EQ(child.WorldRect(), (Rect{30, 25, 10, 10}));
    child.SetWorldPivot({100, 100});
    EXPECT_EQ(child.WorldPivot(), (Vec2{100, 100}));
    EXPECT_EQ(child.anchoredPosition, (Vec2{65, 80}));
}

TEST(Node, ScaleAndRotationAboutThePivotDecideWhatThePointerHits) {
    auto root = Canvas();
    Node& n = root->AddChild("Tile");
    n.sizeDelta = {100, 100}; // centred: 490 … 590, 910 … 1010
    EXPECT_TRUE(n.ContainsPoint({500, 920}));
    n.localScale = {0.5f, 0.5f}; // now 515 … 565
    EXPECT_FALSE(n.ContainsPoint({500, 920}));
    EXPECT_TRUE(n.ContainsPoint({520, 940}));
    n.localScale = {1, 1};
    n.localRotation = 45; // a diamond: the corner region is outside
    EXPECT_FALSE(n.ContainsPoint({495, 915}));
    EXPECT_TRUE(n.ContainsPoint({540, 1025})); // the top vertex reaches 960 + 70.7
    // A parent's scale moves the children about the parent's pivot.
    Node& parent = root->AddChild("Parent");
    parent.sizeDelta = {200, 200};
    parent.localScale = {2, 2};
    Node& kid = parent.AddChild("Kid");
    kid.anchoredPosition = {50, 0};
    kid.sizeDelta = {10, 10};
    Vec2 drawn = kid.VisualTransform().Apply(kid.WorldPivot());
    EXPECT_FLOAT_EQ(drawn.x, 640);
    EXPECT_FLOAT_EQ(drawn.y, 960);
}

TEST(Node, FindFollowsPathsFromAnywhereInDrawingOrder) {
    auto root = Canvas();
    Node& a = root->AddChild("MainScene");
    a.AddChild("Deep").AddChild("buttonNew").AddChild("label");
    Node& direct = a.AddChild("buttonNew");
    Node& b = root->AddChild("PlayScene");
    Node& later = b.AddChild("timerText");

    EXPECT_EQ(root->Find("timerText"), &later);
    EXPECT_EQ(root->Find("PlayScene/timerText"), &later);
    // The first name: the first match in drawing order (the deep one comes first).
    EXPECT_EQ(root->Find("buttonNew"), &a.Child(0).Child(0));
    // A following name prefers a direct child.
    EXPECT_EQ(root->Find("MainScene/buttonNew"), &direct);
    EXPECT_NE(root->Find("MainScene/label"), nullptr);
    EXPECT_EQ(root->Find("PlayScene/label"), nullptr);
    EXPECT_EQ(root->Find("Nope"), nullptr);
    EXPECT_EQ(root->Find("MainScene/"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(later.Path(), "Root/PlayScene/timerText");
}

TEST(Node, SiblingOrderAndReparenting) {
    auto root = Canvas();
    Node& a = root->AddChild("a");
    Node& b = root->AddChild("b");
    Node& c = root->AddChild("c", 0);
    EXPECT_EQ(c.SiblingIndex(), 0);
    a.SetAsLastSibling();
    EXPECT_EQ(root->Child(2).name, "a");
    b.SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0).name, "b");
    c.SetParent(a);
    EXPECT_EQ(c.Parent(), &a);
    EXPECT_EQ(root->ChildCount(), 2u);
    a.SetParent(c); // never under its own descendant
    EXPECT_EQ(a.Parent(), root.get());
}

TEST(Node, DestroyIsDeferredToTheFlushAndEndsTheLifetimeAtOnce) {
    auto root = Canvas();
    Node& panel = root->AddChild("Panel");
    Node& child = panel.AddChild("Child");
    NodeRef panelRef(panel), childRef(child);
    Owner owner(child);

    panel.Destroy();
    panel.Destroy();                   // twice is harmless
    EXPECT_EQ(root->ChildCount(), 1u); // still there until the flush
    EXPECT_FALSE(panel.ActiveInHierarchy());
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(panelRef);
    EXPECT_TRUE(owner.Expired());
    EXPECT_EQ(root->Find("Panel/Child"), &child); // memory still valid this frame

    child.Destroy(); // already destroyed with its parent
    Node::FlushDestroyed();
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST(Node, ANodeFreedWithItsParentLeavesTheDestroyList) {
    auto root = Canvas();
    Node& panel = root->AddChild("Panel");
    Node& child = panel.AddChild("Child");
    child.Destroy();
    root->RemoveChild(panel).reset(); // frees the child before the flush
    Node::FlushDestroyed();           // must not touch it
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST(Node, GroupsInheritDownTheTree) {
    auto root = Canvas();
    Node& outer = root->AddChild("Outer");
    Node& inner = outer.AddChild("Inner");
    Node& leaf = inner.AddChild("Leaf");
    outer.Add<Group>().alpha = 0.5f;
    auto& g = inner.Add<Group>();
    g.alpha = 0.5f;
    EXPECT_FLOAT_EQ(leaf.EffectiveAlpha(), 0.25f);
    EXPECT_TRUE(leaf.EffectiveInteractable());
    EXPECT_TRUE(leaf.IsVisible());
    outer.Get<Group>()->alpha = 0;
    EXPECT_FALSE(leaf.IsVisible());
    outer.Get<Group>()->alpha = 0.5f;
    outer.Get<Group>()->interactable = false;
    EXPECT_FALSE(leaf.EffectiveInteractable());
    g.ignoreParentGroups = true;
    EXPECT_TRUE(leaf.EffectiveInteractable());
    EXPECT_FLOAT_EQ(leaf.EffectiveAlpha(), 0.5f);
    inner.Get<Group>()->blocksRaycasts = false;
    EXPECT_FALSE(leaf.EffectiveBlocksRaycasts());
    EXPECT_TRUE(inner.Remove<Group>());
    EXPECT_EQ(inner.Get<Group>(), nullptr);
}

// Records what it finds when the node calls its creation hook.
struct AttachProbe : Component {
    AttachProbe() = default;
    explicit AttachProbe(std::string label) : label(std::move(label)) {}
    std::string label;
    int attachCalls = 0;
    bool onItsNode = false;
    std::string labelWhenAttached;
    void OnAttach() override {
        ++attachCalls;
        onItsNode = GetNode().Get<AttachProbe>() == this;
        labelWhenAttached = label;
    }
};

TEST(Node, AddCallsTheCreationHookOnceTheComponentIsOnItsNode) {
    auto root = Canvas();
    struct Case {
        const char* what;
        std::function<AttachProbe&(Node&)> add;
        std::string expectedLabel;
    };
    const std::vector<Case> cases = {
        {"default", [](Node& n) -> AttachProbe& { return n.Add<AttachProbe>(); }, ""},
        {"constructor arguments", [](Node& n) -> AttachProbe& { return n.Add<AttachProbe>("built"); },
         "built"},
        {"setup before the hook",
         [](Node& n) -> AttachProbe& { return n.Add<AttachProbe>([](AttachProbe& p) { p.label = "set"; }); },
         "set"},
        {"through GetOrAdd", [](Node& n) -> AttachProbe& { return n.GetOrAdd<AttachProbe>(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& node = root->AddChild(c.what);
        AttachProbe& probe = c.add(node);
        EXPECT_EQ(probe.attachCalls, 1);
        EXPECT_TRUE(probe.onItsNode);
        EXPECT_EQ(probe.labelWhenAttached, c.expectedLabel);
        EXPECT_EQ(&node.GetOrAdd<AttachProbe>(), &probe); // finding it again is no new attach
        EXPECT_EQ(probe.attachCalls, 1);
    }
}

} // namespace
} // namespace korvel
