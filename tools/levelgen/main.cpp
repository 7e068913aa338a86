// levelgen: writes the prepared daily puzzles, one level line each.
//   levelgen [--seed N] [--out FILE] [--preview]
// The same seed always writes the same file; assets/levels/daily.txt is
//   levelgen --seed 20261222 --out assets/levels/daily.txt
// --preview draws every puzzle on stderr ("#" tile, "B" block, "." hole) for review.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "DailyPlanner.h"
#include "board/BoardText.h"

using namespace korvel;
using namespace korvel::levelgen;

namespace {

constexpr uint32_t DEFAULT_SEED = 20261222;

void Preview(const std::vector<Puzzle>& puzzles) {
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const auto& p = puzzles[i];
        std::cerr << "line " << i + 1 << ": " << p.family << ", " << p.codes.rows << "x" << p.codes.columns
                  << ", " << p.numbers << " numbers, " << p.blocks << " blocks\n";
        for (int r = 0; r < p.codes.rows; ++r) {
            std::cerr << "  ";
            for (int c = 0; c < p.codes.columns; ++c) {
                int code = p.codes.At(r, c);
                std::cerr << (code == CODE_HOLE ? '.' : code == CODE_BLOCK ? 'B' : '#');
            }
            std::cerr << '\n';
        }
    }
}

int Usage() {
    std::cerr << "usage: levelgen [--seed N] [--out FILE] [--preview]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    uint32_t seed = DEFAULT_SEED;
    std::string out;
    bool preview = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            unsigned long value = std::strtoul(argv[++i], &end, 10);
            if (!end || *end != '\0') return Usage();
            seed = static_cast<uint32_t>(value);
        } else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--preview")
            preview = true;
        else
            return Usage();
    }

    DailyPlanner planner(seed);
    auto puzzles = planner.Plan(DailyPlanner::DefaultBands());

    std::string text;
    for (const auto& p : puzzles)
        text += BoardText::JoinLevelLine(BoardText::Write(p.codes)) + "\n";
    if (out.empty())
        std::cout << text;
    else {
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::cerr << "levelgen: cannot write " << out << "\n";
            return 1;
        }
    }

    std::map<std::string, int> families;
    for (const auto& p : puzzles)
        ++families[p.family];
    std::cerr << "levelgen: " << puzzles.size() << " puzzles, seed " << seed << "\n";
    for (const auto& [family, count] : families)
        std::cerr << "  " << family << ": " << count << "\n";
    if (preview) Preview(puzzles);
    return 0;
}
