// Fuzzes the level text and board text parser: the bytes are a level text (one level line per
// line). Every line that parses must write back to the same board, and building a board from
// it may only fail with the board layer's own error. Any crash, sanitizer report, escaping
// exception or a board that does not survive its own text is a finding.
//
// Every line is split and validated; the deeper checks (the throwing parse, the round trip,
// the boards) run on the first DEEP_LINES lines only: lines are independent, and a long input
// gains no coverage from its thousandth line while it costs the run rate.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/LevelFormatError.h"
#include "board/LevelText.h"
#include "platform/LogStream.h"

using namespace korvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static bool once = [] {
        LogStream::SetConsoleEcho(false);
        return true;
    }();
    (void)once;

    constexpr int DEEP_LINES = 32;
    std::string_view raw(reinterpret_cast<const char*>(bytes), size);
    LevelText text("fuzz", raw);
    auto errors = text.Validate();
    size_t failed = 0;
    for (int i = 0; i < text.Count() && i < DEEP_LINES; ++i) {
        // The quiet check and the throwing one agree, message and all.
        auto quiet = BoardText::TryParseLevelLine(text.Line(i));
        BoardCodes codes;
        try {
            codes = text.Parse(i);
        } catch (const LevelFormatError& error) {
            // Compared as C strings: what() ends at a NUL byte of the line.
            if (quiet || failed >= errors.size() || std::strcmp(errors[failed++].c_str(), error.what()) != 0)
                std::abort();
            continue;
        }
        if (!quiet || *quiet != codes) std::abort();
        // The written text of a parsed board parses to the same board.
        if (BoardText::ParseLevelLine(BoardText::JoinLevelLine(BoardText::Write(codes))) != codes)
            std::abort();
        for (bool daily : {false, true}) {
            try {
                Board board = Board::FromCodes(codes, daily, GameType::Classic, false);
                (void)board.FindBlank();
            } catch (const LevelFormatError&) {
            }
        }
        (void)text.GetLevel(i);
    }
    return 0;
}
