#pragma once
// A uniform integer source. The shuffle draws from one; tests and "--seed" inject a seeded one.

namespace korvel {

class IRandom {
public:
    virtual ~IRandom() = default;
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

} // namespace korvel
