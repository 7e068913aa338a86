/*
 * Gathers transition components from a holder's subtree and starts or stops them as a set, for
 * controllers that keep one set per state.
 */
#include "ui/BaseTransition.h"

namespace korvel {

std::pair<Node*, Node*> BaseTransition::CreateTransition() {
    Node& down = GetNode().AddChild(DOWN_HOLDER);
    Node& normal = GetNode().AddChild(NORMAL_HOLDER);
    return {&down, &normal};
}

void BaseTransition::Gather(std::vector<SimpleTransition*>& given, const NodeRef& holder) {
    // A filled list is taken as complete, so transitions added to the holder later are not picked
    // up. An empty one is searched again on the next call.
    if (!given.empty()) return;
    Node* node = holder.Get();
    if (!node) return;
    node->Visit([&given](Node& n) {
        for (const auto& c : n.Components())
            if (auto* t = dynamic_cast<SimpleTransition*>(c.get())) given.push_back(t);
        return true;
    });
}

void BaseTransition::Run(const std::vector<SimpleTransition*>& set, bool immediate) {
    for (SimpleTransition* t : set)
        t->DoTransition(immediate);
}

void BaseTransition::Stop(const std::vector<SimpleTransition*>& set) {
    for (SimpleTransition* t : set)
        t->KillTransitions();
}

} // namespace korvel
