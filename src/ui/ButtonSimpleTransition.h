#pragma once
// A button's look: the down set runs when the finger lands, the normal set when it
// leaves; a click is announced without a change of look.

#include "platform/Event.h"
#include "ui/BaseTransition.h"

namespace korvel {

class ButtonSimpleTransition : public BaseTransition {
public:
    NodeRef downTransitionsTarget;
    NodeRef normalTransitionsTarget;
    std::vector<SimpleTransition*> downTransitions;
    std::vector<SimpleTransition*> normalTransitions;
    Event<> onDown;
    Event<> onClick;

    // Shows the normal look at once.
    void OnAttach() override;

    void DoDown(bool immediate);
    void DoNormal(bool immediate);
    void Menu_DoNormal() { DoNormal(true); }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { onClick.Raise(); }
    void OnPointerExit(const PointerEvent&) override { DoNormal(false); }

private:
    void GatherSets();
};

} // namespace korvel
