#include "solver/OptimalSolver.h"

#include <algorithm>

#include "solver/PatternDatabaseStore.h"

namespace korvel {

namespace {

constexpr int FOUND = -1;
constexpr int PUSHED = -2;
constexpr uint64_t CANCEL_POLL = 1 << 16;

} // namespace

class OptimalSearchState {
public:
    OptimalSearchState(const SlidePuzzle& puzzle, const PatternSet& patterns, const std::atomic<bool>* cancel)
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
        bound = Estimate();
    }

    // Both sums are lower bounds, so the larger is one too and cuts more branches.
    int Estimate() const {
        int a = 0, b = 0;
        for (size_t g = 0; g < plain.size(); ++g) {
            a += plain[g];
            b += mirrored[g];
        }
        return useMirror ? std::max(a, b) : a;
    }

    OptimalResult Run() {
        while (!Advance(CANCEL_POLL))
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                OptimalResult result;
                result.nodes = nodes;
                result.cancelled = true;
                return result;
            }
        return Result();
    }

    // Takes at most `steps` steps of the search (a step enters a board or leaves one); true
    // once the answer is found. The depth-first walk keeps its own stack, so it can stop
    // between any two steps and go on later, and it visits boards in the order a recursive
    // walk would.
    bool Advance(uint64_t steps) {
        if (found) return true;
        for (; steps > 0; --steps) {
            if (stack.empty()) {
                // An iteration begins with the root; a root over the bound raises it.
                int entered = Enter(-1, bound);
                if (entered == FOUND) return found = true;
                if (entered != PUSHED) bound = entered;
                continue;
            }
            Frame& top = stack.back();
            if (top.next < neighbourCount[top.here]) {
                int cell = neighbours[top.here][top.next++];
                if (cell == top.previous) continue;
                MoveTile(cell, top.here);
                path.push_back(cell);
                top.child = cell;
                int entered = Enter(top.here, bound);
                if (entered == FOUND) return found = true;
                if (entered == PUSHED) continue;
                Back(stack.back(), entered);
                continue;
            }
            // Every move from here was tried: the least bound past it goes to the parent, or
            // becomes the next iteration's bound.
            int least = top.least;
            stack.pop_back();
            if (stack.empty())
                bound = least;
            else
                Back(stack.back(), least);
        }
        return false;
    }

    OptimalResult Result() const {
        OptimalResult result;
        result.nodes = nodes;
        result.found = found;
        if (found) result.moves = path;
        return result;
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
        // A tile counts in the plain value of its own group and in the mirrored value of the group
        // that holds its mirror image, so one move changes at most two groups.
        int gm = patterns.groupOf[static_cast<size_t>(patterns.mirror[static_cast<size_t>(tile)])];
        Refresh(g);
        if (gm != g) Refresh(gm);
    }

    // A board on the walk: the blank came from `previous`; `next` is the next neighbour to
    // try, `child` the one being tried, `least` the least bound seen past this board.
    struct Frame {
        int previous;
        int here;
        int next;
        int child;
        int least;
    };

    // Enters the board as it stands at the depth of the stack: FOUND at the goal, the bound
    // it needs when over `limit`, else PUSHED (its moves are tried next).
    int Enter(int previousBlank, int limit) {
        int h = Estimate();
        int f = static_cast<int>(stack.size()) + h;
        if (f > limit) return f;
        if (h == 0) return FOUND;
        ++nodes;
        stack.push_back({previousBlank, blank, 0, -1, INT32_MAX});
        return PUSHED;
    }

    // Back on `frame` from its child, which needs `needed`.
    void Back(Frame& frame, int needed) {
        path.pop_back();
        MoveTile(frame.here, frame.child);
        frame.least = std::min(frame.least, needed);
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
    std::vector<Frame> stack;
    int bound = 0;
    uint64_t nodes = 0;
    bool found = false;
};


// The search keeps one position per tile number, which rules out holes and interchangeable blocks.
// Parity is not checked here.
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
    return OptimalSearchState(puzzle, patterns, nullptr).Estimate();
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
    return OptimalSearchState(puzzle, patterns, cancel).Run();
}

OptimalSolver::Stepwise::Stepwise(const SlidePuzzle& puzzle, const PatternSet& patterns)
    : state(std::make_unique<OptimalSearchState>(puzzle, patterns, nullptr)) {}

OptimalSolver::Stepwise::~Stepwise() = default;

bool OptimalSolver::Stepwise::Advance(uint64_t steps) {
    return state->Advance(steps);
}

OptimalResult OptimalSolver::Stepwise::Result() const {
    return state->Result();
}

} // namespace korvel
