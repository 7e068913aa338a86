#pragma once
// A garland of flags: AnimateFlags shows it, lifts every flag and lets them fall back to
// their places one after another, each shown from the start of its fall (with reduced
// motion they all hang in place at once). The animations die with the garland.

#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"

namespace korvel {

class FlagsAnimate final : public Component {
public:
    static constexpr float LIFT = 50;      // units each flag starts above its place
    static constexpr float FALL = 1;       // seconds of each flag's fall
    static constexpr float STAGGER = 0.2f; // seconds between two flags' starts

    std::vector<NodeRef> flags;

    void AnimateFlags();
};

} // namespace korvel
