#include "solver/OptimalSolver.h"

#include <algorithm>

#include "solver/PatternDatabaseStore.h"

namespace korvel {

namespace {

constexpr int FOUND = -1;
constexpr uint64_t CANCEL_POLL = 1 << 16;

class Search {
public:
    Search(const SlidePuzzle& puzzle, const PatternSet& patterns, const std::atomic<bool>* cancel)
        : patterns(patterns), cancel(cancel), cells(puzzle.Cells()) {
        board = puzzle.tiles;
        posOf.assign(static_cast<size_t>(cells), -1);
        for (int cell = 0; cell < cells; ++cell)
            if (board[static_cast<size_t>(cell)] >= 0)
                posOf[static_cast<size_t>(board[static_cast<size_t>(cell)])] = cell;
        blank = puzzle.BlankCell();
        for (int cell = 0; cell < cells; ++cell) {
            int n = 0, r = cell / patterns.side, c = cell % patterns.side;
            auto& list = neighbours[cell];
            if (r > 0) list[n++] = cell - patterns.side;
            if (r + 1 < patterns.side) list[n++] = cell + patterns.side;
            if (c > 0) list[n++] = cell - 1;
            if (c + 1 < patterns.side) list[n++] = cell + 1;
            neighbourCount[cell] = n;
        }
        size_t groups = patterns.databases.size();
        plain.assign(groups, 0);
        mirrored.assign(groups, 0);
        for (size_t g = 0; g < groups; ++g)
            Refresh(static_cast<int>(g));
        useMirror = false;
        for (int cell = 0; cell < cells; ++cell)
            useMirror = useMirror || patterns.mirror[static_cast<size_t>(cell)] != cell;
    }

    int Estimate() const {
        int a = 0, b = 0;
        for (size_t g = 0; g < plain.size(); ++g) {
            a += plain[g];
            b += mirrored[g];
        }
        return useMirror ? std::max(a, b) : a;
    }

    OptimalResult Run() {
        OptimalResult result;
        int bound = Estimate();
        while (true) {
            int next = Dfs(-1, 0, bound);
            result.nodes = nodes;
            if (next == FOUND) {
                result.found = true;
                result.moves = path;
                return result;
            }
            if (stopped) {
                result.cancelled = true;
                return result;
            }
            bound = next;
        }
    }

private:
    void Refresh(int group) {
        const PatternDatabase& db = *patterns.databases[static_cast<size_t>(group)];
        const auto& goals = patterns.goals[static_cast<size_t>(group)];
        const auto& toTables = patterns.toTables;
        const auto& mirror = patterns.mirror;
        int positions[PatternDatabase::MAX_CELLS];
        for (size_t j = 0; j < goals.size(); ++j)
            positions[j] = toTables[static_cast<size_t>(posOf[static_cast<size_t>(goals[j])])];
        plain[static_cast<size_t>(group)] = db.Value(positions);
        for (size_t j = 0; j < goals.size(); ++j)
            positions[j] = toTables[static_cast<size_t>(mirror[static_cast<size_t>(
                posOf[static_cast<size_t>(mirror[static_cast<size_t>(goals[j])])])])];
        mirrored[static_cast<size_t>(group)] = db.Value(positions);
    }

    void MoveTile(int from, int to) {
        int tile = board[static_cast<size_t>(from)];
        board[static_cast<size_t>(to)] = tile;
        board[static_cast<size_t>(from)] = SlidePuzzle::BLANK;
        posOf[static_cast<size_t>(tile)] = to;
        blank = from;
        int g = patterns.groupOf[static_cast<size_t>(tile)];
        int gm = patterns.groupOf[static_cast<size_t>(patterns.mirror[static_cast<size_t>(tile)])];
        Refresh(g);
        if (gm != g) Refresh(gm);
    }

    int Dfs(int previousBlank, int depth, int bound) {
        int h = Estimate();
        int f = depth + h;
        if (f > bound) return f;
        if (h == 0) return FOUND;
        if (++nodes % CANCEL_POLL == 0 && cancel && cancel->load(std::memory_order_relaxed)) stopped = true;
        if (stopped) return bound + 1;
        int least = INT32_MAX;
        int here = blank;
        for (int n = 0; n < neighbourCount[here]; ++n) {
            int cell = neighbours[here][n];
            if (cell == previousBlank) continue;
            MoveTile(cell, here);
            path.push_back(cell);
            int result = Dfs(here, depth + 1, bound);
            if (result == FOUND) return FOUND;
            path.pop_back();
            MoveTile(here, cell);
            least = std::min(least, result);
            if (stopped) return least;
        }
        return least;
    }

    const PatternSet& patterns;
    const std::atomic<bool>* cancel;
    int cells;
    std::vector<int> board;
    std::vector<int> posOf;
    int blank = -1;
    int neighbours[PatternDatabase::MAX_CELLS][4] = {};
    int neighbourCount[PatternDatabase::MAX_CELLS] = {};
    std::vector<int> plain, mirrored;
    bool useMirror = false;
    std::vector<int> path;
    uint64_t nodes = 0;
    bool stopped = false;
};

} // namespace

bool OptimalSolver::Handles(const SlidePuzzle& puzzle) {
    if (puzzle.rows != puzzle.columns || (puzzle.rows != 3 && puzzle.rows != 4)) return false;
    for (int tile : puzzle.tiles)
        if (tile == SlidePuzzle::HOLE || tile == SlidePuzzle::FREE_TILE) return false;
    return puzzle.blankGoal >= 0 && puzzle.BlankCell() >= 0;
}

const PatternSet* OptimalSolver::Patterns(int side, int blankGoal, PatternStrength strength,
                                         const std::atomic<bool>* cancel) {
    return PatternDatabaseStore::Shared().Get(side, blankGoal, strength, cancel);
}

int OptimalSolver::Estimate(const SlidePuzzle& puzzle, const PatternSet& patterns) {
    return Search(puzzle, patterns, nullptr).Estimate();
}

OptimalResult OptimalSolver::Solve(const SlidePuzzle& puzzle, PatternStrength strength,
                                   const std::atomic<bool>* cancel) {
    const PatternSet* patterns = Patterns(puzzle.rows, puzzle.blankGoal, strength, cancel);
    if (!patterns) {
        OptimalResult result;
        result.cancelled = true;
        return result;
    }
    return Solve(puzzle, *patterns, cancel);
}

OptimalResult OptimalSolver::Solve(const SlidePuzzle& puzzle, const PatternSet& patterns,
                                   const std::atomic<bool>* cancel) {
    return Search(puzzle, patterns, cancel).Run();
}

} // namespace korvel
