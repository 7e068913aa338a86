/*
 * Checks how a board is built from a level or from a line of codes. A fresh build numbers the
 * playable cells of a template and leaves one blank, while a stored build takes the numbers as
 * they were written. The results are compared as shown numbers, as solved order and as rows of
 * text, where -1 and -2 mark cells that are not playable. Boards that break the rules must raise
 * `LevelFormatError` with a message that tells what is wrong.
 */
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Generator.h"
#include "board/LevelFormatError.h"
#include "board/WinCheck.h"

namespace korvel {
namespace {

// Lists the number each cell shows, row by row. The blank shows 0; holes and blocks both show -1,
// so `kind` or the text rows are needed to tell those two apart.
std::vector<int> Shown(const Board& board) {
    std::vector<int> shown;
    for (const auto& tile : board.matrix.Cells())
        shown.push_back(tile.index);
    return shown;
}

TEST(BoardBuild, FreshOrdinaryGameStandsInItsTargetOrder) {
    struct Case {
        GameType type;
        std::vector<int> shown;
    };
    // Nine cells take the numbers 1 to 8 and a blank. Snake runs the second row backwards (6, 5,
    // 4). Spiral goes clockwise from the top left corner inwards, so its last cell, the blank, is
    // the centre and not the bottom right corner.
    const Case cases[] = {{GameType::Classic, {1, 2, 3, 4, 5, 6, 7, 8, 0}},
                          {GameType::Snake, {1, 2, 3, 6, 5, 4, 7, 8, 0}},
                          {GameType::Spiral, {1, 2, 3, 8, 0, 4, 7, 6, 5}}};
    for (const auto& c : cases) {
        Level level("0,0,0|0,0,0|0,0,0");
        level.gameType = c.type;
        auto board = Board::FromLevel(level);
        EXPECT_EQ(Shown(board), c.shown);
        EXPECT_EQ(board.numbers, 8);
        EXPECT_EQ(board.solvedGrid, c.shown);
        EXPECT_TRUE(WinCheck::IsSolvedOrdinary(board));
        auto blank = board.FindBlank();
        ASSERT_TRUE(blank);
        EXPECT_EQ(board.matrix.At(*blank).tileId, 0);
    }
}

TEST(BoardBuild, FreshDailyNumbersReadingOrderWithTheBlankLast) {
    Level level("-1,0,0,-1|0,-2,0,0|-1,0,0,-1");
    level.mode = Mode::Daily;
    level.gameType = GameType::Spiral; // a daily challenge always takes the classic order
    auto board = Board::FromLevel(level);
    // Seven cells are playable, which gives six numbers and the blank in the last of them.
    // Numbering passes over the holes and the block without using up a number.
    EXPECT_EQ(Shown(board), (std::vector<int>{-1, 1, 2, -1, 3, -1, 4, 5, -1, 6, 0, -1}));
    EXPECT_EQ(board.numbers, 6);
    EXPECT_EQ(board.solvedGrid, Generator::Classic(4, 3));
    EXPECT_EQ(board.matrix.At(1, 1).kind, TileKind::Block);
    EXPECT_TRUE(board.matrix.At(0, 0).IsEmpty());
    // The text rows keep the block's -2, which the shown numbers reduce to -1.
    EXPECT_EQ(board.GetPuzzleData(), (std::vector<std::string>{"-1,1,2,-1", "3,-2,4,5", "-1,6,0,-1"}));
}

TEST(BoardBuild, StoredBoardShowsItsCodesAndCodesBelowOneAreTheBlank) {
    Level level("0,0,0|0,0,0|0,0,0");
    level.SetStartPuzzle(std::vector<std::string>{"4,1,3", "7,2,5", "8,6,0"});
    // This call makes `FromLevel` use the start puzzle; the board then shows the stored order and
    // not a fresh one.
    level.PrepareForRestart();
    auto board = Board::FromLevel(level);
    EXPECT_EQ(Shown(board), (std::vector<int>{4, 1, 3, 7, 2, 5, 8, 6, 0}));
    EXPECT_EQ(board.numbers, 8);
    EXPECT_FALSE(WinCheck::IsSolvedOrdinary(board));

    Level restored("0,0|0,0");
    restored.mode = Mode::Daily;
    // The saved position has two rows of three while the template is 2 x 2, so the saved text
    // decides the size as well. Its four playable cells hold three numbers and the blank.
    restored.SetCurrentPuzzle(std::vector<std::string>{"-1,2,1", "0,-2,3"});
    restored.ActivateRestorted();
    auto daily = Board::FromLevel(restored);
    EXPECT_EQ(daily.numbers, 3);
    EXPECT_EQ(daily.FindBlank(), (Coords{1, 0}));
}

TEST(BoardBuild, RestoredLevelWithoutASavedPositionBuildsItsTemplateAfresh) {
    Level level("0,0|0,0");
    // Marked as restored, but no current puzzle was ever set, so the builder falls back to the
    // template.
    level.ActivateRestorted();
    auto board = Board::FromLevel(level);
    EXPECT_EQ(Shown(board), (std::vector<int>{1, 2, 3, 0}));
}

TEST(BoardBuild, BoardsTheRulesCannotPlayAreRejected) {
    struct Case {
        const char* name;
        const char* line;
        bool daily;
        bool fresh;
        const char* message;
    };
    // `fresh` tells whether the codes are a template to be numbered or numbers already in place.
    // In "1,4|2,0" four cells leave room for the numbers 1 to 3, so 4 is out of range. The last
    // case already fails in the text parser, which is why parsing happens inside the `try`.
    const Case cases[] = {
        {"ordinary with a hole", "0,0,0|0,-1,0|0,0,0", false, true, "numbered tiles only"},
        {"daily without a playable cell", "-1,-2|-1,-1", true, true, "no playable cell"},
        {"stored without a blank", "1,2|3,4", true, false, "no blank"},
        {"stored with two blanks", "1,0|0,2", true, false, "2 blanks"},
        {"stored number repeated", "1,1|2,0", false, false, "the number 1 2 times"},
        {"stored number out of range", "1,4|2,0", false, false, "shows 4 but has only 3"},
        {"not a number", "1,2|3,zero", false, false, "\"zero\" is not a decimal integer code"},
    };
    for (const auto& c : cases) {
        try {
            Board::FromCodes(BoardText::ParseLevelLine(c.line), c.daily, GameType::Classic, c.fresh);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const LevelFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST(BoardBuild, CodesBelowMinusTwoLeaveTheCellWithoutATile) {
    auto board = Board::FromCodes(BoardText::ParseLevelLine("0,-5|0,0"), true, GameType::Classic, true);
    EXPECT_EQ(board.matrix.At(0, 1).kind, TileKind::None);
    // The -5 cell is not playable: three cells remain, so two numbers and the blank. Its code is
    // still written back unchanged as -5.
    EXPECT_EQ(board.numbers, 2);
    EXPECT_EQ(board.GetPuzzleData(), (std::vector<std::string>{"1,-5", "2,0"}));
}

} // namespace
} // namespace korvel
