#pragma once
// One additive pattern database of a small rectangle (at most 16 cells): for every placement
// of the tiles of one group, the fewest moves of those tiles alone that bring them home, the
// blank's whereabouts taken into account but moves of other tiles counted as free. The tables
// of disjoint groups add up to a lower bound of the moves left.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvel {

class PatternDatabase {
public:
    static constexpr int MAX_CELLS = 16;

    // Builds the table by a breadth-first search backwards from the goal; `groupGoals` are the
    // goal cells of the group's tiles, `blankGoal` the blank's.
    PatternDatabase(int rows, int columns, int blankGoal, std::vector<int> groupGoals);

    const std::vector<int>& GroupGoals() const { return groupGoals; }

    // The index of a placement: positions[j] is where the tile of groupGoals[j] stands.
    uint32_t Index(const int* positions) const;
    uint8_t Lookup(uint32_t index) const { return table[index]; }

    std::size_t Size() const { return table.size(); }

private:
    void Unrank(uint32_t index, int* positions) const;
    void Build();

    int rows;
    int columns;
    int cells;
    int blankGoal;
    std::vector<int> groupGoals;
    std::vector<uint8_t> table;
};

} // namespace korvel
