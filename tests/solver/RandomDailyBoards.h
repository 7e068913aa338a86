#pragma once
// Random small daily boards (any shape of holes, blocks and numbers in any arrangement, not
// walks from a solved board) and a breadth-first search over every arrangement each can reach,
// which says whether the daily rule can be met at all. The search is the tests' own: it shares
// no code with the solver, so the solver's verdicts can be judged against it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "SolverSamples.h"
#include "board/BoardText.h"
#include "board/SeededRandom.h"

namespace korvel::solversamples {

// A board of 2..4 x 2..4 cells with holes, blocks and numbers placed at random; at most
// `maxPlayable` cells are playable, at least two, one of them a number.
inline BoardCodes RandomDailyBoard(SeededRandom& random, int maxPlayable) {
    for (;;) {
        BoardCodes board;
        board.rows = random.Range(2, 5);
        board.columns = random.Range(2, 5);
        const int cells = board.rows * board.columns;
        const int holePercent = random.Range(0, 50);
        std::vector<int> playable;
        board.codes.assign(static_cast<size_t>(cells), CODE_HOLE);
        for (int c = 0; c < cells; ++c)
            if (random.Range(0, 100) >= holePercent) playable.push_back(c);
        const int m = static_cast<int>(playable.size());
        if (m < 2 || m > maxPlayable) continue;
        const int blocks = random.Range(0, std::min(4, m - 2) + 1);
        std::vector<int> tiles{0};
        for (int b = 0; b < blocks; ++b)
            tiles.push_back(CODE_BLOCK);
        for (int number = 1; static_cast<int>(tiles.size()) < m; ++number)
            tiles.push_back(number);
        for (int i = m - 1; i > 0; --i)
            std::swap(tiles[static_cast<size_t>(i)], tiles[static_cast<size_t>(random.Range(0, i + 1))]);
        for (int i = 0; i < m; ++i)
            board.codes[static_cast<size_t>(playable[static_cast<size_t>(i)])] =
                tiles[static_cast<size_t>(i)];
        return board;
    }
}

// The game's daily win check: in reading order, holes and blocks skipped, the numbers 1 … N
// before the blank.
inline bool MeetsDailyRule(const std::vector<int>& codes) {
    int numbers = 0;
    for (int code : codes)
        numbers += code >= 1 ? 1 : 0;
    int k = 1;
    for (int code : codes) {
        if (code == CODE_HOLE || code == CODE_BLOCK) continue;
        if (code != k) return false; // the blank before N, or a number out of order
        if (k == numbers) return true;
        ++k;
    }
    return false;
}

// Whether any arrangement the board can reach meets the daily rule; nothing when more than
// `limit` arrangements are reachable (at most 16 playable cells). An open-addressed set of the
// playable cells' contents, four bits a cell (a block is 15: with one there are at most 14
// numbers).
inline std::optional<bool> ReachesDailyGoal(const BoardCodes& board, size_t limit) {
    std::vector<int> playable;
    for (size_t c = 0; c < board.codes.size(); ++c)
        if (board.codes[c] != CODE_HOLE) playable.push_back(static_cast<int>(c));
    if (playable.size() > 16) return std::nullopt;
    auto pack = [&](const std::vector<int>& codes) {
        uint64_t key = 0;
        for (size_t i = 0; i < playable.size(); ++i) {
            int code = codes[static_cast<size_t>(playable[i])];
            key |= static_cast<uint64_t>(code == CODE_BLOCK ? 15 : code) << (4 * i);
        }
        return key;
    };
    auto unpack = [&](uint64_t key, std::vector<int>& codes) {
        bool blocks = std::count(board.codes.begin(), board.codes.end(), CODE_BLOCK) > 0;
        for (size_t i = 0; i < playable.size(); ++i) {
            int v = static_cast<int>(key >> (4 * i) & 15u);
            codes[static_cast<size_t>(playable[i])] = v == 15 && blocks ? CODE_BLOCK : v;
        }
    };
    size_t slots = 16;
    while (slots < limit + limit / 2 + 2)
        slots *= 2;
    std::vector<uint64_t> seen(slots, 0); // no arrangement packs to 0: only one cell is blank
    auto insert = [&](uint64_t key) {
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (slots - 1);
        for (; seen[at] != 0; at = (at + 1) & (slots - 1))
            if (seen[at] == key) return false;
        seen[at] = key;
        return true;
    };
    std::vector<uint64_t> queue{pack(board.codes)};
    insert(queue.front());
    std::vector<int> codes = board.codes;
    for (size_t head = 0; head < queue.size(); ++head) {
        unpack(queue[head], codes);
        if (MeetsDailyRule(codes)) return true;
        int blank = static_cast<int>(std::find(codes.begin(), codes.end(), 0) - codes.begin());
        for (int next : solversamples::OpenNeighbours(board, codes, blank)) {
            std::swap(codes[static_cast<size_t>(next)], codes[static_cast<size_t>(blank)]);
            uint64_t key = pack(codes);
            std::swap(codes[static_cast<size_t>(next)], codes[static_cast<size_t>(blank)]);
            if (!insert(key)) continue;
            if (queue.size() >= limit) return std::nullopt;
            queue.push_back(key);
        }
    }
    return false;
}

} // namespace korvel::solversamples
