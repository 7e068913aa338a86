/*
 * Switches between screens, each made of a holder node, whose components are the handlers, and a
 * content node that is shown or hidden. ChangeTo checks the request and starts one of two routines
 * on the engine's scheduler. Both use the same steps: WillLeave and Leave for the old screen,
 * MakeCurrent, then Enter, a wait until the handlers are prepared, DidEnter and Finish. The fast
 * routine calls them itself, while the faded one hands them to the Transition. All of it shares
 * one NavigatorState, whose changing flag admits one switch at a time.
 */
#include "ui/GameScene.h"

#include <map>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "log/GameLog.h"
#include "ui/FadeTransition.h"
#include "ui/IGameScene.h"

namespace korvel {

Event<const std::string&> GameScene::OnWillSceneEntered;
Event<const std::string&> GameScene::OnSceneEntered;
Event<const std::string&> GameScene::OnSceneLeaved;
Event<const std::string&> GameScene::OnDidSceneEntered;
AtomicEvent<bool> GameScene::onChangeScene;

namespace {

struct NavigatorState {
    NodeRef currentHolder;
    NodeRef currentObj;
    // Both maps are keyed by the node's own name, so a screen's holder and its content must bear
    // the same name.
    std::map<std::string, NodeRef> sceneHolder;
    std::map<std::string, NodeRef> sceneObj;
    std::string sceneName;
    std::shared_ptr<Transition> transition = std::make_shared<FadeTransition>();
    bool changing = false;
    bool init = false;
    float changeTime = GameScene::DEFAULT_CHANGE_TIME;
    TaskHandle routine;
    TaskHandle half; // the running half of a faded switch
};

NavigatorState& State() {
    static NavigatorState state;
    return state;
}

// The match is on part of the name, so a node called "GameScenes" would answer to both "GameScene"
// and "Scenes". Inactive nodes do not match, and after the first hit the remaining visits return
// at once.
Node* FirstActiveNamed(Node& root, const std::string& part) {
    Node* found = nullptr;
    root.Visit([&](Node& node) {
        if (found || !node.active) return false;
        if (node.name.find(part) != std::string::npos) {
            found = &node;
            return false;
        }
        return true;
    });
    return found;
}

template <class F> void Deliver(Node* holder, F&& call) {
    if (!holder) return;
    for (const auto& component : holder->Components())
        if (auto* handler = dynamic_cast<IGameScene*>(component.get())) call(*handler);
}

bool HasPrepareHandler(Node* holder) {
    if (!holder) return false;
    for (const auto& component : holder->Components())
        if (dynamic_cast<IPrepareScene*>(component.get())) return true;
    return false;
}

// A screen is ready once every handler on its holder says so (a frame and the game's own
// handler may both build content).
bool AllPrepared(Node* holder) {
    if (!holder) return true;
    for (const auto& component : holder->Components())
        if (auto* prepare = dynamic_cast<IPrepareScene*>(component.get());
            prepare && !prepare->OnScenePrepare())
            return false;
    return true;
}

std::string NameOf(const NodeRef& ref) {
    Node* node = ref.Get();
    return node ? node->name : std::string();
}

// The steps of a switch, shared by the faded and the fast path.
void WillLeave() {
    auto& s = State();
    Deliver(s.currentHolder.Get(), [](IGameScene& h) { h.OnWillLeaveScene(); });
    GameScene::OnWillSceneEntered.Raise(NameOf(s.currentHolder));
}

void Leave() {
    auto& s = State();
    // The name is taken before the handlers run, so the event below still carries it if one of
    // them destroys the holder.
    std::string name = NameOf(s.currentHolder);
    Deliver(s.currentHolder.Get(), [](IGameScene& h) { h.OnLeaveScene(); });
    if (Node* content = s.currentObj.Get()) content->SetActive(false);
    GameScene::OnSceneLeaved.Raise(name);
}

void Enter() {
    auto& s = State();
    // The content is active before the handlers hear OnEnterScene. The stored name changes only
    // after they return, so a handler that asks for SceneName there still gets the previous
    // screen.
    if (Node* content = s.currentObj.Get()) content->SetActive(true);
    Deliver(s.currentHolder.Get(), [](IGameScene& h) { h.OnEnterScene(); });
    s.sceneName = NameOf(s.currentHolder);
    GameScene::OnSceneEntered.Raise(s.sceneName);
}

void DidEnter() {
    auto& s = State();
    Deliver(s.currentHolder.Get(), [](IGameScene& h) { h.OnDidEnterScene(); });
    GameScene::OnDidSceneEntered.Raise(NameOf(s.currentHolder));
}

void Finish() {
    // changing is still true while listeners hear this, so a ChangeTo made by one of them returns
    // false.
    GameScene::onChangeScene.Raise(true);
    State().changing = false;
}

std::function<bool()> Prepared(bool underCover = false) {
    NodeRef holder = State().currentHolder;
    // An empty function means there is nothing to wait for; FastRoutine tests for it before
    // calling.
    if (!HasPrepareHandler(holder.Get())) return {};
    // The handlers are asked through their node each time, so a screen destroyed meanwhile
    // ends the wait instead of being called. Under the fade, the cover stays until the
    // drawer has made the screen's pictures under it (a share of each frame), so the first
    // frame that shows the screen finds them made.
    struct Wait {
        uint64_t entered = 0;
        int polls = 0;
    };
    // The counters are shared because a std::function can be copied, and each copy must go on with
    // the same count.
    auto wait = std::make_shared<Wait>();
    return [holder, underCover, wait] {
        if (!AllPrepared(holder.Get())) return false;
        const Engine* engine = Engine::Current();
        if (!underCover || !engine) return true;
        // The first poll that finds the handlers ready records the frame, so the frames they spent
        // preparing are not counted.
        if (wait->polls++ == 0) wait->entered = engine->FrameCount();
        return engine->CoverMayLift(wait->entered, wait->polls);
    };
}

void MakeCurrent(const std::string& name) {
    auto& s = State();
    // ChangeTo has checked the name with HasScene, so these subscripts find entries instead of
    // creating empty ones.
    s.currentHolder = s.sceneHolder[name];
    s.currentObj = s.sceneObj[name];
}

// The name is taken by value because the coroutine can outlive the call that started it; a
// reference could dangle after the first wait.
Routine SwitchRoutine(std::string name) {
    auto& s = State();
    GameScene::onChangeScene.Raise(false);
    // Time and transition are read once, so a new change time applies from the next switch, and
    // this switch keeps its transition alive even if the state gets another.
    float duration = s.changeTime;
    std::shared_ptr<Transition> transition = s.transition;
    Scheduler& scheduler = Engine::Current()->GetScheduler();
    // The first switch has no screen to leave and goes straight to the second half.
    if (s.currentHolder) {
        // Each half is a task of its own, kept in the state so that Clear can cancel it along with
        // the routine that waits for it.
        s.half = scheduler.Start(transition->TranslateOut(duration, WillLeave, Leave));
        co_await Routine::Finished(s.half);
    }
    MakeCurrent(name);
    s.half = scheduler.Start(transition->TranslateIn(duration, Enter, Prepared(true), DidEnter));
    co_await Routine::Finished(s.half);
    Finish();
}

Routine FastRoutine(std::string name) {
    auto& s = State();
    if (s.currentHolder) {
        WillLeave();
        Leave();
    }
    MakeCurrent(name);
    Enter();
    // Prepared captures the current holder, so it has to come after MakeCurrent.
    auto prepared = Prepared();
    while (prepared && !prepared())
        co_await Routine::NextFrame();
    DidEnter();
    Finish();
}

} // namespace

bool GameScene::ChangeTo(const std::string& sceneName, bool fast) {
    auto& s = State();
    if (s.changing) return false;
    // The nodes are looked up on first need; once that is done Init returns at once.
    if (!s.currentHolder || !s.currentObj) Init();
    if (!HasScene(sceneName)) {
        GameLog::Error(GameLog::SCENE(), "No screen named", sceneName);
        return false;
    }
    Engine* engine = Engine::Current();
    if (!engine) return false;
    // Set before Start: should the routine reach its end inside that call, the false from Finish
    // must be the last value written.
    s.changing = true;
    s.routine = engine->GetScheduler().Start(fast ? FastRoutine(sceneName) : SwitchRoutine(sceneName));
    return true;
}

const std::string& GameScene::SceneName() {
    return State().sceneName;
}

bool GameScene::IsChanging() {
    return State().changing;
}

void GameScene::Init() {
    auto& s = State();
    if (s.init) return;
    s.sceneHolder.clear();
    s.sceneObj.clear();
    Engine* engine = Engine::Current();
    Node* holderRoot = engine ? FirstActiveNamed(engine->Root(), "GameScene") : nullptr;
    Node* objRoot = engine ? FirstActiveNamed(engine->Root(), "Scenes") : nullptr;
    if (!holderRoot || !objRoot) {
        GameLog::Error(GameLog::SCENE(), "Holder is null");
        GameLog::Error(GameLog::SCENE(), "Holder Obj is null");
    } else {
        // Holders and contents are walked by one index but stored by name. With 3 holders and 2
        // contents the third holder gets no content from this walk, and HasScene needs both.
        for (size_t i = 0; i < holderRoot->ChildCount(); ++i) {
            Node& holder = holderRoot->Child(i);
            s.sceneHolder[holder.name] = holder;
            if (i < objRoot->ChildCount()) {
                Node& content = objRoot->Child(i);
                s.sceneObj[content.name] = content;
                content.SetActive(false);
            }
        }
    }
    // Set even when a root was not found, so the search is not repeated until Clear.
    s.init = true;
}

void GameScene::Clear() {
    auto& s = State();
    // The tasks are cancelled before the state is emptied, so no step of a running switch works on
    // cleared refs. changing is then reset by hand, as Finish will not run.
    s.routine.Cancel();
    s.half.Cancel();
    s.currentHolder = {};
    s.currentObj = {};
    s.sceneHolder.clear();
    s.sceneObj.clear();
    s.sceneName.clear();
    s.transition = std::make_shared<FadeTransition>();
    s.changing = false;
    s.init = false;
    OnSceneEntered.Clear();
    OnSceneLeaved.Clear();
    OnDidSceneEntered.Clear();
    s.changeTime = DEFAULT_CHANGE_TIME;
}

void GameScene::SetChangeTime(float seconds) {
    State().changeTime = seconds;
}

float GameScene::ChangeTime() {
    return State().changeTime;
}

// The arguments are ignored and the current transition is returned. Clear replaces that object, so
// the reference should not be kept past it.
Transition& GameScene::CreateTransition(const std::string&, bool) {
    return *State().transition;
}

namespace {
// Two levels above the current content: its parent holds the screens' contents, and the node above
// that is the one scaled. Null before the first switch, which makes both animations do nothing.
Node* PageLayer() {
    Node* content = State().currentObj.Get();
    Node* parent = content ? content->Parent() : nullptr;
    return parent ? parent->Parent() : nullptr;
}
} // namespace

void GameScene::AnimatePageRouteIn(float scale) {
    if (Node* layer = PageLayer()) Tween::Scale(*layer, scale, PAGE_ROUTE_TIME);
}

void GameScene::AnimatePageRouteOut() {
    if (Node* layer = PageLayer()) Tween::Scale(*layer, 1.0f, PAGE_ROUTE_TIME);
}

Node* GameScene::ContentOf(const std::string& sceneName) {
    auto& s = State();
    auto it = s.sceneObj.find(sceneName);
    return it == s.sceneObj.end() ? nullptr : it->second.Get();
}

bool GameScene::HasScene(const std::string& sceneName) {
    auto& s = State();
    auto holder = s.sceneHolder.find(sceneName);
    auto content = s.sceneObj.find(sceneName);
    // Being in the maps is not enough: both refs must still point to a node, so a destroyed screen
    // counts as missing.
    return holder != s.sceneHolder.end() && holder->second && content != s.sceneObj.end() && content->second;
}

} // namespace korvel
