#include "board/BoardText.h"

#include <algorithm>
#include <charconv>

#include "board/LevelFormatError.h"

namespace korvel {

namespace {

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

int ParseCode(std::string_view part, size_t rowIndex, std::string_view row) {
    int value = 0;
    const char* first = part.data();
    const char* last = part.data() + part.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (part.empty() || error != std::errc() || end != last)
        throw LevelFormatError(RowLabel(rowIndex, row) + ": \"" + std::string(part) +
                               "\" is not a decimal integer code");
    return value;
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
    if (rows.empty()) throw LevelFormatError("board has no rows");
    if (rows.size() > static_cast<size_t>(MAX_SIDE))
        throw LevelFormatError("board has " + std::to_string(rows.size()) + " rows, the largest board has " +
                               std::to_string(MAX_SIDE));
    BoardCodes board;
    board.rows = static_cast<int>(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        if (row.empty()) throw LevelFormatError(RowLabel(r, row) + " is empty");
        // Counted before the row is split or quoted in a message.
        if (row.size() > MAX_ROW_LENGTH)
            throw LevelFormatError("row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) +
                                   " characters, no row of the largest board has more than " +
                                   std::to_string(MAX_ROW_LENGTH));
        if (auto codes = static_cast<size_t>(std::count(row.begin(), row.end(), ',')) + 1;
            codes > static_cast<size_t>(MAX_SIDE))
            throw LevelFormatError(RowLabel(r, row) + " has " + std::to_string(codes) +
                                   " codes, the largest board has " + std::to_string(MAX_SIDE));
        auto parts = Split(row, ',');
        if (r == 0)
            board.columns = static_cast<int>(parts.size());
        else if (static_cast<int>(parts.size()) != board.columns)
            throw LevelFormatError(RowLabel(r, row) + " has " + std::to_string(parts.size()) +
                                   " codes, row 1 has " + std::to_string(board.columns));
        for (auto part : parts)
            board.codes.push_back(ParseCode(part, r, row));
    }
    return board;
}

BoardCodes BoardText::ParseLevelLine(std::string_view line) {
    if (line.size() > MAX_LINE_LENGTH)
        throw LevelFormatError("the line has " + std::to_string(line.size()) +
                               " characters, no line of the largest board has more than " +
                               std::to_string(MAX_LINE_LENGTH));
    return Parse(SplitLevelLine(line));
}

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
