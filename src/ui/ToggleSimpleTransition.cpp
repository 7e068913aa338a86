/*
 * Switches between two sets of transitions. DoOn and DoOff store the state, stop the opposite set,
 * run their own and then raise events if asked; Toggle uses them animated and with events, Start
 * without events.
 */
#include "ui/ToggleSimpleTransition.h"

namespace korvel {

void ToggleSimpleTransition::GatherSets() {
    Gather(onTransitions, onTransitionsTarget);
    Gather(offTransitions, offTransitionsTarget);
}

void ToggleSimpleTransition::OnAttach() {
    GatherSets();
}

void ToggleSimpleTransition::Start() {
    if (on)
        DoOn(true, false);
    else
        DoOff(false, false);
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
    // Both sets may drive the same nodes, so the opposite one stops before this one starts.
    Stop(offTransitions);
    Run(onTransitions, immediate);
    if (!useCallback) return;
    // State and look have already switched, so a listener reading On() gets the new value.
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
