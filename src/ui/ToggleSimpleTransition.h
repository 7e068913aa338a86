#pragma once
// A two-state switch's look. It flips on the press, before the finger lifts: onClick,
// then exactly one of onOn / onOff. Setting On changes only the stored state; the look
// follows at the next DoOn / DoOff (the first frame after it is made shows it without
// events: on at once, off through the transitions' own durations).

#include "platform/Event.h"
#include "ui/BaseTransition.h"

namespace korvel {

class ToggleSimpleTransition : public BaseTransition {
public:
    bool on = false;
    NodeRef onTransitionsTarget;
    NodeRef offTransitionsTarget;
    std::vector<SimpleTransition*> onTransitions;
    std::vector<SimpleTransition*> offTransitions;
    Event<> onClick;
    Event<> onOn;
    Event<> onOff;

    void OnAttach() override;
    // Shows the stored state without events.
    void Start() override;

    bool On() const { return on; }
    void SetOn(bool value) { on = value; }
    void Toggle();
    void DoOn(bool immediate, bool useCallback);
    void DoOff(bool immediate, bool useCallback);

    void OnPointerDown(const PointerEvent&) override { Toggle(); }

private:
    void GatherSets();
};

} // namespace korvel
