/*
 * Cuts one text into puzzle lines and reports trouble by line. The constructor only splits; a line
 * is parsed when Parse, GetLevel or Validate reaches it, so one bad line leaves the others usable.
 * Parse throws for the line it was asked for, while Validate logs and collects a message for each
 * bad line.
 */
#include "board/LevelText.h"

#include "board/LevelFormatError.h"
#include "log/GameLog.h"

namespace korvel {

LevelText::LevelText(std::string name, std::string_view text) : name(std::move(name)) {
    // An editor's byte-order mark is no part of the first level.
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // A final break puts start at text.size() and ends the loop: "a\nb\n" gives two lines. An
        // empty line in the middle is kept, so later lines keep their numbers.
        start = end + 1;
    }
}

std::string LevelText::Where(int index) const {
    return "level text \"" + name + "\", line " + std::to_string(index + 1);
}

BoardCodes LevelText::Parse(int index) const {
    if (index < 0 || index >= Count())
        throw LevelFormatError(Where(index) + ": no such line (the text has " + std::to_string(Count()) +
                               " lines)");
    try {
        return BoardText::ParseLevelLine(lines[static_cast<size_t>(index)]);
    } catch (const LevelFormatError& error) {
        throw LevelFormatError(Where(index) + ": " + error.what());
    }
}

Level LevelText::GetLevel(int index) const {
    // Called only for its throw, which also guards the unchecked index below.
    Parse(index);
    return Level(lines[static_cast<size_t>(index)]);
}

std::vector<std::string> LevelText::Validate() const {
    std::vector<std::string> errors;
    std::string error;
    for (int i = 0; i < Count(); ++i) {
        if (BoardText::TryParseLevelLine(lines[static_cast<size_t>(i)], &error)) continue;
        errors.push_back(Where(i) + ": " + error);
        GameLog::Error(GameLog::DATA(), errors.back());
    }
    return errors;
}

} // namespace korvel
