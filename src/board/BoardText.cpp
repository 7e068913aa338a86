/*
 * Turns board text into codes and back. Parse takes row strings; ParseLevelLine and
 * TryParseLevelLine take a single line, bound its length and split it at "|". Both routes meet in
 * ParseRows, which checks a row's size before converting it and appends its codes to one flat
 * list. A failure travels as nullopt plus a message, and only Parse and ParseLevelLine turn that
 * into a LevelFormatError.
 */
#include "board/BoardText.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "board/LevelFormatError.h"

namespace korvel {

namespace {

// Empty parts are kept: "1||2" gives three, and empty text gives one empty part, never none. The
// parts are views into the text and must not outlive its characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string RowLabel(size_t index, std::string_view row) {
    return "row " + std::to_string(index + 1) + " (\"" + std::string(row) + "\")";
}

// The code of one part; false (with the message) when it is no decimal 32-bit integer.
bool ParseCode(std::string_view part, size_t rowIndex, std::string_view row, int& value, std::string& error) {
    const char* first = part.data();
    const char* last = part.data() + part.size();
    auto [end, failure] = std::from_chars(first, last, value);
    // from_chars accepts no leading space or plus sign and stops at the first character it cannot
    // use, so "12a" leaves end short of last and is refused; an overflowing number sets failure.
    if (part.empty() || failure != std::errc() || end != last) {
        error = RowLabel(rowIndex, row) + ": \"" + std::string(part) + "\" is not a decimal integer code";
        return false;
    }
    return true;
}

// The rows' board, or nullopt with the message: the one check behind Parse and TryParse, so
// a validation pass over many bad lines throws nothing.
template <class Rows>
std::optional<BoardCodes> ParseRows(const Rows& rows, std::string& error) {
    // Only Parse given an empty list can fail here; an empty level line splits into one empty row
    // and fails below.
    if (rows.empty()) {
        error = "board has no rows";
        return std::nullopt;
    }
    if (rows.size() > static_cast<size_t>(BoardText::MAX_SIDE)) {
        error = "board has " + std::to_string(rows.size()) + " rows, the largest board has " +
                std::to_string(BoardText::MAX_SIDE);
        return std::nullopt;
    }
    BoardCodes board;
    board.rows = static_cast<int>(rows.size());
    board.codes.reserve(rows.size() * static_cast<size_t>(BoardText::MAX_SIDE));
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string_view row = rows[r];
        if (row.empty()) {
            error = RowLabel(r, row) + " is empty";
            return std::nullopt;
        }
        // Counted before the row is split or quoted in a message.
        if (row.size() > BoardText::MAX_ROW_LENGTH) {
            error = "row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) +
                    " characters, no row of the largest board has more than " +
                    std::to_string(BoardText::MAX_ROW_LENGTH);
            return std::nullopt;
        }
        // Commas plus one counts empty parts too: "1,,2" passes as three codes here and fails
        // later, when ParseCode meets the empty one.
        size_t codes = static_cast<size_t>(std::count(row.begin(), row.end(), ',')) + 1;
        if (codes > static_cast<size_t>(BoardText::MAX_SIDE)) {
            error = RowLabel(r, row) + " has " + std::to_string(codes) + " codes, the largest board has " +
                    std::to_string(BoardText::MAX_SIDE);
            return std::nullopt;
        }
        // The first row sets the width and later rows must match it, because At finds a code at
        // row * columns + column.
        if (r == 0) {
            board.columns = static_cast<int>(codes);
        } else if (static_cast<int>(codes) != board.columns) {
            error = RowLabel(r, row) + " has " + std::to_string(codes) + " codes, row 1 has " +
                    std::to_string(board.columns);
            return std::nullopt;
        }
        // For "5,-1" the first pass takes "5" and moves past the comma to index 2; the second
        // finds no comma, takes the rest and ends the loop.
        size_t at = 0;
        while (true) {
            size_t comma = row.find(',', at);
            std::string_view part = row.substr(at, comma == std::string_view::npos ? row.npos : comma - at);
            int value = 0;
            if (!ParseCode(part, r, row, value, error)) return std::nullopt;
            board.codes.push_back(value);
            if (comma == std::string_view::npos) break;
            at = comma + 1;
        }
    }
    return board;
}

} // namespace

std::vector<std::string> BoardText::SplitLevelLine(std::string_view line) {
    std::vector<std::string> rows;
    for (auto part : Split(line, '|'))
        rows.emplace_back(part);
    return rows;
}

std::string BoardText::SquareTemplate(int side) {
    if (side <= 0) return {};
    std::string row = "0";
    for (int c = 1; c < side; ++c)
        row += ",0";
    return JoinLevelLine(std::vector<std::string>(static_cast<size_t>(side), row));
}

std::string BoardText::JoinLevelLine(const std::vector<std::string>& rows) {
    std::string line;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) line += '|';
        line += rows[i];
    }
    return line;
}

BoardCodes BoardText::Parse(const std::vector<std::string>& rows) {
    std::string error;
    auto board = ParseRows(rows, error);
    if (!board) throw LevelFormatError(error);
    // The board sits inside an optional, so without the explicit move its codes would be copied on
    // return.
    return std::move(*board);
}

std::optional<BoardCodes> BoardText::TryParseLevelLine(std::string_view line, std::string* error) {
    std::string message;
    std::optional<BoardCodes> board;
    if (line.size() > MAX_LINE_LENGTH) {
        message = "the line has " + std::to_string(line.size()) +
                  " characters, no line of the largest board has more than " + std::to_string(MAX_LINE_LENGTH);
    } else {
        board = ParseRows(Split(line, '|'), message);
    }
    // The caller's string is written only on failure; after a success it keeps whatever it held
    // before.
    if (!board && error) *error = std::move(message);
    return board;
}

BoardCodes BoardText::ParseLevelLine(std::string_view line) {
    std::string error;
    auto board = TryParseLevelLine(line, &error);
    if (!board) throw LevelFormatError(error);
    return std::move(*board);
}

// Reads rows * columns codes through At, so the list must be that long, as ParseRows leaves it.
std::vector<std::string> BoardText::Write(const BoardCodes& board) {
    std::vector<std::string> rows;
    for (int r = 0; r < board.rows; ++r) {
        std::string row;
        for (int c = 0; c < board.columns; ++c) {
            if (c > 0) row += ',';
            row += std::to_string(board.At(r, c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace korvel
