#pragma once
// The base of the two look controllers: each owns two sets of transitions, one per state,
// gathered from two holder nodes (or given directly); a state change stops one set and
// runs the other.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/PointerReceiver.h"
#include "ui/SimpleTransition.h"

namespace korvel {

class BaseTransition : public Component, public IPointerReceiver {
public:
    static constexpr const char* DOWN_HOLDER = "[Down Transitions]";
    static constexpr const char* NORMAL_HOLDER = "[Normal Transitions]";

    // Adds the two empty holder nodes under the controller (an authoring aid); returns
    // them as (first, second).
    std::pair<Node*, Node*> CreateTransition();

    bool IsRaycastTarget() const override { return enabled; }
    bool TakesPress() const override { return true; }

protected:
    // The transitions on the holder and its descendants, unless `given` already has some.
    static void Gather(std::vector<SimpleTransition*>& given, const NodeRef& holder);
    static void Run(const std::vector<SimpleTransition*>& set, bool immediate);
    static void Stop(const std::vector<SimpleTransition*>& set);
};

} // namespace korvel
