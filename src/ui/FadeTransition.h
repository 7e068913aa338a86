#pragma once
// The screen switch's look: the scene fader covers the screen, then uncovers it.

#include "ui/Transition.h"

namespace korvel {

class FadeTransition : public Transition {
public:
    Routine::Awaiter CoTransitionOut(float duration) override;
    Routine::Awaiter CoTransitionIn(float duration) override;
};

} // namespace korvel
