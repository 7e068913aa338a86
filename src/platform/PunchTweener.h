#pragma once
// Shakes a node's scale towards start + punch and back, in swings that shrink to nothing;
// elasticity (0 … 1) is how far each swing goes past the start the other way.

#include "platform/Geometry.h"
#include "platform/TweenCore.h"

namespace korvel {
class Node;
}

namespace korvel::detail {

class PunchTweener : public TweenCore {
public:
    PunchTweener(Node& node, Vec2 punch, double duration, int vibrato, float elasticity);

    double Duration() const override { return duration; }

protected:
    void Begin() override;
    void Goto(double loopTime, int loopIndex) override;
    void RewindState() override;

private:
    Node* node; // safe: the node is the tween's subject, so the tween stops with it
    Vec2 punch;
    Vec2 start;
    double duration;
    int vibrato;
    float elasticity;
};

} // namespace korvel::detail
