#pragma once
// A level text ("default", "daily"): one level line per puzzle. Line i (counted from 0) is the
// template of level number i; errors name the line counted from 1, as an editor shows it.

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardText.h"
#include "board/Level.h"

namespace korvel {

class LevelText {
public:
    // Splits the text into lines; a leading byte-order mark and a "\r" before a line break are
    // dropped, and so is the empty piece after a final line break. Nothing is checked yet (a
    // line of a board larger than BoardText::MAX_SIDE fails its Parse, cheaply).
    LevelText(std::string name, std::string_view text);

    const std::string& Name() const { return name; }
    int Count() const { return static_cast<int>(lines.size()); }
    const std::string& Line(int index) const { return lines.at(static_cast<size_t>(index)); }

    // The parsed template of a line. Throws LevelFormatError naming the text and the line when
    // the index is outside the text or the line is not a well-formed level line.
    BoardCodes Parse(int index) const;

    // A fresh level from a checked line (template only; the caller sets mode, type and number).
    Level GetLevel(int index) const;

    // One message per line that does not parse (empty when the text is sound).
    std::vector<std::string> Validate() const;

private:
    std::string Where(int index) const;

    std::string name;
    std::vector<std::string> lines;
};

} // namespace korvel
