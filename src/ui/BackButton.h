#pragma once
// The back key (Escape on the desktop, the mouse's back button, Android's back). Each
// frame at most one press is served, to the newest registered receiver: the newest
// dialog before older ones, dialogs before the screen under them. A press counts only
// while the whole interface takes input, no screen switch runs, the game is not paused
// by time scale, and more than half a second has passed since the last accepted press.

#include <vector>

#include "platform/Event.h"
#include "ui/IEscape.h"
#include "ui/SceneInstance.h"

namespace korvel {

class Engine;

class BackButton : public SceneInstance<BackButton> {
public:
    static constexpr const char* TYPE_NAME = "BackButton";
    static constexpr double timeEscapeInterval = 0.5;

    enum State { Working = 0, Suspended = 1, ResumeNextFrame = 2 };

    // Listens to the engine's back key and frames.
    explicit BackButton(Engine& engine);
    ~BackButton();

    // Append unless present (dialogs when created, screens when entered).
    static void AddBack(IEscape* receiver);
    static void RemoveBack(IEscape* receiver);
    // false suspends handling; true resumes from the next frame, so the press that ended
    // the suspension is not handled again.
    static void SetEnablePass(bool value);

    const std::vector<IEscape*>& Receivers() const { return onEscape; }

private:
    void Update();

    Engine& engine;
    std::vector<IEscape*> onEscape; // oldest first
    double timeEscape = -1e9;
    bool pressed = false;
    EventToken backToken = 0;
    EventToken updateToken = 0;
    static int active;
    CurrentInstance<BackButton> registration{this};
};

} // namespace korvel
