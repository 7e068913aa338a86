#pragma once
// Chooses and orders the daily puzzles: figures of the shape library, some with blocks set in
// symmetric places, every one connected, roomy enough for tiles to pass each other and
// scattered well by the game's shuffle; sizes rising from 4 × 4 to 8 × 8 and, within a size,
// the count of numbers rising gently while the figure changes from day to day.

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
    // Share of numbers the game's shuffle leaves at home (ShuffleStrength::HomeShare).
    double homeShare = 0;
    // The figure widened where the shuffle could not get through.
    bool reshaped = false;
};

struct SizeBand {
    int side;
    int count;
    int minNumbers;
    int maxNumbers;
};

// What the planner measured, for the tool's summary.
struct PlanReport {
    int candidatesMeasured = 0;
    int candidatesTooStill = 0; // left out: the shuffle left too many numbers at home
    int figuresReshaped = 0;
    int figuresUsed = 0;
    double worstHomeShare = 0;
    int linesTooStill = 0; // lines above MAX_HOME_SHARE
    double meanHomeShare = 0;
    int repeatsWithinWeek = 0;
    int plainSquares = 0; // lines without a hole
};

class DailyPlanner {
public:
    static constexpr int MIN_NUMBERS = 8;
    // Share of tile cells that must sit in a full 2 × 2 square of tile cells.
    static constexpr double MIN_ROOMY_SHARE = 0.6;
    static constexpr int VARIANTS_PER_SHAPE = 12;
    // A puzzle whose shuffle leaves more of its numbers at home than this is not used.
    static constexpr double MAX_HOME_SHARE = 0.25;
    // No figure comes back within this many consecutive days.
    static constexpr int WEEK = 7;
    // Within a size, a week has at most this many numbers less on average than the week before.
    static constexpr double MAX_WEEK_DIP = 1.0;

    explicit DailyPlanner(uint32_t seed) : random(seed) {}

    // The default bands: 420 puzzles.
    static std::vector<SizeBand> DefaultBands();

    // Throws std::runtime_error when a band cannot be filled under the rules above.
    std::vector<Puzzle> Plan(const std::vector<SizeBand>& bands);
    const PlanReport& Report() const { return report; }

    // Connected, enough numbers, roomy.
    static bool Fits(const BoardCodes& codes);
    // The figure of a template: its holes (blocks count as cells of the board), the same for
    // every turn and mirror image of it.
    static BoardCodes Figure(const BoardCodes& codes);
    // Lines i < j with the same figure and j − i < WEEK.
    static int RepeatsWithinWeek(const std::vector<Puzzle>& puzzles);
    // The measured figures of a list of puzzles (their home shares measured) into `report`.
    static void Summarise(const std::vector<Puzzle>& all, PlanReport& report);

private:
    std::vector<Puzzle> Candidates(const Shape& shape);
    std::vector<Puzzle> Scattered(std::vector<Puzzle> candidates);
    std::vector<Shape> WithWidenedNecks(const Shape& shape);
    std::vector<Puzzle> PlanBand(const SizeBand& band);
    static std::vector<Puzzle> OrderWeekly(std::vector<Puzzle> chosen, const SizeBand& band);

    SeededRandom random;
    PlanReport report;
};

} // namespace korvel::levelgen
