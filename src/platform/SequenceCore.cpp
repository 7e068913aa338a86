/*
 * Keeps placed tweens and callbacks with their start times and plays them from the sequence's
 * clock. Placing an item stretches the duration where needed; Goto then brings each due child up
 * to the given time, and Replay clears the done marks for another round.
 */
#include "platform/SequenceCore.h"

#include <algorithm>

namespace korvel::detail {

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween) {
    tween->inSequence = true;
    lastStart = at;
    // An item at 1 lasting 2 stretches a duration of 2 to 3; one that ends earlier changes
    // nothing.
    duration = std::max(duration, at + tween->FullDuration());
    items.push_back({at, std::move(tween), nullptr, false});
}

void SequenceCore::PlaceCallback(double at, std::function<void()> fn) {
    lastStart = at;
    duration = std::max(duration, at);
    items.push_back({at, nullptr, std::move(fn), false});
}

void SequenceCore::Prepend(double seconds) {
    for (auto& item : items)
        item.start += seconds;
    lastStart = 0; // a join after it starts with the interval
    duration += seconds;
}

void SequenceCore::AppendInterval(double seconds) {
    lastStart = duration; // a join after it starts where the interval starts
    duration += seconds;
}

void SequenceCore::Goto(double t, int) {
    for (size_t i = 0; i < items.size(); ++i) {
        // Skips instead of stopping: items lie in the order they were added, not by start time.
        if (items[i].done || t < items[i].start) continue;
        if (items[i].callback) {
            items[i].done = true;
            auto fn = items[i].callback; // the callback may change this sequence
            fn();
            if (!Alive()) return;
            continue;
        }
        std::shared_ptr<TweenCore> child = items[i].tween;
        if (!child->Alive()) {
            items[i].done = true;
            continue;
        }
        // Advance takes a step, not a time: at 2.5, a child started at 2 and standing at 0.3 moves
        // on by 0.2.
        child->Advance(t - items[i].start - child->position);
        if (child->Finished()) items[i].done = true;
        if (!Alive()) return;
    }
}

void SequenceCore::Killed() {
    for (auto& item : items)
        if (item.tween && !item.tween->Finished()) item.tween->Kill(false);
}

void SequenceCore::Replay() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
        it->done = false;
    }
}

} // namespace korvel::detail
