#pragma once
// The one failure of the board layer: a level line, a board text or a level's JSON object that
// is not well formed. Parsing and board building throw it; the caller (level history, daily
// rules, save reader) catches it, logs it and picks its fallback. The message names the line
// and the row, so a broken asset can be found from the log alone.

#include <stdexcept>
#include <string>

namespace korvel {

class LevelFormatError : public std::runtime_error {
public:
    explicit LevelFormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace korvel
