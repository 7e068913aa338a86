#include "ui/ToggleSimpleTransition.h"

#include "platform/Engine.h"

namespace korvel {

void ToggleSimpleTransition::GatherSets() {
    Gather(onTransitions, onTransitionsTarget);
    Gather(offTransitions, offTransitionsTarget);
}

void ToggleSimpleTransition::OnAttach() {
    GatherSets();
    // The stored state is shown once the switch has been set up (its first frame).
    if (Engine* engine = Engine::Current())
        start = engine->GetScheduler().NextFrame(
            [this] {
                if (on)
                    DoOn(true, false);
                else
                    DoOff(false, false);
            },
            GetNode());
}

void ToggleSimpleTransition::Toggle() {
    if (on)
        DoOff(false, true);
    else
        DoOn(false, true);
}

void ToggleSimpleTransition::DoOn(bool immediate, bool useCallback) {
    GatherSets();
    on = true;
    Stop(offTransitions);
    Run(onTransitions, immediate);
    if (!useCallback) return;
    onClick.Raise();
    onOn.Raise();
}

void ToggleSimpleTransition::DoOff(bool immediate, bool useCallback) {
    GatherSets();
    on = false;
    Stop(onTransitions);
    Run(offTransitions, immediate);
    if (!useCallback) return;
    onClick.Raise();
    onOff.Raise();
}

} // namespace korvel
