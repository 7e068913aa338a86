/*
 * Checks win detection on boards written as text, with a bar between rows. Table cases give daily
 * boards to the daily rule, which also reports a fill share, and ordinary boards to the rule that
 * compares cells with the order of the game type. The last test passes a level as well, whose mode
 * picks between the two rules and whose fill receives the daily result.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "board/WinCheck.h"

namespace korvel {
namespace {

Board Stored(const char* line, bool daily) {
    return Board::FromCodes(BoardText::ParseLevelLine(line), daily, GameType::Classic, false);
}

struct DailyCase {
    const char* name;
    const char* board;
    bool solved;
    float fill;
};

// CTest shows the case by its name, not as raw bytes.
void PrintTo(const DailyCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyCheck : public testing::TestWithParam<DailyCase> {};

// fill starts at -1, a value no case expects, so a check that returns without setting it fails
// here.
TEST_P(DailyCheck, SolvedAndFill) {
    const auto& c = GetParam();
    float fill = -1.0f;
    EXPECT_EQ(WinCheck::IsSolvedDaily(Stored(c.board, true), fill), c.solved);
    EXPECT_FLOAT_EQ(fill, c.fill);
}

// Fill is the run of correct numbers from the start divided by the count of numbers: 2,1|3,0
// breaks at once and gives 0/3. Codes below zero are skipped, so the third board reads 1, 2, 3, 4
// and gives 4/4.
INSTANTIATE_TEST_SUITE_P(Boards, DailyCheck,
                         testing::Values(
                             // 9 numbers, 1 2 3 in place and 5 next: 3/9.
                             DailyCase{"ThreeOfNine", "1,2,3|5,4,6|7,8,9|0,-1,-1", false, 3.0f / 9.0f},
                             DailyCase{"Solved", "1,2,3|4,5,6|7,8,9|0,-1,-1", true, 1.0f},
                             DailyCase{"HolesAndBlocksBetweenIgnored", "-1,1,-2|2,-1,3|-2,4,0", true, 1.0f},
                             DailyCase{"BlankAndBlocksAfterTheLast", "1,2,3|4,-2,0", true, 1.0f},
                             // The blank before the last number: false, fill as at the last correct number.
                             DailyCase{"BlankBeforeTheLast", "1,2,3|0,4,5", false, 2.0f / 5.0f},
                             DailyCase{"BlankFirst", "0,1|2,3", false, 0.0f},
                             DailyCase{"FirstWrong", "2,1|3,0", false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spiral order runs clockwise and inwards, and the blank must sit on its last cell: the centre of
// the 3x3 board, but row 3, column 2 of the 4x4 one.
TEST(WinCheck, OrdinaryGameWantsEveryCellInTheTargetOrder) {
    struct Case {
        const char* board;
        GameType type;
        bool solved;
    };
    const Case cases[] = {{"1,2,3|4,5,6|7,8,0", GameType::Classic, true},
                          {"1,2,3|4,5,6|7,0,8", GameType::Classic, false},
                          {"1,2,3|6,5,4|7,8,0", GameType::Snake, true},
                          {"1,2,3|6,5,4|7,8,0", GameType::Classic, false},
                          {"1,2,3|8,0,4|7,6,5", GameType::Spiral, true},
                          {"1,2,3,4|12,13,14,5|11,0,15,6|10,9,8,7", GameType::Spiral, true}};
    for (const auto& c : cases) {
        auto board = Board::FromCodes(BoardText::ParseLevelLine(c.board), false, c.type, false);
        EXPECT_EQ(WinCheck::IsSolvedOrdinary(board), c.solved) << c.board;
        EXPECT_EQ(WinCheck::IsSolved(board), c.solved) << c.board;
    }
}

TEST(WinCheck, TheCurrentLevelsModeChoosesTheRuleAndReceivesTheFill) {
    // Read in reading order this board is 1 … 8 with the blank last, which is not the snake order.
    auto board =
        Board::FromCodes(BoardText::ParseLevelLine("1,2,3|4,5,6|7,8,0"), false, GameType::Snake, false);
    Level current;
    current.fill = 0.5f;
    EXPECT_FALSE(WinCheck::IsSolved(board, current));
    EXPECT_EQ(current.fill, 0.5f) << "an ordinary game leaves fill alone";
    // Only the level's mode changes here; the board itself was built as non-daily.
    current.mode = Mode::Daily;
    EXPECT_TRUE(WinCheck::IsSolved(board, current));
    EXPECT_EQ(current.fill, 1.0f);
}

} // namespace
} // namespace korvel
