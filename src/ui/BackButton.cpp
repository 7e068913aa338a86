/*
 * Turns back presses into at most one OnEscape call a frame. The input event only sets a flag;
 * Update, run by the engine's update event, takes the flag and either serves it to the last
 * receiver in the list or drops it. The list holds raw pointers it does not own, so a receiver
 * must be removed before it dies.
 */
#include "ui/BackButton.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "log/GameLog.h"
#include "ui/GameScene.h"
#include "ui/UIController.h"

namespace korvel {

int BackButton::active = BackButton::Working;

BackButton::BackButton(Engine& engine) : engine(engine) {
    active = Working;
    backToken = engine.GetInput().onBack.Subscribe([this] { pressed = true; });
    updateToken = engine.onUpdate.Subscribe([this] { Update(); });
}

BackButton::~BackButton() {
    engine.GetInput().onBack.Unsubscribe(backToken);
    engine.onUpdate.Unsubscribe(updateToken);
}

void BackButton::AddBack(IEscape* receiver) {
    BackButton* back = Peek();
    if (!back || !receiver) return;
    if (std::find(back->onEscape.begin(), back->onEscape.end(), receiver) == back->onEscape.end())
        back->onEscape.push_back(receiver);
}

void BackButton::RemoveBack(IEscape* receiver) {
    if (BackButton* back = Peek()) std::erase(back->onEscape, receiver);
}

void BackButton::SetEnablePass(bool value) {
    active = value ? ResumeNextFrame : Suspended;
}

void BackButton::Update() {
    // The press is this frame's only: one that is not served now is gone.
    bool released = std::exchange(pressed, false);
    // The flag was already taken above, so a press in the resuming frame is dropped.
    if (active == ResumeNextFrame) {
        active = Working;
        return;
    }
    if (active == Suspended || engine.TimeScale() <= 0) return;
    if (!released || !UIController::IsBlocksRaycasts() || GameScene::IsChanging()) return;
    double now = engine.Time();
    if (now - timeEscape <= timeEscapeInterval) return;
    // Stamped before the list is checked, so a press with no receiver also starts the interval:
    // after one at 10.0 s, a press at 10.4 s is dropped and one at 10.6 s counts.
    timeEscape = now;
    if (onEscape.empty()) return;
    IEscape* receiver = onEscape.back();
    GameLog::Print(GameLog::UI(), "Button", "HardwareBack");
    bool removeLast = true;
    receiver->OnEscape(removeLast);
    // The receiver may have unregistered itself (a dialog closing at once).
    if (removeLast) std::erase(onEscape, receiver);
}

} // namespace korvel
