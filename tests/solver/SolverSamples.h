#pragma once
// Boards for the solver's tests and benchmarks: scrambled by the game's own walk, the standard
// hundred 15-puzzles, and a replay that checks an answer move by move.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/SeededRandom.h"
#include "board/Shuffle.h"
#include "board/WinCheck.h"
#include "solver/Solver.h"

namespace korvel::solversamples {

// The cells beside `cell` that are no hole, in the order down, up, right, left.
inline std::vector<int> OpenNeighbours(const BoardCodes& board, const std::vector<int>& codes, int cell) {
    std::vector<int> around;
    int r = cell / board.columns, c = cell % board.columns;
    const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        int nr = r + dr[k], nc = c + dc[k];
        if (nr < 0 || nr >= board.rows || nc < 0 || nc >= board.columns) continue;
        int next = nr * board.columns + nc;
        if (codes[static_cast<size_t>(next)] != CODE_HOLE) around.push_back(next);
    }
    return around;
}

// A fresh board of the template, scrambled by the game's random walk of the blank.
inline BoardCodes Scrambled(const std::string& templateLine, bool daily, GameType type, uint32_t seed) {
    Board board = Board::FromCodes(BoardText::ParseLevelLine(templateLine), daily, type, true);
    SeededRandom random(seed);
    Shuffle::Scramble(board, random);
    return BoardText::Parse(board.GetPuzzleData());
}

// A solved board (a fresh one of the template) moved by `steps` random steps of the blank,
// never straight back.
inline BoardCodes Walked(const std::string& templateLine, bool daily, GameType type, int steps,
                         uint32_t seed) {
    BoardCodes board = BoardText::Parse(
        Board::FromCodes(BoardText::ParseLevelLine(templateLine), daily, type, true).GetPuzzleData());
    SeededRandom random(seed);
    int blank = -1;
    for (size_t i = 0; i < board.codes.size(); ++i)
        if (board.codes[i] == 0) blank = static_cast<int>(i);
    int previous = -1;
    for (int step = 0; step < steps; ++step) {
        std::vector<int> options;
        for (int next : OpenNeighbours(board, board.codes, blank))
            if (next != previous) options.push_back(next);
        if (options.empty()) break;
        int next = options[static_cast<size_t>(random.Range(0, static_cast<int>(options.size())))];
        std::swap(board.codes[static_cast<size_t>(next)], board.codes[static_cast<size_t>(blank)]);
        previous = blank;
        blank = next;
    }
    return board;
}

// Plays the answer on the board: every tap must be a tile beside the blank, and the end must
// pass the game's own win check.
inline bool Replays(const BoardCodes& start, const SolveResult& result, bool daily, GameType type) {
    if (result.status != SolveStatus::Solved || result.moves.size() != result.tiles.size()) return false;
    Board board = Board::FromCodes(start, daily, type, false);
    for (size_t i = 0; i < result.moves.size(); ++i) {
        Coords tap = result.moves[i];
        auto blank = board.FindBlank();
        if (!blank || std::abs(blank->row - tap.row) + std::abs(blank->col - tap.col) != 1) return false;
        if (board.matrix.At(tap).tileId != result.tiles[i]) return false;
        board.Swap(tap.row, tap.col, blank->row, blank->col);
    }
    return WinCheck::IsSolved(board);
}

struct KorfCase {
    int optimalLength;
    BoardCodes board; // with the classic goal
};

// The repository's sibling folder shared/ holds the data set.
// The standard hundred (with their published optimal lengths), kept beside the tests so a
// checkout alone can run them.
inline std::string FifteenPath() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/../tests/solver/data/fifteen-100.txt";
}

// The set's goal has the blank first; turned by 180 degrees with every t made 16 - t, a line
// has the classic goal and the same optimal length.
inline std::vector<KorfCase> ReadFifteen(const std::string& path) {
    std::vector<KorfCase> cases;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        KorfCase c;
        fields >> c.optimalLength;
        std::vector<int> cells(16);
        for (int& cell : cells)
            fields >> cell;
        if (!fields) continue;
        c.board.rows = c.board.columns = 4;
        c.board.codes.resize(16);
        for (int i = 0; i < 16; ++i) {
            int t = cells[static_cast<size_t>(15 - i)];
            c.board.codes[static_cast<size_t>(i)] = t == 0 ? 0 : 16 - t;
        }
        cases.push_back(c);
    }
    return cases;
}

inline double ParberryBound(int side) {
    return 8.0 / 3.0 * side * side * side;
}

} // namespace korvel::solversamples
