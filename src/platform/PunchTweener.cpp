/*
 * Adds a sine wave of linearly falling height to the scale that Begin captured.
 */
#include "platform/PunchTweener.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"

namespace korvel::detail {

PunchTweener::PunchTweener(Node& node, Vec2 punch, double duration, int vibrato, float elasticity)
    : node(&node), punch(punch), duration(duration), vibrato(std::max(1, vibrato)),
      elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    subject = Owner(node);
    target = &node;
}

void PunchTweener::Begin() {
    start = node->localScale;
}

void PunchTweener::Goto(double loopTime, int) {
    // A zero duration gives p = 1, where the swing is 0 and the scale equals start.
    double p = duration > 0 ? std::min(1.0, loopTime / duration) : 1;
    double swing = (1 - p) * std::sin(p * 3.14159265358979 * vibrato);
    // With vibrato 2 and elasticity 0.5, p = 0.75 gives a swing of -0.25, softened to -0.125.
    if (swing < 0) swing *= elasticity;
    node->localScale = start + punch * static_cast<float>(swing);
}

void PunchTweener::RewindState() {
    node->localScale = start;
}

} // namespace korvel::detail
