/*
 * Switches a button between its down and normal sets, stopping the set of the state being left
 * before running the other, so the two do not animate the same element at once.
 */
#include "ui/ButtonSimpleTransition.h"

namespace korvel {

void ButtonSimpleTransition::GatherSets() {
    Gather(downTransitions, downTransitionsTarget);
    Gather(normalTransitions, normalTransitionsTarget);
}

void ButtonSimpleTransition::OnAttach() {
    GatherSets();
    DoNormal(true);
}

void ButtonSimpleTransition::DoDown(bool immediate) {
    // Gathering again lets holders bound after attachment still count.
    GatherSets();
    Stop(normalTransitions);
    Run(downTransitions, immediate);
}

void ButtonSimpleTransition::DoNormal(bool immediate) {
    GatherSets();
    Stop(downTransitions);
    Run(normalTransitions, immediate);
}

void ButtonSimpleTransition::OnPointerDown(const PointerEvent&) {
    onDown.Raise();
    DoDown(false);
}

} // namespace korvel
