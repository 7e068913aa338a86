#pragma once
// The default random source: a 32-bit Mersenne Twister with an unbiased range mapping written
// out here, so a seed gives the same numbers with every standard library.

#include <cstdint>
#include <random>

#include "board/IRandom.h"

namespace korvel {

class SeededRandom : public IRandom {
public:
    // Seeded from the device's entropy source.
    SeededRandom();
    explicit SeededRandom(uint32_t seed) : engine(seed) {}

    int Range(int minInclusive, int maxExclusive) override;
    void Reseed(uint32_t seed) { engine.seed(seed); }

    // The shared source the board draws from unless a test injects its own; "--seed" reseeds it.
    static SeededRandom& Shared();

private:
    std::mt19937 engine;
};

} // namespace korvel
