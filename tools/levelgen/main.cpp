// levelgen: writes the prepared daily puzzles, one level line each.
//   levelgen [--seed N] [--out FILE] [--preview]
//   levelgen --check FILE [--preview]
// The same seed always writes the same file; assets/levels/daily.txt is
//   levelgen --seed 20261222 --out assets/levels/daily.txt
// --preview draws every puzzle on stderr ("#" tile, "B" block, "." hole) for review.
// --check measures an existing level text the way the planner measures its own.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "DailyPlanner.h"
#include "board/BoardText.h"
#include "board/LevelFormatError.h"
#include "board/LevelText.h"
#include "board/PlayableRegion.h"
#include "board/ShuffleStrength.h"

using namespace korvel;
using namespace korvel::levelgen;

namespace {

// Used when --seed is absent. It equals the seed in the command above, so a plain run plans the
// same puzzles; change both together.
constexpr uint32_t DEFAULT_SEED = 20261222;

// Draws on stderr, which keeps stdout pure level text when no --out is given. Lines are counted
// from 1, in the order the puzzles are written.
void Preview(const std::vector<Puzzle>& puzzles) {
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const auto& p = puzzles[i];
        std::cerr << "line " << i + 1 << ": " << p.family << (p.reshaped ? " (necks widened)" : "") << ", "
                  << p.codes.rows << "x" << p.codes.columns << ", " << p.numbers << " numbers, " << p.blocks
                  << " blocks, " << std::lround(p.homeShare * 100) << " % left home\n";
        for (int r = 0; r < p.codes.rows; ++r) {
            std::cerr << "  ";
            for (int c = 0; c < p.codes.columns; ++c) {
                int code = p.codes.At(r, c);
                // Whatever is neither hole nor block prints as "#", the blank cell included.
                std::cerr << (code == CODE_HOLE ? '.' : code == CODE_BLOCK ? 'B' : '#');
            }
            std::cerr << '\n';
        }
    }
}

// Exit code 2 marks a wrong command line; failures while reading, planning or writing return 1.
int Usage() {
    std::cerr << "usage: levelgen [--seed N] [--out FILE] [--preview]\n"
                 "       levelgen --check FILE [--preview]\n";
    return 2;
}

// Shared by planning and --check, so both print the same measures. Shares are fractions and are
// scaled to percent here: 0.25 prints as 25.
void PrintMeasures(const PlanReport& report) {
    std::cerr << "  left home after the shuffle (mean of " << ShuffleStrength::SEEDS << " seeds): worst line "
              << report.worstHomeShare * 100 << " %, mean " << report.meanHomeShare * 100
              << " %, lines above " << DailyPlanner::MAX_HOME_SHARE * 100 << " %: " << report.linesTooStill
              << "\n"
              << "  same figure within a week: " << report.repeatsWithinWeek
              << ", lines without a hole: " << report.plainSquares << "\n";
}

// The puzzles of a level text, measured; throws LevelFormatError for a line that does not parse.
std::vector<Puzzle> ReadPuzzles(const std::string& path) {
    // Binary mode hands the line endings to the parser as they are in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    // Copies the whole file at once. An empty file sets the fail bit on the string stream, but
    // str() still returns an empty text.
    text << file.rdbuf();
    LevelText levels(path, text.str());
    std::vector<Puzzle> puzzles;
    for (int i = 0; i < levels.Count(); ++i) {
        Puzzle p;
        // The same label goes on each puzzle read, and Preview prints it where a planned puzzle
        // shows its family.
        p.family = "line";
        p.codes = levels.Parse(i);
        // One playable cell is the blank and carries no number, so 16 playable cells hold 15
        // numbers.
        p.numbers = PlayableRegion::CountPlayable(p.codes) - 1;
        p.blocks = PlayableRegion::CountBlocks(p.codes);
        p.homeShare = ShuffleStrength::HomeShare(p.codes);
        puzzles.push_back(std::move(p));
    }
    return puzzles;
}

// Only a file that cannot be read or parsed gives exit code 1. Lines above the home share limit
// are counted in the printed measures and leave the result at 0.
int Check(const std::string& path, bool preview) {
    std::vector<Puzzle> puzzles;
    try {
        puzzles = ReadPuzzles(path);
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    PlanReport report;
    // Summarise works without a planner, so no planning happens here; the candidate and figure
    // counts that main prints are left out of this mode.
    DailyPlanner::Summarise(puzzles, report);
    std::cerr << "levelgen: " << path << ", " << puzzles.size() << " puzzles\n";
    PrintMeasures(report);
    if (preview) Preview(puzzles);
    return 0;
}

} // namespace

// Parses the options, then either checks an existing file or plans, writes the level text and
// reports on stderr. An option that lacks its value fails the i + 1 < argc test and ends in Usage.
int main(int argc, char** argv) {
    uint32_t seed = DEFAULT_SEED;
    std::string out;
    std::string check;
    bool preview = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            unsigned long value = std::strtoul(argv[++i], &end, 10);
            // end must reach the end of the argument, so "12x" is refused instead of being read as
            // 12.
            if (!end || *end != '\0') return Usage();
            seed = static_cast<uint32_t>(value);
        } else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--check" && i + 1 < argc)
            check = argv[++i];
        else if (arg == "--preview")
            preview = true;
        else
            return Usage();
    }
    // --check writes no levels, so combining it with --out is a usage error.
    if (!check.empty()) return out.empty() ? Check(check, preview) : Usage();

    DailyPlanner planner(seed);
    std::vector<Puzzle> puzzles;
    try {
        // Planning finishes before the output file is opened, so a seed without a plan leaves an
        // existing file untouched.
        puzzles = planner.Plan(DailyPlanner::DefaultBands());
    } catch (const std::runtime_error& e) {
        std::cerr << "levelgen: seed " << seed << " gives no plan: " << e.what() << "\n";
        return 1;
    }

    std::string text;
    for (const auto& p : puzzles)
        text += BoardText::JoinLevelLine(BoardText::Write(p.codes)) + "\n";
    if (out.empty())
        std::cout << text;
    else {
        // Binary mode keeps "\n" a single byte on every platform, so one seed gives identical
        // bytes everywhere.
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << text;
        // Buffered data may fail only when flushed, so the test comes after the flush. A failed
        // open or write leaves the stream in the failed state too, and this one test catches all
        // three.
        if (!file.flush()) {
            std::cerr << "levelgen: cannot write " << out << "\n";
            return 1;
        }
    }

    // A sorted map, so the family counts print in the same order on each run.
    std::map<std::string, int> families;
    for (const auto& p : puzzles)
        ++families[p.family];
    const PlanReport& report = planner.Report();
    std::cerr << "levelgen: " << puzzles.size() << " puzzles, seed " << seed << "\n"
              << "  candidates measured " << report.candidatesMeasured << ", left out as too still "
              << report.candidatesTooStill << ", figures reshaped " << report.figuresReshaped
              << ", figures used " << report.figuresUsed << "\n";
    PrintMeasures(report);
    for (const auto& [family, count] : families)
        std::cerr << "  " << family << ": " << count << "\n";
    if (preview) Preview(puzzles);
    return 0;
}
