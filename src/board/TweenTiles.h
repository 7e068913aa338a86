#pragma once
// The solve celebrations: the tiles pulse one after another, then, half a second after the
// last pulse, the game goes on. Two patterns: a diagonal wave across the whole board (every
// solved board) and a pulse in the order of the numbers (the tutorial's small boards).
// A pulse scales a tile to endScale over endDuration and back to 1 over endDuration.

#include <functional>
#include <vector>

#include "board/Array2D.h"
#include "platform/Sequence.h"

namespace korvel {

class BaseTile;
class Node;
class PuzzleController;

class TweenTiles {
public:
    using Callback = std::function<void()>;
    static constexpr int DAILY = 3;

    // Types 0, 1 and 2 pulse in number order, 3 is the wave; any other type throws
    // std::invalid_argument "Unknown tween type=" and the type.
    static Sequence Play(PuzzleController& controller, Callback start, Callback end, int tweenType);
    static Sequence Linear(const Array2D<BaseTile*>& matrix, Callback start, Callback end);
    // Pulses the nodes one after the other, delayByTile apart, after `delay`; none for no nodes.
    static Sequence DoByNumber(const std::vector<Node*>* tiles, Callback start, Callback end, float delay,
                               float delayByTile, float scaleX);
    static Sequence Daily(const Array2D<BaseTile*>& matrix, Callback start, Callback end);
};

} // namespace korvel
