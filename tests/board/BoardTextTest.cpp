/*
 * Checks the text form of boards in both directions: comma-separated integer codes in rows joined
 * by "|" are parsed, written back, and refused with an exact reason when malformed. The tests
 * climb from a single board line, through a named text with one board per line, to finished
 * matrices turned back into rows. Failures travel as a LevelFormatError, which ErrorOf turns into
 * a plain string so that the cases can compare wording. The text layer puts its own name and line
 * number in front of the message from the board parser, so a change of wording there shows up in
 * both.
 */
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/LevelFormatError.h"
#include "board/LevelText.h"
#include "board/PuzzleUtils.h"

namespace korvel {
namespace {

// Returns the message of the LevelFormatError the action throws, or an empty string when it throws
// nothing. Other exceptions pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const LevelFormatError& error) {
        return error.what();
    }
    return "";
}

TEST(BoardText, ParsesRowsAndCodes) {
    auto board = BoardText::ParseLevelLine("-1,-2,0|3,10,-1");
    EXPECT_EQ(board.rows, 2);
    EXPECT_EQ(board.columns, 3);
    // Codes are stored row by row: with 3 columns, the 10 in row 1, column 1 sits at index 1 * 3 +
    // 1 = 4.
    EXPECT_EQ(board.codes, (std::vector<int>{-1, -2, 0, 3, 10, -1}));
    EXPECT_EQ(BoardText::Write(board), (std::vector<std::string>{"-1,-2,0", "3,10,-1"}));
    EXPECT_EQ(BoardText::JoinLevelLine(BoardText::Write(board)), "-1,-2,0|3,10,-1");
}

TEST(BoardText, MalformedTextsAreRejectedNamingTheRow) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Spaces, a plus sign and a carriage return are refused, not trimmed. 99999999999 has only
    // digits but does not fit an int. A trailing comma counts as one more, empty code.
    const Case cases[] = {
        {"0,0|0,x", "row 2 (\"0,x\"): \"x\" is not a decimal integer code"},
        {"0,0|0,1.5", "\"1.5\" is not a decimal integer code"},
        {"0, 0|0,0", "row 1 (\"0, 0\"): \" 0\" is not a decimal integer code"},
        {"0,+1|0,0", "\"+1\" is not a decimal integer code"},
        {"0,,0|0,0,0", "row 1 (\"0,,0\"): \"\" is not a decimal integer code"},
        {"0,0,|0,0,0", "\"\" is not a decimal integer code"},
        {"0,99999999999|0,0", "\"99999999999\" is not a decimal integer code"},
        {"0,0,0|0,0|0,0,0", "row 2 (\"0,0\") has 2 codes, row 1 has 3"},
        {"0,0||0,0", "row 2 (\"\") is empty"},
        {"", "row 1 (\"\") is empty"},
        {"0,0|0,0\r", "\"0\r\" is not a decimal integer code"},
    };
    for (const auto& c : cases) {
        auto message = ErrorOf([&] { BoardText::ParseLevelLine(c.line); });
        // A fragment is enough, so a case may leave out the row prefix.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.line << " gave: " << message;
        // The quiet check refuses the same line with the same message.
        std::string quiet;
        EXPECT_FALSE(BoardText::TryParseLevelLine(c.line, &quiet).has_value());
        EXPECT_EQ(quiet, message);
    }
    EXPECT_EQ(ErrorOf([] { BoardText::Parse({}); }), "board has no rows");
    EXPECT_EQ(BoardText::TryParseLevelLine("-1,-2,0|3,10,-1"), BoardText::ParseLevelLine("-1,-2,0|3,10,-1"));
}

// The largest board the game offers is 10 x 10; anything larger is refused by its size alone,
// without a message that quotes megabytes of text.
TEST(BoardText, BoardsLargerThanTheLargestAreRefused) {
    // Builds a board line of zeros: columns = 3 gives the row "0,0,0", which is then repeated and
    // joined.
    auto square = [](int rows, int columns) {
        std::string row = "0";
        for (int c = 1; c < columns; ++c)
            row += ",0";
        return BoardText::JoinLevelLine(std::vector<std::string>(static_cast<size_t>(rows), row));
    };
    // The longest line still allowed: ten codes of 11 characters and 9 commas make 119 per row,
    // and ten rows with 9 bars make 1199. A length limit below that would refuse a legal board.
    const std::string longest = BoardText::JoinLevelLine(
        std::vector<std::string>(10, "-2147483648,-2147483648,-2147483648,-2147483648,-2147483648,"
                                     "-2147483648,-2147483648,-2147483648,-2147483648,-2147483648"));
    EXPECT_EQ(BoardText::ParseLevelLine(square(10, 10)).codes.size(), 100u);
    EXPECT_EQ(BoardText::ParseLevelLine(square(1, 10)).columns, 10);
    EXPECT_EQ(BoardText::ParseLevelLine(longest).codes.size(), 100u);
    struct Case {
        std::string line;
        const char* message;
    };
    // Different limits answer here. 100 x 100 makes 19999 characters and fails on length alone.
    // 200 bars are short enough but make 201 rows. The last line has 504 characters in all, yet
    // its second row is too long for any legal row.
    const Case cases[] = {
        {square(11, 2), "board has 11 rows, the largest board has 10"},
        {square(2, 11), "has 11 codes, the largest board has 10"},
        {square(100, 100), "characters, no line of the largest board has more than"},
        {square(1, 5'000'000), "characters, no line of the largest board has more than"},
        {std::string(200, '|'), "board has 201 rows"},
        {"0,0|" + std::string(500, '7'), "row 2 has 500 characters"},
    };
    for (const auto& c : cases) {
        auto message = ErrorOf([&] { BoardText::ParseLevelLine(c.line); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // Holds even for the line of millions of characters, so the message cannot be quoting its
        // input.
        EXPECT_LT(message.size(), 200u);
    }
}

TEST(LevelText, ErrorsNameTheTextAndLine) {
    // Mixes both line endings. The carriage return is dropped here, although the board parser
    // refuses one, and the final newline does not start a fifth line.
    LevelText text("daily", "0,0|0,0\r\n0,0|0,a\n\n0,0|0,0\n");
    ASSERT_EQ(text.Count(), 4);
    EXPECT_EQ(text.Line(0), "0,0|0,0");
    EXPECT_EQ(text.Parse(0).codes.size(), 4u);
    EXPECT_EQ(ErrorOf([&] { text.Parse(1); }),
              "level text \"daily\", line 2: row 2 (\"0,a\"): \"a\" is not a decimal integer code");
    EXPECT_EQ(ErrorOf([&] { text.GetLevel(2); }), "level text \"daily\", line 3: row 1 (\"\") is empty");
    EXPECT_EQ(ErrorOf([&] { text.Parse(9); }),
              "level text \"daily\", line 10: no such line (the text has 4 lines)");
    // One entry for each bad line, the broken code and the empty line; checking does not stop at
    // the first.
    EXPECT_EQ(text.Validate().size(), 2u);
    EXPECT_EQ(text.GetLevel(3).puzzle, (std::vector<std::string>{"0,0", "0,0"}));
}

TEST(LevelText, AByteOrderMarkIsNoPartOfTheFirstLevel) {
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow, and the "0" of the first code would become part of it.
    for (const char* raw : {"\xEF\xBB\xBF" "0,0|0,0\n1,0|0,0\n", "0,0|0,0\n1,0|0,0\n"}) {
        LevelText text("default", raw);
        ASSERT_EQ(text.Count(), 2);
        EXPECT_EQ(text.Line(0), "0,0|0,0");
        EXPECT_TRUE(text.Validate().empty());
    }
    // Only at the very start: elsewhere it is a broken code.
    LevelText inside("default", "0,0|0,0\n\xEF\xBB\xBF" "0,0|0,0\n");
    EXPECT_EQ(inside.Validate().size(), 1u);
}

TEST(PuzzleUtils, WritesTheBoardTextOfAMatrix) {
    Level classic("0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0");
    auto board = Board::FromLevel(classic);
    // Free cells are numbered in reading order and the last one becomes the blank, written as 0:
    // 16 cells give 1 to 15 and then 0.
    EXPECT_EQ(PuzzleUtils::GetPuzzleData(board.matrix),
              (std::vector<std::string>{"1,2,3,4", "5,6,7,8", "9,10,11,12", "13,14,15,0"}));

    Level daily("-1,-2,0|0,0,0");
    daily.mode = Mode::Daily;
    auto rows = Board::FromLevel(daily).GetPuzzleData();
    // Negative codes keep their place and take no number, so the four free cells become 1, 2, 3
    // and 0.
    EXPECT_EQ(rows, (std::vector<std::string>{"-1,-2,1", "2,3,0"}));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(rows[0].rfind("-1,-2,", 0), 0u);

    // Any tile type, through its id; a matrix without columns gives empty rows, not a crash.
    Array2D<int> ids(1, 2, 7);
    EXPECT_EQ(PuzzleUtils::GetPuzzleData(ids, [](int id) { return id; }), (std::vector<std::string>{"7,7"}));
    Array2D<int> empty(2, 0);
    EXPECT_EQ(PuzzleUtils::GetPuzzleData(empty, [](int id) { return id; }),
              (std::vector<std::string>{"", ""}));
}

} // namespace
} // namespace korvel
