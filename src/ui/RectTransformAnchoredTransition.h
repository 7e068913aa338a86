#pragma once
// Moves a rectangle's anchored position to a target (a switch's knob).

#include "platform/Ease.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "ui/SimpleTransition.h"

namespace korvel {

class RectTransformAnchoredTransition : public SimpleTransition {
public:
    NodeRef target;
    Vec2 position;
    float duration = 0.1f;
    Ease ease = Ease::Linear;

    void DoTransition(bool immediate) override;
};

} // namespace korvel
