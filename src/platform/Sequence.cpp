/*
 * Builds a timeline through chained calls on a handle. Each call checks that the handle holds a
 * core, limits negative times to 0 and passes the work to the shared SequenceCore, which stores
 * the items. On an empty handle the calls do nothing and still return it, so a chain does not
 * break.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <memory>

#include "platform/SequenceCore.h"

namespace korvel {

using detail::TweenCore;

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    Start(core);
    return Sequence(core);
}

namespace {
detail::SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    // Unchecked: it holds because a Sequence gets its core only from Create, which makes a
    // SequenceCore.
    return static_cast<detail::SequenceCore*>(core.get());
}
} // namespace

Sequence& Sequence::Append(Tween tween) {
    // A sequence placed in itself would own itself and play itself without end.
    if (core && tween.core && tween.core != core)
        AsSequence(core)->Place(AsSequence(core)->duration, tween.core);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (core && tween.core && tween.core != core)
        AsSequence(core)->Place(AsSequence(core)->lastStart, tween.core);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    if (core && tween.core && tween.core != core) AsSequence(core)->Place(std::max(0.0f, at), tween.core);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core) AsSequence(core)->AppendInterval(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core) AsSequence(core)->Prepend(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core) AsSequence(core)->PlaceCallback(AsSequence(core)->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (core) AsSequence(core)->PlaceCallback(std::max(0.0f, at), std::move(fn));
    return *this;
}

} // namespace korvel
