#pragma once
// The timeline behind Sequence: placed tweens and callbacks played on the sequence's own
// clock. The tweens placed in it are played by it alone and end with it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/TweenCore.h"

namespace korvel::detail {

class SequenceCore : public TweenCore {
public:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };

    SequenceCore() { ease = Ease::Linear; }

    double Duration() const override { return duration; }

    void Place(double at, std::shared_ptr<TweenCore> tween);
    void PlaceCallback(double at, std::function<void()> fn);
    void Prepend(double seconds);
    void AppendInterval(double seconds);

    double duration = 0;
    double lastStart = 0;
    std::vector<Item> items;

protected:
    void Goto(double t, int loopIndex) override;
    void BeginLoop(int) override { Replay(); }
    void RewindState() override { Replay(); }
    void Killed() override;

private:
    // Children back to their start values, the last placed first so the earliest wins.
    void Replay();
};

} // namespace korvel::detail
