#pragma once
// One small animated change of a control's look (a colour, a shadow colour, a position)
// towards a target. Controllers run a set of them per state; a transition that is
// destroyed stops its animation.

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace korvel {

class SimpleTransition : public Component {
public:
    ~SimpleTransition() override { sequence.Kill(); }

    virtual void DoTransition(bool immediate) = 0;
    virtual void KillTransitions() { sequence.Kill(); }

    // The running animation (none when nothing had to move).
    Sequence sequence;
};

} // namespace korvel
