#pragma once
// The screen navigator. The five screens all stay loaded: each is a holder node (carrying
// its handlers) under the first node whose name contains "GameScene", paired by child
// index with a content node under the first node whose name contains "Scenes"; both bear
// the screen's name. A switch hides one content tree and shows another behind a
// full-screen fade, telling the handlers in a fixed order:
//
//   onChangeScene(false) → A.OnWillLeaveScene → OnWillSceneEntered("A") → cover →
//   A.OnLeaveScene → A hidden → OnSceneLeaved("A") → B shown → B.OnEnterScene →
//   OnSceneEntered("B") → B.OnScenePrepare() until true → uncover → B.OnDidEnterScene →
//   OnDidSceneEntered("B") → onChangeScene(true)
//
// The first switch has no leaving half. The fast path does the same without the fade
// (and without onChangeScene(false)). A request while a switch runs is dropped; a name
// that is no screen is refused before anything starts.

#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"

namespace korvel {

class Node;
class Transition;

class GameScene {
public:
    // The five screens.
    static constexpr const char* MAIN = "MainScene";
    static constexpr const char* PLAY = "PlayScene";
    static constexpr const char* DAILY = "DailyScene";
    static constexpr const char* STATS = "StatsScene";
    static constexpr const char* AWARDS = "AwardsScene";
    // Each fade half until the app sets its own.
    static constexpr float DEFAULT_CHANGE_TIME = 1.0f;
    static constexpr float PAGE_ROUTE_TIME = 0.25f;

    // Raised with the name of the screen about to be left (the name is the system's own).
    static Event<const std::string&> OnWillSceneEntered;
    static Event<const std::string&> OnSceneEntered;
    static Event<const std::string&> OnSceneLeaved;
    static Event<const std::string&> OnDidSceneEntered;
    // false when a switch starts, true when it ends.
    static AtomicEvent<bool> onChangeScene;
    // Seconds of each fade half.
    static void SetChangeTime(float seconds);
    static float ChangeTime();

    // Starts a switch unless one runs. False when it was not started (a switch under way,
    // or no screen of that name; the latter is logged).
    static bool ChangeTo(const std::string& sceneName, bool fast = false);
    static const std::string& SceneName();
    static bool IsChanging();
    // Builds the name maps once from the scene (skipped while built).
    static void Init();
    // Forgets the screens, the running switch and the subscribers of the entered, left and
    // did-enter events, and the fade time (a reloaded scene rebuilds everything).
    static void Clear();
    static Transition& CreateTransition(const std::string& sceneName, bool isEnter);

    // Zooms the layer holding every screen (a dialog covering the page) and back.
    static void AnimatePageRouteIn(float scale);
    static void AnimatePageRouteOut();

    // The content node of a screen, or null.
    static Node* ContentOf(const std::string& sceneName);
    static bool HasScene(const std::string& sceneName);
};

} // namespace korvel
