// The measure the daily puzzles are chosen by: how many numbers the game's shuffle leaves at home.

#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Shuffle.h"
#include "board/ShuffleStrength.h"

namespace korvel {
namespace {

TEST(ShuffleStrength, SeesWhereTheBlankCannotReach) {
    // low and high bound the share of numbers left at home, from 0 to 1; equal bounds demand
    // exactly that value.
    struct Case {
        const char* name;
        const char* line;
        double low, high;
    };
    // In the last case the blank starts in the last cell, cut off by the hole, so 1 and 2 cannot
    // move and the share is 2 / 2.
    const Case cases[] = {
        {"open square", "0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0", 0.0, 0.15},
        // An hourglass: the walk seldom squeezes through its one-cell waist.
        {"one-cell neck", "0,0,0,0,0|-1,0,0,0,-1|-1,-1,0,-1,-1|-1,0,0,0,-1|0,0,0,0,0", 0.25, 0.9},
        {"blank walled in", "0,0,-1,0", 1.0, 1.0},
    };
    for (const auto& c : cases) {
        double share = ShuffleStrength::HomeShare(BoardText::ParseLevelLine(c.line));
        EXPECT_GE(share, c.low) << c.name;
        EXPECT_LE(share, c.high) << c.name;
    }
    // The only open cell holds the blank, so the share is 0 here instead of 0 / 0.
    EXPECT_EQ(ShuffleStrength::HomeShare(BoardText::ParseLevelLine("-1,0")), 0.0) << "no numbers";
}

// Recomputes the share by hand over seeds 1 to SEEDS, each on a new board because Scramble changes
// it in place.
TEST(ShuffleStrength, IsTheShuffleOfAFreshDailyGame) {
    const char* line = "-1,0,0,-1|0,0,0,0|0,-2,0,0|0,0,0,-1";
    Level level(line);
    level.mode = Mode::Daily;
    level.difficulty = Difficulty::None;
    const Board fresh = Board::FromLevel(level);
    int leftHome = 0;
    for (uint32_t seed = 1; seed <= ShuffleStrength::SEEDS; ++seed) {
        Board board = Board::FromLevel(level);
        SeededRandom random(seed);
        Shuffle::Scramble(board, random);
        for (int r = 0; r < board.Rows(); ++r)
            for (int c = 0; c < board.Columns(); ++c) {
                // Holes, blocks and the blank are left out, even when they stand where they
                // started.
                const TileData& tile = board.matrix.At(r, c);
                leftHome += tile.kind == TileKind::Number && !tile.isBlank &&
                            tile.index == fresh.matrix.At(r, c).index;
            }
    }
    EXPECT_DOUBLE_EQ(ShuffleStrength::HomeShare(BoardText::ParseLevelLine(line)),
                     double(leftHome) / (fresh.numbers * ShuffleStrength::SEEDS));
}

} // namespace
} // namespace korvel
