#pragma once
// Chooses and orders the daily puzzles: figures of the shape library, some with blocks set in
// symmetric places, every one connected and roomy enough for tiles to pass each other, sizes
// rising from 4 × 4 to 8 × 8 and, within a size, the count of numbers rising.

#include <cstdint>
#include <string>
#include <vector>

#include "ShapeLibrary.h"
#include "board/SeededRandom.h"

namespace korvel::levelgen {

struct Puzzle {
    std::string family;
    BoardCodes codes;
    int numbers = 0;
    int blocks = 0;
};

struct SizeBand {
    int side;
    int count;
    int minNumbers;
    int maxNumbers;
};

class DailyPlanner {
public:
    static constexpr int MIN_NUMBERS = 8;
    // Share of tile cells that must sit in a full 2 × 2 square of tile cells.
    static constexpr double MIN_ROOMY_SHARE = 0.6;
    static constexpr int VARIANTS_PER_SHAPE = 12;

    explicit DailyPlanner(uint32_t seed) : random(seed) {}

    // The default bands: 420 puzzles.
    static std::vector<SizeBand> DefaultBands();

    std::vector<Puzzle> Plan(const std::vector<SizeBand>& bands);

    // Connected, enough numbers, roomy.
    static bool Fits(const BoardCodes& codes);

private:
    std::vector<Puzzle> Candidates(const Shape& shape);
    std::vector<Puzzle> PlanBand(const SizeBand& band);

    SeededRandom random;
};

} // namespace korvel::levelgen
