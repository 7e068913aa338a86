#pragma once
// One additive pattern database of a small rectangle (at most 16 cells): for every placement
// of the tiles of one group, the fewest moves of those tiles alone that bring them home, the
// blank's whereabouts taken into account but moves of other tiles counted as free. The tables
// of disjoint groups add up to a lower bound of the moves left.
//
// Each entry is kept in four bits, as the excess over the group's Manhattan distance halved:
// every counted move carries one tile one cell, so the value and the distance have the same
// parity and the excess is even. An excess past 30 would be stored as 30, still a lower bound.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvel {

class PatternDatabase {
public:
    static constexpr int MAX_CELLS = 16;
    static constexpr int MAX_HALF_EXCESS = 15;
    static constexpr std::size_t MAX_ENTRIES = std::size_t{1} << 28;

    // Builds the table by a breadth-first search backwards from the goal; `groupGoals` are the
    // goal cells of the group's tiles, `blankGoal` the blank's. `cancel` is polled now and
    // then; a cancelled build gives none. Throws std::invalid_argument for a shape it cannot hold.
    static std::unique_ptr<PatternDatabase> Build(int rows, int columns, int blankGoal, std::vector<int> groupGoals,
                                                  const std::atomic<bool>* cancel = nullptr);

    // The same build in steps, for a caller that has no thread to spare: each Advance works
    // through at most `entries` frontier entries (a few thousand take well under a
    // millisecond) and says whether the table is complete; then Take gives it.
    class Filler;
    class Stepwise {
    public:
        // Throws std::invalid_argument as Build does.
        Stepwise(int rows, int columns, int blankGoal, std::vector<int> groupGoals);
        ~Stepwise();
        bool Advance(std::size_t entries);
        std::unique_ptr<PatternDatabase> Take(); // none before the table is complete
    private:
        std::unique_ptr<PatternDatabase> db;
        std::unique_ptr<Filler> filler;
    };

    // A table from the entries Packed() gave; none when their count does not fit the shape.
    static std::unique_ptr<PatternDatabase> FromPacked(int rows, int columns, int blankGoal,
                                                       std::vector<int> groupGoals, std::vector<uint8_t> packed);

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    int BlankGoal() const { return blankGoal; }
    const std::vector<int>& GroupGoals() const { return groupGoals; }

    // The index of a placement: positions[j] is where the tile of groupGoals[j] stands.
    uint32_t Index(const int* positions) const;
    // The fewest moves of the group's tiles from the placement `positions`.
    int Value(const int* positions) const;

    // Placements in the table.
    std::size_t Size() const { return size; }
    // Two entries a byte, the even index in the low four bits.
    const std::vector<uint8_t>& Packed() const { return packed; }
    // Entries whose excess was cut to the most four bits hold (counted by a build).
    std::size_t Saturated() const { return saturated; }

    // The bytes Packed() holds for a table of this shape.
    static std::size_t PackedBytes(int cells, std::size_t groupSize);

private:
    PatternDatabase(int rows, int columns, int blankGoal, std::vector<int> groupGoals);
    void Unrank(uint32_t index, int* positions) const;
    int Manhattan(const int* positions) const;
    bool Fill(const std::atomic<bool>* cancel);

    int rows;
    int columns;
    int cells;
    int blankGoal;
    std::vector<int> groupGoals;
    std::size_t size = 0;
    std::size_t saturated = 0;
    // distance[j * cells + cell]: steps from `cell` to the goal of groupGoals[j].
    std::vector<uint8_t> distance;
    std::vector<uint8_t> packed;
};

} // namespace korvel
