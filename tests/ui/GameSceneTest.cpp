// The navigator on a small scene of its own: holders "A" and "B" (with recording
// handlers) under "GameScene", their contents under "Scenes", and the scene fader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/Text.h"
#include "support/TestApp.h"
#include "log/GameLog.h"
#include "ui/GUISceneFader.h"
#include "ui/GameScene.h"
#include "ui/IGameScene.h"

namespace korvel {
namespace {

using Trace = std::vector<std::string>;

// Stands in for a real screen handler: every callback the navigator makes is written to the
// fixture's trace as "<node name>.<callback>". The name comes from the node it sits on, so one
// class serves holders A, B and C. None of these entries holds a "(", which is how
// Navigator::Skipped tells them from event entries.
class Recorder : public IGameScene, public IPrepareScene {
public:
    // Points at the fixture's trace and is not owned. It has to be set in the setup function
    // passed to Add, as the callbacks use it without a check.
    Trace* trace = nullptr;
    int notReadyFor = 0; // prepare answers false this many times
    // Counts over the whole test; Navigator::Reset does not put it back to zero.
    int prepareCalls = 0;
    std::string Name() const { return GetNode().name; }
    void OnWillLeaveScene() override { trace->push_back(Name() + ".OnWillLeaveScene"); }
    void OnLeaveScene() override { trace->push_back(Name() + ".OnLeaveScene"); }
    void OnEnterScene() override { trace->push_back(Name() + ".OnEnterScene"); }
    void OnDidEnterScene() override { trace->push_back(Name() + ".OnDidEnterScene"); }
    // The call is counted before the comparison, so with notReadyFor = 5 calls 1 to 5 answer false
    // and the sixth answers true. With the default 0 the first call is already true.
    bool OnScenePrepare() override {
        ++prepareCalls;
        trace->push_back(Name() + ".OnScenePrepare");
        return prepareCalls > notReadyFor;
    }
};

// Builds the two-screen scene and merges handler callbacks and static GameScene events into one
// trace, so a test can compare their order in a single list. Event entries also record the engine
// time and the cover's alpha; handler entries do not.
class Navigator : public ::testing::Test {
protected:
    void SetUp() override {
        // The navigator's state is static and outlives a test, so each test starts by dropping the
        // screens an earlier one may have left.
        GameScene::Clear();
        GameLog::enabled = true;
        Node& root = app.Root();
        Node& contents = root.AddChild("Scenes");
        Node& holders = root.AddChild("GameScene");
        for (const char* name : {"A", "B"}) {
            contents.AddChild(name);
            Node& holder = holders.AddChild(name);
            // Recorders land in loop order: recorders[0] is A, recorders[1] is B.
            recorders.push_back(&holder.Add<Recorder>([this](Recorder& r) { r.trace = &trace; }));
        }
        // Added before the subscriptions below, so each noted event finds a fader and alphas stays
        // in step with times.
        root.AddChild("fader").Add<GUISceneFader>();
        // The argument is the name of the screen concerned. For OnWillSceneEntered that is the
        // screen being left: going from A to B raises it with A.
        tokens = {
            GameScene::OnWillSceneEntered.Subscribe(
                [this](const std::string& n) { Note("OnWillSceneEntered", n); }),
            GameScene::OnSceneLeaved.Subscribe([this](const std::string& n) { Note("OnSceneLeaved", n); }),
            GameScene::OnSceneEntered.Subscribe([this](const std::string& n) { Note("OnSceneEntered", n); }),
            GameScene::OnDidSceneEntered.Subscribe(
                [this](const std::string& n) { Note("OnDidSceneEntered", n); })};
        // Kept apart from the other tokens because this event carries a bool: false as a faded
        // switch starts, true when a switch is done.
        changeToken = GameScene::onChangeScene.Subscribe(
            [this](bool done) { Note("onChangeScene", done ? "true" : "false"); });
    }
    void TearDown() override {
        GameScene::onChangeScene.Unsubscribe(changeToken);
        GameScene::OnWillSceneEntered.Unsubscribe(tokens[0]);
        GameScene::Clear();
        GameLog::enabled = false;
    }
    // The "(" added here marks the entry as a timed one for Skipped. The three lists must grow
    // together, since tests look up times and alphas by the position of an event among the events.
    void Note(const std::string& what, const std::string& arg) {
        trace.push_back(what + "(" + arg + ")");
        times.push_back(app.GetEngine().Time());
        if (fader()) alphas.push_back(fader()->fadeColor.a);
    }
    GUISceneFader* fader() { return GUISceneFader::Peek(); }
    // Runs a whole switch. It gives false both when the request is refused and when the change has
    // not ended within the limit of 20.
    bool Switch(const std::string& name, bool fast = false) {
        if (!GameScene::ChangeTo(name, fast)) return false;
        return app.RunUntil([] { return !GameScene::IsChanging(); }, 20);
    }
    // Takes the first matching entry and gives -1 if there is none. Pass only event entries such
    // as "OnSceneLeaved(A)"; for a handler entry the index would point at the next event's time.
    // In a switch from A to B, "OnSceneLeaved(A)" is trace[4] with two handler entries before it,
    // so its time is times[2].
    double TimeOf(const std::string& entry) const {
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i] == entry) return times.at(i - Skipped(i));
        return -1;
    }
    // Handler entries are not timed; map a trace index to its timed entry.
    size_t Skipped(size_t index) const {
        size_t skipped = 0;
        for (size_t i = 0; i < index; ++i)
            if (trace[i].find('(') == std::string::npos) ++skipped;
        return skipped;
    }
    // Clears all three lists at once; clearing only some would break the index mapping in TimeOf.
    void Reset() {
        trace.clear();
        times.clear();
        alphas.clear();
    }

    TestApp app;
    Trace trace;
    std::vector<double> times;
    std::vector<float> alphas;
    // Borrowed pointers to components that belong to the scene's nodes.
    std::vector<Recorder*> recorders;
    std::vector<EventToken> tokens;
    EventToken changeToken = 0;
};

TEST_F(Navigator, SwitchFromAToBTellsEveryoneInOrder) {
    ASSERT_TRUE(Switch("A"));
    Reset();
    ASSERT_TRUE(Switch("B"));
    EXPECT_EQ(trace,
              (Trace{"onChangeScene(false)", "A.OnWillLeaveScene", "OnWillSceneEntered(A)", "A.OnLeaveScene",
                     "OnSceneLeaved(A)", "B.OnEnterScene", "OnSceneEntered(B)", "B.OnScenePrepare",
                     "B.OnDidEnterScene", "OnDidSceneEntered(B)", "onChangeScene(true)"}));
    EXPECT_FALSE(app.Find("Scenes/A")->active);
    EXPECT_TRUE(app.Find("Scenes/B")->active);
    EXPECT_EQ(GameScene::SceneName(), "B");
}

// Asking for the screen already shown is not a no-op: the same handler gets the full leaving and
// entering sequence.
TEST_F(Navigator, SwitchToTheShownScreenLeavesAndEntersItWithTheFade) {
    ASSERT_TRUE(Switch("A"));
    Reset();
    ASSERT_TRUE(Switch("A"));
    EXPECT_EQ(trace,
              (Trace{"onChangeScene(false)", "A.OnWillLeaveScene", "OnWillSceneEntered(A)", "A.OnLeaveScene",
                     "OnSceneLeaved(A)", "A.OnEnterScene", "OnSceneEntered(A)", "A.OnScenePrepare",
                     "A.OnDidEnterScene", "OnDidSceneEntered(A)", "onChangeScene(true)"}));
    // Index 2 counts events only: onChangeScene(false), OnWillSceneEntered(A), then
    // OnSceneLeaved(A).
    EXPECT_FLOAT_EQ(alphas[2], 1.0f); // covered when A is left
    EXPECT_TRUE(app.Find("Scenes/A")->active);
}

TEST_F(Navigator, FirstSwitchHasNoLeavingHalf) {
    double start = app.GetEngine().Time();
    ASSERT_TRUE(Switch("A"));
    EXPECT_EQ(trace, (Trace{"onChangeScene(false)", "A.OnEnterScene", "OnSceneEntered(A)", "A.OnScenePrepare",
                            "A.OnDidEnterScene", "OnDidSceneEntered(A)", "onChangeScene(true)"}));
    // Only the revealing half runs, so the whole first switch takes one default half of 1.0 rather
    // than two.
    EXPECT_NEAR(TimeOf("OnDidSceneEntered(A)") - start, 1.0, 1e-6);
    // The content of the other screen was hidden when the maps were built.
    EXPECT_FALSE(app.Find("Scenes/B")->active);
}

TEST_F(Navigator, TwoRequestsInOneFrameSwitchOnce) {
    ASSERT_TRUE(Switch("A"));
    Reset();
    EXPECT_TRUE(GameScene::ChangeTo("B"));
    // The first request has already set the changing state, so the second is refused, not queued.
    EXPECT_FALSE(GameScene::ChangeTo("A"));
    ASSERT_TRUE(app.RunUntil([] { return !GameScene::IsChanging(); }, 20));
    // Longer than both default halves together, so a queued switch would have had time to start
    // and show up in the count.
    app.Advance(3); // nothing queued comes after
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "onChangeScene(false)"), 1);
    EXPECT_EQ(GameScene::SceneName(), "B");
}

// One fade setting and the length each half should then have. When set is false, seconds is
// ignored and the default is measured.
struct HalfCase {
    const char* name;
    bool set;
    float seconds;
    double expected;
};

// Uses WithParamInterface rather than TestWithParam because Navigator already derives from
// testing::Test, and a second Test base would be ambiguous.
class FadeHalves : public Navigator, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(FadeHalves, EachHalfLastsTheConfiguredTime) {
    const HalfCase& c = GetParam();
    if (c.set) GameScene::SetChangeTime(c.seconds);
    ASSERT_TRUE(Switch("A"));
    Reset();
    ASSERT_TRUE(Switch("B"));
    // The leaving half runs between A's two events, the revealing half between B's. B's prepare
    // answers true at once, so polling adds nothing to the second. The tolerance also absorbs
    // 0.55f differing slightly from 0.55.
    EXPECT_NEAR(TimeOf("OnSceneLeaved(A)") - TimeOf("OnWillSceneEntered(A)"), c.expected, 1e-6);
    EXPECT_NEAR(TimeOf("OnDidSceneEntered(B)") - TimeOf("OnSceneEntered(B)"), c.expected, 1e-6);
    // Covered exactly when the screens change hands, uncovered at the end.
    EXPECT_FLOAT_EQ(alphas[2], 1.0f);
    EXPECT_FLOAT_EQ(fader()->fadeColor.a, 0.0f);
    EXPECT_FALSE(fader()->fader->active);
}

INSTANTIATE_TEST_SUITE_P(Navigator, FadeHalves,
                         ::testing::Values(HalfCase{"Unset", false, 0, 1.0},
                                           HalfCase{"Tuned", true, 0.55f, 0.55},
                                           HalfCase{"Short", true, 0.25f, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigator, PrepareIsPolledEachFrameUntilReadyBeforeTheReveal) {
    ASSERT_TRUE(Switch("A"));
    // B has not been entered yet, so its count starts at zero and the sixth call is the first to
    // succeed.
    recorders[1]->notReadyFor = 5;
    Reset();
    ASSERT_TRUE(GameScene::ChangeTo("B"));
    ASSERT_TRUE(app.RunUntil([&] { return recorders[1]->prepareCalls == 6; }, 5));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B.OnDidEnterScene"), 0);
    // Taken on the frame where the sixth call answered true. The reveal is measured from here,
    // which shows that waiting does not eat into the fade.
    double ready = app.GetEngine().Time();
    ASSERT_TRUE(app.RunUntil([] { return !GameScene::IsChanging(); }, 5));
    // Still six after the reveal: polling stops with the first true answer.
    EXPECT_EQ(recorders[1]->prepareCalls, 6);
    EXPECT_NEAR(TimeOf("OnDidSceneEntered(B)") - ready, 1.0, 1e-6);
}

// Drawn for real, the fade's cover stays over the entered screen until the drawer has made
// its pictures under it, a share of each frame: no frame after the cover lifts makes one.
TEST_F(Navigator, TheCoverLiftsOnceTheEnteredScreensPicturesAreMade) {
    auto renderer = Renderer::CreateHeadless(540, 960);
    ASSERT_NE(renderer, nullptr);
    RendererTree tree(*renderer);
    app.GetEngine().SetFrameDrawer([&](Node& root) { tree.DrawFrame(root); });
    Node& content = *app.Find("Scenes/B");
    // The rows run from y = -20 down to -1790, so all sixty strings are stacked without
    // overlapping.
    for (int i = 0; i < 60; ++i) {
        Node& row = content.AddChild("row");
        row.anchorMin = row.anchorMax = {0, 1};
        row.pivot = {0, 1};
        row.anchoredPosition = {20, -20.0f - 30 * i};
        row.sizeDelta = {600, 30};
        auto& label = row.Add<Text>();
        label.text = "Row " + std::to_string(i) + " of the screen under the fade";
        label.fontSize = 20 + i % 7; // sizes of their own: each string is made apart
    }
    app.Find("fader")->Stretch(); // over the whole canvas, as the app's fade layer
    // Showing A first leaves B's content hidden, so its strings are not drawn until B is entered
    // under the cover.
    ASSERT_TRUE(Switch("A"));
    ASSERT_TRUE(GameScene::ChangeTo("B"));
    int coveredFrames = 0;
    bool lifted = false;
    uint64_t madeWhenLifted = 0;
    for (int frame = 0; frame < 400 && GameScene::IsChanging(); ++frame) {
        app.GetEngine().Step();
        bool entered = std::count(trace.begin(), trace.end(), "B.OnEnterScene") > 0;
        // Frames of A's fade-out also have an alpha below 1 and would be mistaken for the cover
        // lifting.
        if (!entered) continue;
        if (!lifted && fader()->fadeColor.a >= 1) {
            ++coveredFrames;
        } else if (!lifted) {
            lifted = true;
            // Read after the step, so pictures made in the first uncovered frame itself are
            // included; the later check covers the frames after it.
            madeWhenLifted = renderer->TexturesMade();
        }
    }
    ASSERT_TRUE(lifted);
    EXPECT_GT(coveredFrames, 2) << "sixty strings take more than one frame's share";
    EXPECT_EQ(renderer->TexturesMade(), madeWhenLifted) << "a picture made after the cover lifted";
    // The drawer refers to the local tree, so it is removed before the tree is destroyed.
    app.GetEngine().SetFrameDrawer(nullptr);
}

TEST_F(Navigator, FastPathSwitchesWithoutAFade) {
    ASSERT_TRUE(Switch("A"));
    Reset();
    ASSERT_TRUE(GameScene::ChangeTo("B", true));
    // Everything happened inside the call: the prepare answered at once.
    EXPECT_FALSE(GameScene::IsChanging());
    // Same order as a faded switch, except that onChangeScene(false) is not raised; the closing
    // true still is.
    EXPECT_EQ(trace, (Trace{"A.OnWillLeaveScene", "OnWillSceneEntered(A)", "A.OnLeaveScene",
                            "OnSceneLeaved(A)", "B.OnEnterScene", "OnSceneEntered(B)", "B.OnScenePrepare",
                            "B.OnDidEnterScene", "OnDidSceneEntered(B)", "onChangeScene(true)"}));
    EXPECT_FLOAT_EQ(fader()->fadeColor.a, 0.0f);
}

TEST_F(Navigator, UnknownScreenIsRefusedBeforeAnythingStarts) {
    ASSERT_TRUE(Switch("A"));
    Reset();
    // Empties the log so that the message found below can only come from this request.
    app.ClearLog();
    EXPECT_FALSE(GameScene::ChangeTo("Nowhere"));
    EXPECT_FALSE(GameScene::IsChanging());
    EXPECT_TRUE(trace.empty()); // not even onChangeScene(false): input stays on
    EXPECT_TRUE(app.LogContains("No screen named Nowhere"));
    EXPECT_TRUE(Switch("B")); // and the next real request runs
}

TEST_F(Navigator, ClearForgetsTheScreensAndTheNextSwitchRebuildsThem) {
    ASSERT_TRUE(Switch("A"));
    GameScene::Clear();
    EXPECT_EQ(GameScene::SceneName(), "");
    // A reloaded scene: a third screen now stands beside the others.
    app.Find("Scenes")->AddChild("C");
    // Added before the next switch, because that is when the navigator builds its screen maps
    // anew. This recorder is not put in recorders.
    app.Find("GameScene")->AddChild("C").Add<Recorder>([this](Recorder& r) { r.trace = &trace; });
    Reset();
    ASSERT_TRUE(Switch("C"));
    // The first switch after Clear has no leaving half again.
    EXPECT_EQ(trace.front(), "onChangeScene(false)");
    EXPECT_EQ(trace[1], "C.OnEnterScene");
    // A was the visible screen before Clear. It gets no leaving callbacks, yet rebuilding the maps
    // hides its content.
    EXPECT_FALSE(app.Find("Scenes/A")->active);
}

// Uses no fixture, as Navigator's SetUp would create both roots. Here only "Scenes" exists and
// "GameScene" is absent, so the request is refused; the static state is therefore reset by hand at
// both ends.
TEST(NavigatorRoots, MissingRootsAreLoggedAndNothingSwitches) {
    GameScene::Clear();
    GameLog::enabled = true;
    TestApp app;
    app.Root().AddChild("Scenes").AddChild("A");
    EXPECT_FALSE(GameScene::ChangeTo("A"));
    EXPECT_TRUE(app.LogContains("Holder is null"));
    EXPECT_TRUE(app.LogContains("Holder Obj is null"));
    GameScene::Clear();
    GameLog::enabled = false;
}

} // namespace
} // namespace korvel
