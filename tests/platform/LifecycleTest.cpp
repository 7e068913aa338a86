/*
 * Pins down the order of component hooks while nodes are added, toggled, moved, destroyed, pooled
 * and closed down with the app. Probe components append their hooks to the fixture's log; a test
 * changes the tree, runs frames with Step and compares what Take returns, which also empties the
 * log for the next stage. Attach, enable, disable and destroy are logged within the call that
 * causes them, while start and update wait for a Step. A Take whose result is ignored drops the
 * entries of the setup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// Writes each hook it receives as "label:hook" into a shared log.
struct Probe : Component {
    // Not owned. It has to be set before the probe is attached, because Write uses it without a
    // null check and OnAttach is the first hook to write.
    std::vector<std::string>* log = nullptr;
    std::string label;
    // Runs after the update entry is written, so hooks that it triggers on other components follow
    // that entry in the log.
    std::function<void(Probe&)> onUpdate; // extra work in Update

    void Write(const char* hook) const { log->push_back(label + ":" + hook); }
    void OnAttach() override { Write("attach"); }
    void OnEnable() override { Write("enable"); }
    void OnDisable() override { Write("disable"); }
    void Start() override { Write("start"); }
    void Update() override {
        Write("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { Write("destroy"); }
};

using Log = std::vector<std::string>;

struct Lifecycle : ::testing::Test {
    Log log; // before the app: the app's closing still writes to it
    std::unique_ptr<TestApp> app = std::make_unique<TestApp>();

    // The function passed to Add runs before OnAttach, so log and label are already in place when
    // the attach entry is written.
    Probe& AddProbe(Node& node, std::string label) {
        return node.Add<Probe>([&](Probe& p) {
            p.log = &log;
            p.label = std::move(label);
        });
    }
    // The log since the last call.
    Log Take() { return std::exchange(log, {}); }
};

TEST_F(Lifecycle, AttachEnableAtOnceThenStartBeforeTheFirstUpdateNextFrame) {
    Node& node = app->Root().AddChild("n");
    AddProbe(node, "a");
    EXPECT_EQ(Take(), (Log{"a:attach", "a:enable"}));
    app->Step();
    EXPECT_EQ(Take(), (Log{"a:start", "a:update"}));
    app->Step(2);
    EXPECT_EQ(Take(), (Log{"a:update", "a:update"}));
}

// It takes two probes to tell a start pass followed by an update pass from a start and update per
// component, which would log a:start, a:update, b:start, b:update.
TEST_F(Lifecycle, EveryPendingStartRunsBeforeTheFirstUpdateOfTheFrame) {
    Node& node = app->Root().AddChild("n");
    AddProbe(node, "a");
    AddProbe(app->Root().AddChild("m"), "b");
    Take();
    app->Step();
    EXPECT_EQ(Take(), (Log{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(Lifecycle, ActiveInTheTreeDrivesEnableAndDisable) {
    struct Case {
        const char* what;
        // Has to leave holder and other alive, because the loop destroys both of them after the
        // check.
        std::function<void(Node& holder, Node& node, Node& other)> change;
        Log expected;
    };
    // holder/node carries the probe; other is an inactive holder elsewhere.
    const std::vector<Case> cases = {
        {"own flag off", [](Node&, Node& n, Node&) { n.SetActive(false); }, {"p:disable"}},
        {"parent off", [](Node& h, Node&, Node&) { h.SetActive(false); }, {"p:disable"}},
        {"parent off and on",
         [](Node& h, Node&, Node&) {
             // Both changes are reported, even though the node ends in the state it began in.
             h.SetActive(false);
             h.SetActive(true);
         },
         {"p:disable", "p:enable"}},
        {"same flag again", [](Node&, Node& n, Node&) { n.SetActive(true); }, {}},
        {"moved under an inactive parent", [](Node&, Node& n, Node& o) { n.SetParent(o); }, {"p:disable"}},
        {"moved under an inactive parent keeping its place",
         [](Node&, Node& n, Node& o) { n.SetParent(o, -1, true); },
         {"p:disable"}},
        {"taken out of the tree and put back under an inactive parent",
         [](Node& h, Node& n, Node& o) { o.AddChild(h.RemoveChild(n)); },
         {"p:disable"}},
        {"component switched off",
         [](Node&, Node& n, Node&) { n.Get<Probe>()->SetEnabled(false); },
         {"p:disable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& holder = app->Root().AddChild("holder");
        Node& node = holder.AddChild("node");
        Node& other = app->Root().AddChild("other");
        // Switched off before the change, so that a move under it takes the probe from an active
        // tree into an inactive one.
        other.SetActive(false);
        AddProbe(node, "p");
        Take();
        c.change(holder, node, other);
        EXPECT_EQ(Take(), c.expected);
        // The cases share one app. The step frees the destroyed nodes, and the Take after it drops
        // what this cleanup logged.
        holder.Destroy();
        other.Destroy();
        app->Step();
        Take();
    }
}

TEST_F(Lifecycle, AnInactiveChildStaysOffWhileItsParentToggles) {
    Node& holder = app->Root().AddChild("holder");
    Node& hidden = holder.AddChild("hidden");
    hidden.SetActive(false);
    AddProbe(holder, "h");
    // Attaching does not depend on being active: this probe gets its attach entry, but enable and
    // start wait until its node is switched on.
    AddProbe(hidden, "c");
    EXPECT_EQ(Take(), (Log{"h:attach", "h:enable", "c:attach"}));
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_EQ(Take(), (Log{"h:disable", "h:enable"}));
    app->Step(3);
    EXPECT_EQ(Take(), (Log{"h:start", "h:update", "h:update", "h:update"})) << "the hidden one never starts";
    // The late start still belongs to the start pass, so c:start comes before h:update although h
    // has been running for frames.
    hidden.SetActive(true);
    app->Step();
    EXPECT_EQ(Take(), (Log{"c:enable", "c:start", "h:update", "c:update"}));
}

// A started component stays started while it is off, whether an ancestor's flag or its own
// switched it off. Coming back gives an enable and updates, but no start.
TEST_F(Lifecycle, ReEnabledComponentUpdatesAgainWithoutASecondStart) {
    Node& node = app->Root().AddChild("n");
    Probe& probe = AddProbe(node, "a");
    app->Step();
    Take();
    app->Root().SetActive(false);
    app->Step(2);
    EXPECT_EQ(Take(), (Log{"a:disable"})) << "no update while off";
    app->Root().SetActive(true);
    app->Step();
    EXPECT_EQ(Take(), (Log{"a:enable", "a:update"}));
    probe.SetEnabled(false);
    app->Step();
    probe.SetEnabled(true);
    app->Step();
    EXPECT_EQ(Take(), (Log{"a:disable", "a:enable", "a:update"}));
}

TEST_F(Lifecycle, DisabledBeforeItsFirstFrameStartsOnlyOnceItIsOnAgain) {
    Node& node = app->Root().AddChild("n");
    AddProbe(node, "a");
    // Off before any Step, so the start stays pending; the two frames that follow do not use it
    // up.
    node.SetActive(false);
    app->Step(2);
    EXPECT_EQ(Take(), (Log{"a:attach", "a:enable", "a:disable"}));
    node.SetActive(true);
    app->Step();
    EXPECT_EQ(Take(), (Log{"a:enable", "a:start", "a:update"}));
}

TEST_F(Lifecycle, DestroyDisablesTheWholeSubtreeThenDestroysItOnce) {
    Node& holder = app->Root().AddChild("holder");
    Node& child = holder.AddChild("child");
    Node& hidden = holder.AddChild("hidden");
    hidden.SetActive(false);
    AddProbe(holder, "h");
    AddProbe(child, "c");
    AddProbe(hidden, "x");
    app->Step();
    Take();
    holder.Destroy();
    // The disables run over the whole subtree before the first destroy, parent before child in
    // both passes. x was never enabled, so it is destroyed without a disable.
    EXPECT_EQ(Take(), (Log{"h:disable", "c:disable", "h:destroy", "c:destroy", "x:destroy"}));
    // Repeated calls work here because both nodes stay in memory until the end of the frame. After
    // the Step these references would dangle.
    holder.Destroy();
    child.Destroy();
    app->Step(2); // freed at the end of the frame: no hook runs again, none updates
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(app->Root().FindChild("holder"), nullptr);
}

TEST_F(Lifecycle, RemovingAComponentOrDroppingANodeEndsItsComponents) {
    struct Case {
        const char* what;
        std::function<void(Node& node)> end;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"Remove", [](Node& n) { EXPECT_TRUE(n.Remove<Probe>()); }, {"p:disable", "p:destroy"}},
        {"node dropped without Destroy",
         [](Node& n) { n.Parent()->RemoveChild(n).reset(); },
         {"p:disable", "p:destroy"}},
        {"moved under a destroyed node",
         [](Node& n) {
             // A destroyed node stays in memory until the next step, so it can still be named as a
             // parent. A node moved under it is destroyed during that SetParent call.
             Node& dying = n.Parent()->AddChild("dying");
             dying.Destroy();
             n.SetParent(dying); // goes with it
         },
         {"p:disable", "p:destroy"}},
        {"Remove on an inactive node",
         [](Node& n) {
             // The disable entry comes from this line; Remove then adds only the destroy.
             n.SetActive(false);
             n.Remove<Probe>();
         },
         {"p:disable", "p:destroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& node = app->Root().AddChild("n");
        AddProbe(node, "p");
        app->Step();
        Take();
        c.end(node);
        EXPECT_EQ(Take(), c.expected);
        app->Step();
        EXPECT_EQ(Take(), Log{}) << "never updated again";
        // Remove ends the component but leaves its node in the tree, so that node is cleared away
        // before the next case adds another n.
        if (Node* left = app->Root().FindChild("n")) left->Destroy();
        app->Step();
    }
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsNextFrame) {
    Node& node = app->Root().AddChild("n");
    Probe& first = AddProbe(node, "a");
    first.onUpdate = [this](Probe& self) {
        self.onUpdate = nullptr;
        AddProbe(self.GetNode().AddChild("late"), "b");
    };
    Take();
    app->Step();
    EXPECT_EQ(Take(), (Log{"a:start", "a:update", "b:attach", "b:enable"}));
    // b was attached during the update pass of the last frame, after its start pass was over. Its
    // start therefore comes now, ahead of a's update.
    app->Step();
    EXPECT_EQ(Take(), (Log{"b:start", "a:update", "b:update"}));
}

TEST_F(Lifecycle, AComponentDestroyingAnotherDuringUpdateStopsItThatFrame) {
    Node& node = app->Root().AddChild("n");
    Node& victim = app->Root().AddChild("victim");
    Probe& killer = AddProbe(node, "a");
    AddProbe(victim, "b");
    app->Step();
    Take();
    // A NodeRef and not a plain reference, because the callback runs again in the second frame,
    // when the victim has been freed and the ref tests false.
    killer.onUpdate = [target = NodeRef(victim)](Probe&) {
        if (target) target->Destroy();
    };
    app->Step(2);
    // There is no b:update even in the first frame: a updates before b and destroys it before its
    // turn comes.
    EXPECT_EQ(Take(), (Log{"a:update", "b:disable", "b:destroy", "a:update"}));
}

// A kind with a Start and no Update of its own (most engine kinds have neither).
struct StartOnly : Component {
    int starts = 0, enables = 0;
    void Start() override { ++starts; }
    void OnEnable() override { ++enables; }
};

// Start has to come from the start pass even for a kind that overrides no Update, and a start that
// is pending has to survive being switched off.
TEST_F(Lifecycle, AKindWithoutUpdateStartsOnceHoweverItIsToggled) {
    Node& early = app->Root().AddChild("early");
    Node& late = app->Root().AddChild("late");
    StartOnly& a = early.Add<StartOnly>();
    StartOnly& b = late.Add<StartOnly>();
    b.SetEnabled(false); // off before its first frame
    app->Step(2);
    EXPECT_EQ(a.starts, 1);
    EXPECT_EQ(b.starts, 0);
    early.SetActive(false);
    early.SetActive(true);
    b.SetEnabled(true);
    app->Step(2);
    EXPECT_EQ(a.starts, 1);
    // One enable from being added and one from its node coming back on; only the start is limited
    // to once.
    EXPECT_EQ(a.enables, 2);
    EXPECT_EQ(b.starts, 1);
}

TEST_F(Lifecycle, AThrowingUpdateIsLoggedAndTheOthersStillRun) {
    Probe& bad = AddProbe(app->Root().AddChild("bad"), "bad");
    AddProbe(app->Root().AddChild("good"), "good");
    // Probe writes its update entry before calling this, so bad:update is logged although the
    // update then fails. good updates after bad, which shows that the frame went on.
    bad.onUpdate = [](Probe&) { throw std::runtime_error("broken cell"); };
    app->Step();
    EXPECT_EQ(Take(), (Log{"bad:attach", "bad:enable", "good:attach", "good:enable", "bad:start",
                           "good:start", "bad:update", "good:update"}));
    EXPECT_TRUE(app->LogContains("broken cell"));
}

TEST_F(Lifecycle, APooledPieceIsOffWhileParkedAndWakesOnceWhereItIsPlaced) {
    Pool pool;
    // The count of 1 makes one piece during Register, which is why the log has entries before the
    // first Get.
    pool.Register(
        "cell",
        [this] {
            auto piece = std::make_unique<Node>("cell");
            // The new node has no parent and counts as active, so the probe is enabled here and
            // disabled again when the pool parks the piece.
            AddProbe(*piece, "p");
            return piece;
        },
        1);
    Node& board = app->Root().AddChild("board");
    Node& hiddenBoard = app->Root().AddChild("hidden");
    hiddenBoard.SetActive(false);
    EXPECT_EQ(Take(), (Log{"p:attach", "p:enable", "p:disable"})) << "made, then parked";
    Node* piece = pool.Get("cell", hiddenBoard);
    app->Step();
    EXPECT_EQ(Take(), Log{}) << "placed under an inactive board: still off";
    pool.Release(*piece);
    piece = pool.Get("cell", board);
    app->Step();
    // No second attach appears, because the pool hands out the parked piece again. Its start comes
    // only now, in the first frame in which it is active.
    EXPECT_EQ(Take(), (Log{"p:enable", "p:start", "p:update"}));
    pool.Release(*piece);
    app->Step();
    EXPECT_EQ(Take(), (Log{"p:disable"}));
}

TEST_F(Lifecycle, TheEngineClosingEndsEveryComponent) {
    Node& holder = app->Root().AddChild("holder");
    AddProbe(holder, "h");
    AddProbe(holder.AddChild("child"), "c");
    app->Step();
    Take();
    // Closing takes the same two passes as Destroy: the whole tree is disabled before any of it is
    // destroyed.
    app.reset();
    EXPECT_EQ(Take(), (Log{"h:disable", "c:disable", "h:destroy", "c:destroy"}));
    EXPECT_EQ(Component::LiveCount(), 0u);
}

} // namespace
} // namespace korvel
