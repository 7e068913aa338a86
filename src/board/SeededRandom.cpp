#include "board/SeededRandom.h"

namespace korvel {

SeededRandom::SeededRandom() : engine(std::random_device{}()) {}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the top sliver of the 32-bit range so every value is equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do
        draw = engine();
    while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

SeededRandom& SeededRandom::Shared() {
    static SeededRandom shared;
    return shared;
}

} // namespace korvel
