/*
 * Checks the sliding rule on bare boards, with no screen or input queue. Boards are written as
 * text, tapped through TapRule::Tap and compared as text again. An accepted tap changes the board
 * and adds one entry to the MoveHistory passed with it, while a refused tap touches neither.
 * Planning and applying are also run as two separate steps, to show that only the second one moves
 * tiles.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>

#include "board/TapRule.h"
#include "board/WinCheck.h"

namespace korvel {
namespace {

// A stored board, as a restored game builds it.
Board Stored(const char* line, bool daily = true) {
    // The last false keeps the codes as the tiles' present places: 0 is the blank, -1 a hole and
    // -2 a block.
    return Board::FromCodes(BoardText::ParseLevelLine(line), daily, GameType::Classic, false);
}

std::string Text(const Board& board) {
    return BoardText::JoinLevelLine(board.GetPuzzleData());
}

struct TapCase {
    const char* name;
    const char* before;
    Coords tap;
    const char* after; // nullptr: refused, the board unchanged
    // Where the tapped tile lands: one cell towards the blank, which is the blank's old cell only
    // when the two were neighbours.
    Coords destination;
    // One per tile moved, so it equals the distance from the tap to the blank.
    size_t exchanges;
};

// CTest shows the case by its name, not as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class Taps : public testing::TestWithParam<TapCase> {};

TEST_P(Taps, SlideOrRefuse) {
    const auto& c = GetParam();
    Board board = Stored(c.before);
    MoveHistory history;
    auto plan = TapRule::Tap(board, history, c.tap);
    if (!c.after) {
        EXPECT_FALSE(plan);
        EXPECT_EQ(Text(board), c.before);
        EXPECT_EQ(history.Count(), 0);
        return;
    }
    ASSERT_TRUE(plan);
    EXPECT_EQ(Text(board), c.after);
    EXPECT_EQ(plan->destination, c.destination);
    EXPECT_EQ(plan->exchanges.size(), c.exchanges);
    // The tile nearest the blank goes first, so the blank walks to the tap: 0,1,2,3 becomes
    // 1,0,2,3, then 1,2,0,3, then 1,2,3,0.
    EXPECT_EQ(plan->exchanges.back().from, c.tap) << "the tapped tile is exchanged last";
    ASSERT_EQ(history.Count(), 1) << "a slide of several tiles is one move";
    EXPECT_EQ(history.Top()->cell, c.destination);
    EXPECT_EQ(history.Top()->tileId, board.matrix.At(c.destination).tileId);
}

// Fields run: name, board before, tap as row and column from 0, board after, destination,
// exchanges. In BlocksSlideAlong the block and the 1 each shift left, while the block beyond the
// tap stays.
INSTANTIATE_TEST_SUITE_P(
    Board, Taps,
    testing::Values(
        TapCase{"RightNeighbour", "1,2,3|4,0,5|6,7,8", {1, 2}, "1,2,3|4,5,0|6,7,8", {1, 1}, 1},
        TapCase{"LeftNeighbour", "1,2,3|4,0,5|6,7,8", {1, 0}, "1,2,3|0,4,5|6,7,8", {1, 1}, 1},
        TapCase{"NeighbourAbove", "1,2,3|4,0,5|6,7,8", {0, 1}, "1,0,3|4,2,5|6,7,8", {1, 1}, 1},
        TapCase{"NeighbourBelow", "1,2,3|4,0,5|6,7,8", {2, 1}, "1,2,3|4,7,5|6,0,8", {1, 1}, 1},
        TapCase{"RunOfThreeInARow", "0,1,2,3|4,5,6,7", {0, 3}, "1,2,3,0|4,5,6,7", {0, 2}, 3},
        TapCase{"RunOfThreeInARowLeftwards", "1,2,3,0|4,5,6,7", {0, 0}, "0,1,2,3|4,5,6,7", {0, 1}, 3},
        TapCase{"RunOfThreeInAColumn", "1,2|3,4|5,6|7,0", {0, 1}, "1,0|3,2|5,4|7,6", {1, 1}, 3},
        TapCase{"RunOfThreeInAColumnDownwards", "1,0|3,2|5,4|7,6", {3, 1}, "1,2|3,4|5,6|7,0", {2, 1}, 3},
        TapCase{"BlocksSlideAlong", "0,-2,1,-2|2,3,4,5", {0, 2}, "-2,1,0,-2|2,3,4,5", {0, 1}, 2},
        TapCase{"TappedBlockMoves", "0,1,-2|2,3,4", {0, 2}, "1,-2,0|2,3,4", {0, 1}, 2},
        TapCase{"HoleBetweenRefuses", "0,-1,1,2|3,4,5,6", {0, 2}, nullptr, {}, 0},
        TapCase{"HoleInColumnRefuses", "0,1|-1,2|3,4", {2, 0}, nullptr, {}, 0},
        TapCase{"NoTileCellBetweenRefuses", "0,-5,1|2,3,4", {0, 2}, nullptr, {}, 0},
        TapCase{"DiagonalRefuses", "1,2,3|4,0,5|6,7,8", {0, 0}, nullptr, {}, 0},
        TapCase{"OtherRowAndColumnRefuses", "1,2,3|4,5,6|7,8,0", {0, 1}, nullptr, {}, 0},
        TapCase{"BlankRefuses", "1,2,3|4,0,5|6,7,8", {1, 1}, nullptr, {}, 0},
        TapCase{"HoleRefuses", "-1,0|1,2", {0, 0}, nullptr, {}, 0},
        TapCase{"OutsideRefuses", "1,2|3,0", {5, 5}, nullptr, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapRule, HistoryCountsEveryAcceptedTapOnTopOfRestoredPlaceholders) {
    Board board = Stored("1,2,3|4,5,6|7,0,8", false);
    MoveHistory history;
    // Placeholders stand for the 37 moves made before the restore; they carry the count but no
    // real tile or cell.
    history.PushPlaceholders(37);
    EXPECT_EQ(history.Count(), 37);
    EXPECT_TRUE(history.Top()->placeholder);
    EXPECT_FALSE(TapRule::Tap(board, history, {0, 0}));
    EXPECT_EQ(history.Count(), 37);
    ASSERT_TRUE(TapRule::Tap(board, history, {2, 2}));
    EXPECT_EQ(history.Count(), 38);
    // Tile 8 went from (2, 2) to the blank's cell (2, 1); false marks a real move.
    EXPECT_EQ(*history.Top(), (MoveEntry{8, {2, 1}, false}));
    EXPECT_TRUE(WinCheck::IsSolvedOrdinary(board));

    history.PushPlaceholders(-4); // a broken save's negative count adds nothing
    EXPECT_EQ(history.Count(), 38);
    EXPECT_TRUE(history.Pop());
    // The pop took the one real move, so Clear has the 37 placeholders to drop before Pop can
    // fail.
    history.Clear();
    EXPECT_FALSE(history.Pop());
    EXPECT_EQ(history.Top(), nullptr);
}

TEST(TapRule, ACorruptSavesHugeMoveCountIsCountedWithoutStoringEntries) {
    constexpr int MOST = std::numeric_limits<int>::max();
    MoveHistory history;
    history.PushPlaceholders(MOST); // one entry each would take tens of gigabytes
    EXPECT_EQ(history.Count(), MOST);
    // With no entry stored, Top still answers with a placeholder: tile 0 at (0, 0).
    EXPECT_EQ(*history.Top(), (MoveEntry{0, {0, 0}, true}));
    Board board = Stored("1,2|3,0", false);
    ASSERT_TRUE(TapRule::Tap(board, history, {1, 0}));
    EXPECT_EQ(history.Count(), MOST) << "the count stays at the largest int";
    EXPECT_EQ(*history.Top(), (MoveEntry{3, {1, 1}, false}));
    EXPECT_TRUE(history.Pop());
    EXPECT_TRUE(history.Pop());
    // The move made at the limit was still kept: the first pop removes it and the second a
    // placeholder, leaving MOST - 1. Had it been lost, two pops would leave MOST - 2.
    EXPECT_EQ(history.Count(), MOST - 1);
    EXPECT_TRUE(history.Top()->placeholder);
}

TEST(TapRule, UnshuffledSnakeGameIsSolvedAgainByTheMoveThatRestoresIt) {
    Level level("0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0");
    // The type must be set before FromLevel, which lays out the numbers by it.
    level.gameType = GameType::Snake;
    Board board = Board::FromLevel(level);
    EXPECT_EQ(Text(board), "1,2,3,4|8,7,6,5|9,10,11,12|0,15,14,13");
    MoveHistory history;
    ASSERT_TRUE(TapRule::Tap(board, history, {3, 3})); // the run 15 14 13 slides left
    EXPECT_FALSE(WinCheck::IsSolved(board));
    // The first tap left 15,14,13,0 in the bottom row, so 15 now stands at (3, 0) and pushes the
    // run right again.
    ASSERT_TRUE(TapRule::Tap(board, history, {3, 0})); // and back
    EXPECT_TRUE(WinCheck::IsSolved(board));
    EXPECT_EQ(history.Count(), 2);
}

TEST(TapRule, PlanDoesNotChangeTheBoard) {
    Board board = Stored("0,1,2,3|4,5,6,7", false);
    auto plan = TapRule::Plan(board, {0, 3});
    ASSERT_TRUE(plan);
    EXPECT_EQ(Text(board), "0,1,2,3|4,5,6,7");
    // Each pair is from, then to. Every to is the cell the exchange before it emptied, so the list
    // only works in this order.
    EXPECT_EQ(plan->exchanges, (std::vector<Exchange>{{{0, 1}, {0, 0}}, {{0, 2}, {0, 1}}, {{0, 3}, {0, 2}}}));
    TapRule::Apply(board, *plan);
    EXPECT_EQ(Text(board), "1,2,3,0|4,5,6,7");
}

} // namespace
} // namespace korvel
