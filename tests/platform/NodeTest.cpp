/*
 * Exercises a node tree built in memory: rects from anchors and pivots, pointer hits, name lookup,
 * reparenting, component search, cloning, destruction and inherited group settings. Tests start
 * from a 1080 x 1920 root, and the local pointer to it owns the tree, so references into the tree
 * end with the test. WorldRect gives the layout before scale and rotation, and VisualTransform
 * adds those, so checks on where something is drawn combine the two. Destroyed nodes keep their
 * memory until Node::FlushDestroyed, and the tests that destroy nodes call it before they end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace korvel {
namespace {

// Anchors and pivot at zero make world coordinates equal canvas pixels, with x from 0 to 1080 and
// y from 0 at the bottom to 1920.
std::unique_ptr<Node> Canvas() {
    auto root = std::make_unique<Node>("Root");
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = {1080, 1920};
    return root;
}

TEST(Node, WorldRectFromAnchorsPivotsAndSizes) {
    struct Case {
        const char* what;
        // The size is the anchor span times the parent's size plus sizeDelta. The corner is the
        // point at the pivot's fraction between the anchors, plus position, minus pivot times
        // size. In the last case the width is 0.5 * 1080 + 20 = 560 and x is 0.25 * 1080 + 10 =
        // 280.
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
        // The cases can share one root because a rect depends on the node's parent and not on its
        // siblings.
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
    // x = 10 + 0.5 * 50 - 0.5 * 10 = 30, and y = 20 + 5 = 25.
    EXPECT_EQ(child.WorldRect(), (Rect{30, 25, 10, 10}));
    child.SetWorldPivot({100, 100});
    EXPECT_EQ(child.WorldPivot(), (Vec2{100, 100}));
    // The child's anchor lies at (10 + 25, 20) = (35, 20) in the world, so reaching (100, 100)
    // takes an offset of (65, 80).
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
    // The point is 45 left of and 45 below the centre, about 63.6 away along the diagonal, where
    // the turned square reaches only 50.
    EXPECT_FALSE(n.ContainsPoint({495, 915}));
    EXPECT_TRUE(n.ContainsPoint({540, 1025})); // the top vertex reaches 960 + 70.7
    // A parent's scale moves the children about the parent's pivot.
    Node& parent = root->AddChild("Parent");
    parent.sizeDelta = {200, 200};
    parent.localScale = {2, 2};
    Node& kid = parent.AddChild("Kid");
    kid.anchoredPosition = {50, 0};
    kid.sizeDelta = {10, 10};
    // Layout puts the kid's pivot at (590, 960). Doubling about the parent's pivot at (540, 960)
    // draws it at 540 + 2 * 50 = 640. WorldPivot alone leaves the scale out.
    Vec2 drawn = kid.VisualTransform().Apply(kid.WorldPivot());
    EXPECT_FLOAT_EQ(drawn.x, 640);
    EXPECT_FLOAT_EQ(drawn.y, 960);
}

TEST(Node, FindFollowsPathsFromAnywhereInDrawingOrder) {
    auto root = Canvas();
    Node& a = root->AddChild("MainScene");
    // This nested buttonNew is drawn before the direct one added next. Both are needed to tell the
    // rule for the first name of a path from the rule for the names after it.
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
    // MainScene has no direct child of this name, so the search goes on to its deeper descendants.
    EXPECT_NE(root->Find("MainScene/label"), nullptr);
    // A label exists in the tree, but not below PlayScene; a following name is not looked up
    // anywhere else.
    EXPECT_EQ(root->Find("PlayScene/label"), nullptr);
    EXPECT_EQ(root->Find("Nope"), nullptr);
    // The slash asks for one more name and none follows, so the result is null and not MainScene
    // itself.
    EXPECT_EQ(root->Find("MainScene/"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    // The path starts with the root's own name, which the paths given to Find above leave out.
    EXPECT_EQ(later.Path(), "Root/PlayScene/timerText");
}

TEST(Node, SiblingOrderAndReparenting) {
    auto root = Canvas();
    Node& a = root->AddChild("a");
    Node& b = root->AddChild("b");
    Node& c = root->AddChild("c", 0);
    EXPECT_EQ(c.SiblingIndex(), 0);
    // The order changes from c, a, b to c, b, a here, and to b, c, a once b is moved to the front.
    a.SetAsLastSibling();
    EXPECT_EQ(root->Child(2).name, "a");
    b.SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0).name, "b");
    c.SetParent(a);
    EXPECT_EQ(c.Parent(), &a);
    EXPECT_EQ(root->ChildCount(), 2u);
    // a already holds c, so this move would close a loop cut off from the root. It is refused and
    // a stays where it was.
    a.SetParent(c); // never under its own descendant
    EXPECT_EQ(a.Parent(), root.get());
}

// Where the node's rect corners are drawn on the canvas (layout, then scales and turns).
std::vector<Vec2> DrawnCorners(const Node& n) {
    Rect r = n.WorldRect();
    Affine m = n.VisualTransform();
    // Lower left, lower right, upper left, upper right. A single point would not show that the
    // size, scale or turn had changed.
    return {m.Apply(r.Min()), m.Apply(r.Min() + Vec2{r.Size().x, 0}), m.Apply(r.Min() + Vec2{0, r.Size().y}),
            m.Apply(r.Min() + r.Size())};
}

TEST(Node, SetParentKeepingTheWorldPositionKeepsWhereItIsDrawn) {
    struct Case {
        const char* what;
        std::function<void(Node& from, Node& to)> shape;
    };
    const std::vector<Case> cases = {
        {"offset parent",
         [](Node&, Node& to) {
             to.anchoredPosition = {-200, 300};
         }},
        {"scaled parent off its pivot",
         [](Node&, Node& to) {
             to.pivot = {0, 1};
             to.localScale = {2, 0.5f};
             to.anchoredPosition = {50, -80};
         }},
        {"from a scaled parent to an offset one",
         [](Node& from, Node& to) {
             from.localScale = {1.5f, 1.5f};
             from.anchoredPosition = {120, 40};
             to.anchoredPosition = {-300, 0};
         }},
        {"turned and evenly scaled parent",
         [](Node&, Node& to) {
             // The scale is even for a reason: undoing a turn combined with an uneven scale would
             // take a skew, which one rotation and one scale per axis cannot express.
             to.localRotation = 30;
             to.localScale = {2, 2};
         }},
        {"stretched parent of another size",
         [](Node&, Node& to) {
             to.Stretch();
             // This makes the new parent 680 x 1020 against 600 x 800 for the old one. Anchors
             // spanning 0.4 of the width then cover 272 and not 240, and the move has to make up
             // for the difference.
             to.sizeDelta = {-400, -900};
             to.localScale = {0.5f, 0.5f};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = Canvas();
        Node& from = root->AddChild("from");
        Node& to = root->AddChild("to");
        from.sizeDelta = to.sizeDelta = {600, 800};
        Node& moved = from.AddChild("moved");
        moved.SetAnchors({0.2f, 0.1f}, {0.6f, 0.3f}); // stretched: its size comes from the parent
        moved.anchoredPosition = {30, -20};
        moved.localScale = {1.2f, 0.8f};
        // The parents take their final shape before the corners are recorded, so the comparison
        // sees the effect of the move alone.
        c.shape(from, to);
        std::vector<Vec2> before = DrawnCorners(moved);
        moved.SetParent(to, -1, true);
        // Checked first because a refused move would leave the corners unchanged and let the loop
        // below pass.
        ASSERT_EQ(moved.Parent(), &to);
        std::vector<Vec2> after = DrawnCorners(moved);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 0.01f) << "corner " << i;
            EXPECT_NEAR(after[i].y, before[i].y, 0.01f) << "corner " << i;
        }
    }
}

TEST(Node, SetParentWithoutKeepingTheWorldPositionKeepsTheLayoutValues) {
    auto root = Canvas();
    Node& to = root->AddChild("to");
    to.anchoredPosition = {100, 100};
    to.localScale = {2, 2};
    Node& moved = root->AddChild("moved");
    moved.anchoredPosition = {5, 6};
    // The node is now drawn elsewhere and twice as large, since the new parent's offset and scale
    // apply to it; its own numbers stay untouched.
    moved.SetParent(to);
    EXPECT_EQ(moved.anchoredPosition, (Vec2{5, 6}));
    EXPECT_EQ(moved.localScale, (Vec2{1, 1}));
}

// An interface a handler implements beside being a component (a notification receiver).
struct INotified {
    virtual ~INotified() = default;
    virtual void Notify() = 0;
};
// INotified has no tie to Component, so getting from a Component pointer to it takes a cast across
// the two bases at run time.
struct Notified : Component, INotified {
    int calls = 0;
    void Notify() override { ++calls; }
};

TEST(Node, GetComponentsInChildrenWalksInDrawingOrder) {
    auto root = Canvas();
    root->Add<Image>();
    Node& a = root->AddChild("a");
    a.Add<Image>().SetEnabled(false); // switched off, still found
    Node& hidden = a.AddChild("hidden");
    hidden.SetActive(false);
    hidden.Add<Image>();
    hidden.AddChild("deep").Add<Image>();
    root->AddChild("textOnly").Add<Text>();
    Node& gone = root->AddChild("gone");
    gone.Add<Image>();
    // Stays in the tree until the flush at the end, yet neither search returns its image, not even
    // the one that includes inactive nodes.
    gone.Destroy();
    Node& last = root->AddChild("last");
    last.Add<Image>();
    last.Add<VerticalLayout>();

    auto names = [](const std::vector<Image*>& found) {
        std::vector<std::string> out;
        for (Image* image : found)
            out.push_back(image->GetNode().name);
        return out;
    };
    using Names = std::vector<std::string>;
    // The filter looks at nodes and not at the components' own flags: a's disabled image counts,
    // while hidden and deep drop out because hidden is inactive.
    EXPECT_EQ(names(root->GetComponentsInChildren<Image>()), (Names{"Root", "a", "last"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<Image>(true)),
              (Names{"Root", "a", "hidden", "deep", "last"}));
    EXPECT_TRUE(hidden.GetComponentsInChildren<Image>().empty()) << "an inactive start finds nothing";
    EXPECT_EQ(names(hidden.GetComponentsInChildren<Image>(true)), (Names{"hidden", "deep"}));
    EXPECT_EQ(root->GetComponentsInChildren<Layout>().size(), 1u) << "a base kind finds its derived kinds";
    a.Add<Notified>();
    hidden.Add<Notified>();
    // Passing true is what reaches the receiver on the inactive node; without it only the one on a
    // would be called.
    for (INotified* handler : root->GetComponentsInChildren<INotified>(true))
        handler->Notify();
    EXPECT_EQ(a.Get<Notified>()->calls + hidden.Get<Notified>()->calls, 2) << "found through an interface";
    EXPECT_EQ(root->GetComponentInChildren<Text>()->GetNode().name, "textOnly");
    // The search begins at the node itself, so deep returns its own image. textOnly has none and
    // climbs to the root's.
    EXPECT_EQ(hidden.FindChild("deep")->GetComponentInParent<Image>(),
              hidden.FindChild("deep")->Get<Image>());
    EXPECT_EQ(root->FindChild("textOnly")->GetComponentInParent<Image>(), root->Get<Image>());
    Node::FlushDestroyed();
}

// A handler a builder binds to its pieces, the way a screen's fields point into its layout.
struct MedalView : Component {
    // Not owned, like label below. Both point into the view's own subtree, so a plain copy would
    // keep pointing at the template until OnCloned re-binds them.
    Image* icon = nullptr;
    Text* label = nullptr;
    NodeRef shine;
    Node* outside = nullptr; // beside the template: stays as it is on the copy
    int enables = 0;
    // Computed in OnAttach, so it records whether the label was already bound to this view's own
    // subtree when that hook ran.
    bool boundWhenAttached = false;

    std::unique_ptr<Component> Clone() const override {
        // Copies the pointers as they stand. They can be corrected only later, in OnCloned, when
        // the map knows the copies of the other nodes and components.
        auto copy = std::make_unique<MedalView>(*this);
        copy->enables = 0; // a count of its own
        return copy;
    }
    void OnCloned(const CloneMap& map) override {
        // A view that was never bound passes null to Of here, as happens when the dot is cloned in
        // a test below.
        icon = map.Of(icon);
        label = map.Of(label);
        shine = map.Of(shine.Get());
    }
    // label is checked first because a view added without bindings has none. The lookup starts
    // from this view's own node, so a copy still bound to the template's label gives false.
    void OnAttach() override { boundWhenAttached = label && &label->GetNode() == GetNode().Find("label"); }
    void OnEnable() override { ++enables; }
};

// A kind without a Clone of its own.
struct Uncopyable : Component {};

// Builds three nodes that cover what a copy has to deal with: plain values, pointers within the
// subtree, a pointer out of it, an inactive child, a subscribed handler and a kind that cannot be
// copied.
Node& BuildMedal(Node& holder, Node& outside) {
    Node& medal = holder.AddChild("medal");
    medal.sizeDelta = {120, 140};
    medal.anchoredPosition = {10, 20};
    medal.localScale = {0.5f, 0.5f};
    Image& icon = medal.Add<Image>();
    icon.sprite = "art/medal.svg";
    Node& labelNode = medal.AddChild("label");
    Text& label = labelNode.Add<Text>();
    label.text = "12";
    label.fontSize = 30;
    Node& shine = medal.AddChild("shine");
    shine.SetActive(false);
    shine.Add<Image>().shape = ImageShape::Circle;
    Button& button = medal.Add<Button>();
    button.interactable = false;
    button.onClick.Subscribe([] {});
    medal.Add<Uncopyable>();
    // The bindings are made in the setup function because it runs before OnAttach; set after Add
    // returned, they would come too late for boundWhenAttached.
    medal.Add<MedalView>([&](MedalView& v) {
        v.icon = &icon;
        v.label = &label;
        v.shine = shine;
        v.outside = &outside;
    });
    return medal;
}

TEST(Node, CloneOfASubtreeWithBoundFields) {
    auto root = Canvas();
    Node& holder = root->AddChild("holder");
    Node& outside = root->AddChild("outside");
    Node& medal = BuildMedal(holder, outside);
    // With this sibling present, a copy placed right behind the template would get index 1, and
    // one appended at the end gets 2.
    holder.AddChild("after");

    std::vector<std::string> warnings;
    int listening = LogStream::Subscribe([&](const LogMessage& m) {
        if (m.type == LogType::Warning) warnings.push_back(m.text);
    });
    CloneMap map;
    Node* copy = medal.Clone(&map);
    // Ended before the first ASSERT, which can leave the test early while the callback still
    // refers to the local vector.
    LogStream::Unsubscribe(listening);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &holder);
    EXPECT_EQ(copy->SiblingIndex(), 2) << "beside the template, after the others";
    EXPECT_EQ(copy->name, "medal");
    EXPECT_EQ(copy->sizeDelta, medal.sizeDelta);
    EXPECT_EQ(copy->anchoredPosition, medal.anchoredPosition);
    EXPECT_EQ(copy->localScale, medal.localScale);
    EXPECT_EQ(map.Of(&medal), copy);
    // medal, label and shine. The outside node is not part of the subtree and gets no entry, so a
    // lookup is of no use for that field.
    EXPECT_EQ(map.NodeCount(), 3u);

    Node* copyLabel = copy->Find("label");
    Node* copyShine = copy->Find("shine");
    ASSERT_TRUE(copyLabel && copyShine);
    EXPECT_NE(copyLabel, medal.Find("label"));
    EXPECT_EQ(copyLabel->Get<Text>()->text, "12");
    EXPECT_FLOAT_EQ(copyLabel->Get<Text>()->fontSize, 30);
    EXPECT_FALSE(copyShine->active);
    EXPECT_EQ(copyShine->Get<Image>()->shape, ImageShape::Circle);
    EXPECT_EQ(copy->Get<Image>()->sprite, "art/medal.svg");

    auto* view = copy->Get<MedalView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->icon, copy->Get<Image>());
    EXPECT_EQ(view->label, copyLabel->Get<Text>());
    EXPECT_EQ(view->shine.Get(), copyShine);
    EXPECT_EQ(view->outside, &outside);
    EXPECT_TRUE(view->boundWhenAttached) << "fields are re-bound before the copy wakes";
    // The copy's count was set back to 0 in Clone, so this 1 is its own enable and not the
    // template's carried over.
    EXPECT_EQ(view->enables, 1);
    EXPECT_EQ(map.Of(medal.Get<MedalView>()), view);

    auto* template_view = medal.Get<MedalView>();
    EXPECT_EQ(template_view->label, medal.Find("label")->Get<Text>()) << "the template keeps its own";

    Button* button = copy->Get<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->onClick.Count(), 0u) << "handlers are bound anew by whoever copies";
    EXPECT_EQ(copy->Get<Uncopyable>(), nullptr);
    // The kind without a Clone is left out with one warning, which names the kind and the
    // template's path, and the rest of the copy goes ahead.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Uncopyable on Root/holder/medal"), std::string::npos) << warnings[0];
}

TEST(Node, CloneKeepsTheTemplatesActiveFlagAndNeedsAParent) {
    auto root = Canvas();
    Node& dots = root->AddChild("dots");
    Node& dot = dots.AddChild("dot");
    // Switched off before the view is added, so neither the template nor its copy has an enable to
    // count at first.
    dot.SetActive(false);
    dot.Add<MedalView>();
    Node* copy = dot.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->active);
    EXPECT_EQ(copy->Get<MedalView>()->enables, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->Get<MedalView>()->enables, 1);

    // Unlike Clone, this takes the parent and the slot from the caller: the copy goes to the front
    // of root, ahead of dots.
    Node& placed = dot.CloneUnder(*root, 0);
    EXPECT_EQ(root->Child(0).name, "dot");
    EXPECT_EQ(&root->Child(0), &placed);

    // Clone places the copy beside its template. The root has no parent to hold a sibling, so the
    // result is null.
    EXPECT_EQ(root->Clone(), nullptr);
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
    // Destroy was called on the panel alone, but the child's life ends with it: its ref reads
    // false and the owner tied to it expires, while the memory stays.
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
    // Queues the child for the flush. If freeing it with its parent did not take it off that
    // queue, the flush would work on freed memory.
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
    // The alphas multiply down the tree, 0.5 * 0.5 = 0.25. The leaf has no group and takes its
    // values from its ancestors.
    EXPECT_FLOAT_EQ(leaf.EffectiveAlpha(), 0.25f);
    EXPECT_TRUE(leaf.EffectiveInteractable());
    EXPECT_TRUE(leaf.IsVisible());
    // One factor of zero makes the product zero, which hides the leaf whatever the inner group
    // says.
    outer.Get<Group>()->alpha = 0;
    EXPECT_FALSE(leaf.IsVisible());
    outer.Get<Group>()->alpha = 0.5f;
    outer.Get<Group>()->interactable = false;
    EXPECT_FALSE(leaf.EffectiveInteractable());
    // Cuts the chain at inner: outer's interactable flag and alpha no longer reach the leaf, which
    // leaves inner's own alpha of 0.5.
    g.ignoreParentGroups = true;
    EXPECT_TRUE(leaf.EffectiveInteractable());
    EXPECT_FLOAT_EQ(leaf.EffectiveAlpha(), 0.5f);
    inner.Get<Group>()->blocksRaycasts = false;
    EXPECT_FALSE(leaf.EffectiveBlocksRaycasts());
    // From here on g refers to a removed component and must not be used.
    EXPECT_TRUE(inner.Remove<Group>());
    EXPECT_EQ(inner.Get<Group>(), nullptr);
}

// Records what it finds when the node calls its creation hook.
struct AttachProbe : Component {
    // Has to be declared because the constructor below suppresses the implicit one, and Add and
    // GetOrAdd are also called without arguments.
    AttachProbe() = default;
    explicit AttachProbe(std::string label) : label(std::move(label)) {}
    std::string label;
    int attachCalls = 0;
    bool onItsNode = false;
    std::string labelWhenAttached;
    void OnAttach() override {
        ++attachCalls;
        // The lookup goes through the node, so it finds this probe only if the component was put
        // in place before the hook ran.
        onItsNode = GetNode().Get<AttachProbe>() == this;
        // Kept apart from label, which would look the same at the end even if it had been set
        // after the hook.
        labelWhenAttached = label;
    }
};

// A callable given to Add is run on the new component before the hook, while the string goes to
// its constructor. Either way the label has to be complete when OnAttach runs.
TEST(Node, AddCallsTheCreationHookOnceTheComponentIsOnItsNode) {
    auto root = Canvas();
    struct Case {
        const char* what;
        // The lambdas spell out their reference return type. Without it they would return a copy,
        // and the checks would not see the probe that sits on the node.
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
