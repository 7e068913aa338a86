#pragma once
// The small demonstration board of the game tutorial: tiles laid out in the target order of
// one game type, pulsing one after the other in that order, over and over, until the board
// goes.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace korvel {

class Node;

class TutorialGameBoard : public Component {
public:
    static constexpr float FIRST_DELAY = 0.5f;
    static constexpr float DELAY_BY_TILE = 0.125f;
    static constexpr float CYCLE_PAUSE = 1.25f;
    static constexpr float PULSE_SCALE = 1.075f;

    // The numbered tiles in the order they pulse (the target order of the game type).
    std::vector<Node*> tile;
    Sequence sequence;

    // The four demonstration boards, by the tutorial's index (classic, snake, spiral,
    // daily) as board text; an index out of range gives the classic one.
    static std::vector<std::string> Template(int index);
    // A copy of template `index` filling `parent`.
    static TutorialGameBoard& Build(Node& parent, int index);

    // Every tile back at scale 1, the running loop stopped.
    void DoKill();
    void StartPulse();
    // One cycle over `tiles` after `delay`; the next follows CYCLE_PAUSE after it ends.
    void Tweening(const std::vector<Node*>& tiles, float delay);

    void OnDestroy() override { DoKill(); }
};

} // namespace korvel
