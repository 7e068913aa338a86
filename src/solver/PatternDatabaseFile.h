#pragma once
// The file of one set of pattern tables, as the patterntables tool writes it at build time and
// the solver reads it at a set's first use. Little-endian:
//   "KPDB", format version (u32), side (u8), blank goal (u8), table count (u8), 0 (u8);
//   per table: group size (u8), the group's goal cells (u8 each), entry bytes (u32), the
//   entries packed as PatternDatabase keeps them;
//   FNV-1a 64 of everything before it (u64).
// A file that is short, damaged, of another version or of other groups is refused with the
// reason, so the caller can build the tables instead.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "solver/PatternDatabase.h"

namespace korvel {

class PatternDatabaseFile {
public:
    static constexpr uint32_t VERSION = 1;

    // Writes the tables (square of `side`, blank at `blankGoal`) through a temporary file.
    static bool Write(const std::string& path, int side, int blankGoal,
                      const std::vector<const PatternDatabase*>& tables, std::string& error);

    // The tables stored at `path` when they are exactly those of `groups` (goal cells in order)
    // on that square; none, and `error` says why, otherwise.
    static std::vector<std::unique_ptr<PatternDatabase>> Read(const std::string& path, int side, int blankGoal,
                                                              const std::vector<std::vector<int>>& groups,
                                                              std::string& error);
};

} // namespace korvel
