// solve: the moves that solve a board.
//
//   solve --type classic|snake|spiral|daily [--optimal] BOARDTEXT
//
// BOARDTEXT is a board as the game writes it: codes joined by ",", rows by "|" (-1 hole,
// -2 block, 0 blank). Prints the tiles to tap, one line, space-separated (a block, having no
// number, is written B@row,column counted from 0), then the count of moves. --optimal demands
// the fewest moves, offered up to 4 x 4. A board with no solution, malformed text or a refused
// demand prints a message on stderr and exits with code 2.

#include <iostream>
#include <string>

#include "solver/Solver.h"

using namespace korvel;

namespace {

constexpr int ERROR_EXIT = 2;

int Fail(const std::string& message) {
    std::cerr << "solve: " << message << "\n";
    return ERROR_EXIT;
}

int Usage() {
    return Fail("usage: solve --type classic|snake|spiral|daily [--optimal] BOARDTEXT");
}

} // namespace

int main(int argc, char** argv) {
    std::optional<SolveTarget> target;
    bool optimal = false;
    std::string text;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--type" && i + 1 < argc) {
            target = Solver::ParseTarget(argv[++i]);
            if (!target) return Fail("unknown type \"" + std::string(argv[i]) + "\"");
        } else if (arg == "--optimal") {
            optimal = true;
        } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1 && (arg[1] < '0' || arg[1] > '9')) {
            return Usage();
        } else if (text.empty()) {
            text = arg;
        } else {
            return Usage();
        }
    }
    if (!target || text.empty()) return Usage();

    SolveOptions options;
    options.optimal = optimal;
    SolveResult result = Solver::SolveText(text, *target, options);
    if (result.status != SolveStatus::Solved) return Fail(result.message);
    std::string line;
    for (size_t i = 0; i < result.moves.size(); ++i) {
        if (i > 0) line += ' ';
        if (result.tiles[i] == CODE_BLOCK)
            line += "B@" + std::to_string(result.moves[i].row) + "," + std::to_string(result.moves[i].col);
        else
            line += std::to_string(result.tiles[i]);
    }
    std::cout << line << "\n" << result.moves.size() << "\n";
    return 0;
}
