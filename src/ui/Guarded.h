#pragma once
// A handler that does nothing once its owner's lifetime is over. For subscriptions to
// events of components that may be destroyed before or after the subscriber (a sibling
// on the same node, a scroll view elsewhere): the subscriber never has to reach back into
// a component that may already be gone to unsubscribe.

#include <utility>

#include "platform/Lifetime.h"

namespace korvel {

template <class F> auto Guarded(const Lifetime& owner, F fn) {
    return [alive = owner.Weak(), fn = std::move(fn)](auto&&... args) {
        if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
}

} // namespace korvel
