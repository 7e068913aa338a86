#pragma once
// The ways a daily board is solved toward its goal (DailyGoal), each on its own. Every strategy
// works on a copy of the board and returns the cells to tap from the board as given, or nothing
// when it does not get through; none changes what another sees. DailySolver tries them in turn.

#include <atomic>
#include <optional>
#include <vector>

#include "board/BoardText.h"
#include "solver/DailyGoal.h"

namespace korvel {

class DailyStrategies {
public:
    using Moves = std::vector<int>;

    // Orders in which the filling takes the cells: farthest from the blank's goal first (ties in
    // reading order, or against it), plain reading order, column by column.
    enum class FillOrder { FarthestFirst, FarthestFirstAgainstReading, Reading, Columns };

    // `goalCodes`: the goal the strategies aim at (DailyGoal::Make, with a parity that fits).
    // `board` and `goal` must outlive this.
    DailyStrategies(const BoardCodes& board, const DailyGoal& goal, const std::vector<int>& goalCodes,
                    const std::atomic<bool>* cancel = nullptr);

    const DailyTarget& Plain() const { return plain; }
    // The free cells form one piece that no single cell splits.
    bool WithoutNeck() const { return withoutNeck; }
    bool Cancelled() const;

    // A shape without a neck, filled ear by ear toward a 2 x 3 core (EarFill), the nearest core
    // first; with two blocks or more, two of them are given core cells, which makes any parity
    // right. The plain filling order's answer is taken instead when it is shorter. Nothing for
    // a shape with a neck.
    std::optional<Moves> EarFillToCore() const;

    // Dead ends and squares of four hanging on one cell fixed first (a square's three other tiles
    // never leave and only turn round: turned right, or their turn taken as the goal when the
    // numbers stay in order), the rest filled ear by ear, the squares of a chain leading to the
    // blank's goal turned last.
    std::optional<Moves> SquaresFirst(const DailyTarget& target) const;

    // Cells filled one by one in `order`, never cutting the free region in two, a cell that would
    // be left with a single way in filled together with its neighbour; the last few cells searched
    // outright. `reserveCore` keeps the cells nearest the blank's goal for that search; `guided`
    // lets a larger last region be searched best first when the outright search fails.
    std::optional<Moves> FillInOrder(const DailyTarget& target, FillOrder order, bool reserveCore,
                                     bool guided) const;

    // The pieces the shape falls into at its necks, leaf by leaf, each with a goal of its own
    // (ComponentFill).
    std::optional<Moves> PieceByPiece() const;

    // Behind a neck blocks cannot trade places with those of the rest, so each part has a parity
    // of its own that the goal may miss. A block's goal traded with the number (or the blank) just
    // before or after it in reading order keeps the numbers in order and flips a parity: such
    // goals, one trade or two, are tried (squares first, else the first filling order), at most
    // `goals` of them. The limit counts work, not time, so a busy machine finds the same answer.
    static constexpr int TRADED_GOALS = 64;
    std::optional<Moves> TradedGoals(int goals = TRADED_GOALS) const;

private:
    bool Before(FillOrder order, int a, int b) const;

    const BoardCodes& board;
    const DailyGoal& goal;
    const std::atomic<bool>* cancel;
    int cells;
    DailyTarget plain;
    bool withoutNeck;
    // Distances from the plain goal's blank cell: the farthest cells are filled first.
    std::vector<int> distance;
    // The cells nearest the blank's goal, kept free for the last search when the core is reserved,
    // so the last region is a compact patch rather than what the filling happened to leave.
    std::vector<char> core;
    // Per cell its place when the board is read column by column.
    std::vector<int> columnOrder;
};

} // namespace korvel
