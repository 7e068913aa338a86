#pragma once
// The board text: a board is an array of row strings, each row's codes written as decimal
// integers joined with "," (no spaces, no trailing separator). A level line joins the rows of
// one template with "|". Codes: -1 hole, -2 block, 0 blank (in a template: a playable cell),
// 1 … N numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

constexpr int CODE_HOLE = -1;
constexpr int CODE_BLOCK = -2;
constexpr int CODE_BLANK = 0;

// A parsed board: codes row by row.
struct BoardCodes {
    int rows = 0;
    int columns = 0;
    std::vector<int> codes;

    int At(int row, int column) const { return codes[static_cast<size_t>(row * columns + column)]; }
    bool operator==(const BoardCodes&) const = default;
};

class BoardText {
public:
    // The largest board the game offers (Legend); a text of a larger one is refused before it
    // costs anything to split, build or shuffle.
    static constexpr int MAX_SIDE = 10;
    // The longest row a MAX_SIDE board can have: every code as long as a 32-bit integer, and
    // its separator; a level line holds MAX_SIDE of them.
    static constexpr size_t MAX_ROW_LENGTH = MAX_SIDE * 12;
    static constexpr size_t MAX_LINE_LENGTH = MAX_SIDE * (MAX_ROW_LENGTH + 1);

    // Splits a level line on "|" into its row strings (no checks).
    static std::vector<std::string> SplitLevelLine(std::string_view line);

    // Joins row strings with "|" into a level line.
    static std::string JoinLevelLine(const std::vector<std::string>& rows);

    // The level line of a side x side square of playable cells (the template of an ordinary game).
    static std::string SquareTemplate(int side);

    // Parses a board text. Throws LevelFormatError when there is no row or more than MAX_SIDE
    // (rows or codes in a row), a row is longer than MAX_ROW_LENGTH, a row is empty, a code
    // is not a decimal integer (or does not fit 32 bits), or the rows differ in length; the
    // message names the row (counted from 1) and the offending code.
    static BoardCodes Parse(const std::vector<std::string>& rows);

    // Parses a level line; same errors as Parse, and a line longer than MAX_LINE_LENGTH.
    static BoardCodes ParseLevelLine(std::string_view line);
    // The same check answering nullopt (and the message) instead of throwing, for passes over
    // many lines.
    static std::optional<BoardCodes> TryParseLevelLine(std::string_view line, std::string* error = nullptr);

    // The row strings of a parsed board.
    static std::vector<std::string> Write(const BoardCodes& board);
};

} // namespace korvel
