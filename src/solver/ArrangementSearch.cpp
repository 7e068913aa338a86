#include "solver/ArrangementSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>

namespace korvel {

namespace {

using Key = uint64_t;

// Cells of a piece at most: four bits each fill a key.
constexpr int MAX_PIECE_CELLS = 16;
// The byte of the first arrangement; the others hold the piece cell the blank came from, plus one.
constexpr uint8_t START = 0xFF;

// The piece of playable cells the blank can get to, in reading order, and its symbols: the blank
// 0, its numbers 1 … k in increasing order, a block k + 1.
struct Piece {
    std::vector<int> cells;
    std::vector<int> indexOfCell;         // per board cell: its place in `cells`, or -1
    std::vector<std::vector<int>> around; // per place: the places beside it
    std::vector<int> numberOfSymbol{0};   // symbol -> the number it stands for
    int blocks = 0;
    int blockSymbol = 0;

    explicit Piece(const BoardCodes& board) {
        const int total = board.rows * board.columns;
        indexOfCell.assign(static_cast<size_t>(total), -1);
        const int blank =
            static_cast<int>(std::find(board.codes.begin(), board.codes.end(), 0) - board.codes.begin());
        std::vector<char> seen(static_cast<size_t>(total), 0);
        std::vector<int> stack{blank};
        seen[static_cast<size_t>(blank)] = 1;
        while (!stack.empty()) {
            int c = stack.back();
            stack.pop_back();
            cells.push_back(c);
            for (int next : Beside(board, c))
                if (!seen[static_cast<size_t>(next)]) {
                    seen[static_cast<size_t>(next)] = 1;
                    stack.push_back(next);
                }
        }
        std::sort(cells.begin(), cells.end());
        for (size_t i = 0; i < cells.size(); ++i)
            indexOfCell[static_cast<size_t>(cells[i])] = static_cast<int>(i);
        for (int c : cells) {
            std::vector<int> places;
            for (int next : Beside(board, c))
                places.push_back(indexOfCell[static_cast<size_t>(next)]);
            around.push_back(std::move(places));
            int code = board.codes[static_cast<size_t>(c)];
            if (code == CODE_BLOCK) ++blocks;
            if (code >= 1) numberOfSymbol.push_back(code);
        }
        std::sort(numberOfSymbol.begin(), numberOfSymbol.end());
        blockSymbol = static_cast<int>(numberOfSymbol.size());
    }

    static std::vector<int> Beside(const BoardCodes& board, int cell) {
        std::vector<int> out;
        const int r = cell / board.columns, c = cell % board.columns;
        const int dr[] = {-1, 0, 0, 1}, dc[] = {0, -1, 1, 0};
        for (int k = 0; k < 4; ++k) {
            int nr = r + dr[k], nc = c + dc[k];
            if (nr < 0 || nc < 0 || nr >= board.rows || nc >= board.columns) continue;
            int next = nr * board.columns + nc;
            if (board.codes[static_cast<size_t>(next)] != CODE_HOLE) out.push_back(next);
        }
        return out;
    }

    int Size() const { return static_cast<int>(cells.size()); }

    // m! / b!, saturating above `cap`.
    size_t Arrangements(size_t cap) const {
        size_t count = 1;
        for (int k = blocks + 1; k <= Size() && count <= cap; ++k)
            count *= static_cast<size_t>(k);
        return std::min(count, cap + 1);
    }
};

int SymbolAt(Key key, int place) {
    return static_cast<int>(key >> (4 * place) & 15u);
}

Key Swapped(Key key, int a, int b) {
    const Key x = (key >> (4 * a) ^ key >> (4 * b)) & 15u;
    return key ^ (x << (4 * a)) ^ (x << (4 * b));
}

// The arrangement's rank below m! / b!: where the blocks stand (a combination, in colex order),
// then the order of the other symbols over the cells left (a Lehmer code).
class Ranking {
public:
    explicit Ranking(const Piece& piece)
        : m(piece.Size()), blocks(piece.blocks), blockSymbol(piece.blockSymbol) {
        for (int n = 0; n <= m; ++n) {
            choose[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                choose[n][k] = choose[n - 1][k - 1] + (k < n ? choose[n - 1][k] : 0);
        }
        orders = 1;
        for (int k = 2; k <= m - blocks; ++k)
            orders *= static_cast<uint64_t>(k);
    }

    uint64_t Rank(Key key) const {
        uint64_t combination = 0, order = 0;
        uint32_t used = 0;
        int blocksSeen = 0, left = m - blocks;
        for (int place = 0; place < m; ++place) {
            const int s = SymbolAt(key, place);
            if (blocks > 0 && s == blockSymbol) {
                combination += choose[place][++blocksSeen];
                continue;
            }
            const int smaller = s - std::popcount(used & ((1u << s) - 1u));
            used |= 1u << s;
            order = order * static_cast<uint64_t>(left--) + static_cast<uint64_t>(smaller);
        }
        return combination * orders + order;
    }

private:
    int m;
    int blocks;
    int blockSymbol;
    uint64_t choose[MAX_PIECE_CELLS + 1][MAX_PIECE_CELLS + 1] = {};
    uint64_t orders;
};

// Visited arrangements: a byte each, indexed by rank when they fit, else in an open-addressed
// hash table (no key is 0 there: a piece that large has tiles besides the blank).
class Visited {
public:
    Visited(const Piece& piece, bool ranked) : ranking(piece), ranked(ranked) {
        if (ranked) {
            marks.assign(piece.Arrangements(ArrangementSearch::MAX_RANKED), 0);
        } else {
            keys.assign(HASH_SLOTS, 0);
            marks.assign(HASH_SLOTS, 0);
        }
    }

    uint8_t Get(Key key) const { return marks[ranked ? ranking.Rank(key) : Slot(key)]; }

    // Marks a new arrangement; false when it was seen already.
    bool Mark(Key key, uint8_t mark) {
        size_t at = ranked ? ranking.Rank(key) : Slot(key);
        if (marks[at] != 0) return false;
        if (!ranked) {
            keys[at] = key;
            ++hashed;
        }
        marks[at] = mark;
        return true;
    }

    bool Full() const { return hashed > ArrangementSearch::MAX_HASHED; }

private:
    static constexpr int HASH_BITS = 22;
    static constexpr size_t HASH_SLOTS = size_t{1} << HASH_BITS;

    // The key's slot, or the empty one where it would go.
    size_t Slot(Key key) const {
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - HASH_BITS));
        while (keys[at] != 0 && keys[at] != key)
            at = (at + 1) & (HASH_SLOTS - 1);
        return at;
    }

    Ranking ranking;
    bool ranked;
    std::vector<uint8_t> marks;
    std::vector<Key> keys;
    size_t hashed = 0;
};

} // namespace

size_t ArrangementSearch::Arrangements(const BoardCodes& board) {
    return Piece(board).Arrangements(MAX_RANKED);
}

ArrangementSearch::Result ArrangementSearch::Solve(const BoardCodes& board, const std::atomic<bool>* cancel) {
    Result result;
    const Piece piece(board);
    if (piece.Size() > MAX_PIECE_CELLS) return result;
    Key start = 0;
    for (int place = 0; place < piece.Size(); ++place) {
        int code = board.codes[static_cast<size_t>(piece.cells[static_cast<size_t>(place)])];
        int symbol = code == CODE_BLOCK
                         ? piece.blockSymbol
                         : static_cast<int>(std::lower_bound(piece.numberOfSymbol.begin(),
                                                             piece.numberOfSymbol.end(), code) -
                                            piece.numberOfSymbol.begin());
        start |= static_cast<Key>(symbol) << (4 * place);
    }
    int numbers = 0;
    for (int code : board.codes)
        numbers += code >= 1 ? 1 : 0;
    // The game's win check on an arrangement: cells outside the piece keep their codes.
    auto meetsRule = [&](Key key) {
        int k = 1;
        for (size_t c = 0; c < board.codes.size(); ++c) {
            const int place = piece.indexOfCell[c];
            int code = board.codes[c];
            if (place >= 0) {
                const int s = SymbolAt(key, place);
                code = piece.blocks > 0 && s == piece.blockSymbol
                           ? CODE_BLOCK
                           : piece.numberOfSymbol[static_cast<size_t>(s)];
            }
            if (code == CODE_HOLE || code == CODE_BLOCK) continue;
            if (code != k) return false; // the blank before the last number, or a number out of order
            if (k == numbers) return true;
            ++k;
        }
        return false;
    };
    auto blankOf = [&](Key key) {
        int place = 0;
        while (SymbolAt(key, place) != 0)
            ++place;
        return place;
    };

    Visited visited(piece, piece.Arrangements(MAX_RANKED) <= MAX_RANKED);
    visited.Mark(start, START);
    std::deque<Key> queue{start};
    while (!queue.empty()) {
        if (cancel && result.visited % 4096 == 0 && cancel->load(std::memory_order_relaxed)) {
            result.outcome = Outcome::Cancelled;
            return result;
        }
        const Key key = queue.front();
        queue.pop_front();
        ++result.visited;
        const int blank = blankOf(key);
        if (meetsRule(key)) {
            // Back along the cells the blank came from.
            for (Key at = key; visited.Get(at) != START;) {
                const int was = visited.Get(at) - 1, is = blankOf(at);
                result.moves.push_back(piece.cells[static_cast<size_t>(is)]);
                at = Swapped(at, is, was);
            }
            std::reverse(result.moves.begin(), result.moves.end());
            result.outcome = Outcome::Found;
            return result;
        }
        for (int next : piece.around[static_cast<size_t>(blank)]) {
            if (!visited.Mark(Swapped(key, blank, next), static_cast<uint8_t>(blank + 1))) continue;
            if (visited.Full() || queue.size() >= MAX_QUEUED) return result;
            queue.push_back(Swapped(key, blank, next));
            result.peakQueued = std::max(result.peakQueued, queue.size());
        }
    }
    result.outcome = Outcome::Exhausted;
    return result;
}

} // namespace korvel
