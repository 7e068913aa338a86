/*
 * Finds a shortest solution of a full 3 x 3 or 4 x 4 board by iterative deepening: depth-first
 * passes under a move limit that rises until an answer fits. Branches are cut by a lower bound
 * summed from precomputed tables, one per group of tiles, and read a second time for the mirrored
 * board. The tables are built once for a side, a blank's goal and a strength and shared by later
 * searches, while each search keeps its own board, path and counters. Handles() has to hold before
 * a board is passed in.
 */
#include "solver/OptimalSolver.h"

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <tuple>

namespace korvel {

namespace {

// Cells of the groups for a 4 x 4 board whose blank belongs in the bottom-right corner, and for
// one whose blank belongs at row 2, column 1 (the spiral). Other corners are mirrored from the first.
const std::vector<std::vector<int>> STRONG_CORNER = {{0, 4, 5, 8, 9, 12}, {6, 7, 10, 11, 13, 14}, {1, 2, 3}};
// Each table names every cell but the blank's goal exactly once, so no tile is counted in two
// groups. Strong splits the fifteen tiles 6, 6, 3 and light 5, 5, 5.
const std::vector<std::vector<int>> LIGHT_CORNER = {{0, 1, 4, 5, 8}, {2, 3, 6, 7, 11}, {9, 10, 12, 13, 14}};
const std::vector<std::vector<int>> STRONG_INNER = {{0, 1, 4, 5, 8, 12}, {2, 3, 6, 7, 10, 11}, {13, 14, 15}};
const std::vector<std::vector<int>> LIGHT_INNER = {{0, 1, 4, 5, 8}, {2, 3, 6, 7, 11}, {10, 12, 13, 14, 15}};

std::vector<std::vector<int>> GroupsFor(int side, int blankGoal, PatternStrength strength) {
    int cells = side * side;
    if (side == 4) {
        int r = blankGoal / 4, c = blankGoal % 4;
        bool corner = (r == 0 || r == 3) && (c == 0 || c == 3);
        if (corner || blankGoal == 9) {
            auto groups = corner ? (strength == PatternStrength::Strong ? STRONG_CORNER : LIGHT_CORNER)
                                 : (strength == PatternStrength::Strong ? STRONG_INNER : LIGHT_INNER);
            // Flip rows and columns so that the corner of the table is the blank's corner.
            bool flipRows = corner && r == 0, flipColumns = corner && c == 0;
            // With the blank's goal at cell 3 only the rows flip: cell 14 (row 3, column 2)
            // becomes cell 2, and cell 15, left out of the table, would land on 3.
            for (auto& group : groups)
                for (int& cell : group) {
                    int gr = cell / 4, gc = cell % 4;
                    cell = (flipRows ? 3 - gr : gr) * 4 + (flipColumns ? 3 - gc : gc);
                }
            return groups;
        }
    }
    // Any other case: the other cells in reading order, cut into groups of at most six (four on 3 x 3).
    int groupSize = side == 3 ? 4 : (strength == PatternStrength::Strong ? 6 : 5);
    std::vector<std::vector<int>> groups;
    // On 3 x 3 with the blank's goal at 8 this gives the groups 0 to 3 and 4 to 7.
    for (int cell = 0; cell < cells; ++cell) {
        if (cell == blankGoal) continue;
        if (groups.empty() || static_cast<int>(groups.back().size()) == groupSize) groups.emplace_back();
        groups.back().push_back(cell);
    }
    return groups;
}

// Reflects each cell across the diagonal the blank's goal lies on, or maps it to itself when the
// goal is on neither. The goal stays in place, and applying the map twice changes nothing. On side
// 4 with goal 15, cell 1 maps to 4; with goal 9, on the other diagonal, cell 0 maps to 15.
std::vector<int> MirrorFor(int side, int blankGoal) {
    std::vector<int> mirror(static_cast<size_t>(side * side));
    int r = blankGoal / side, c = blankGoal % side;
    for (int cell = 0; cell < side * side; ++cell) {
        int cr = cell / side, cc = cell % side;
        if (r == c)
            mirror[static_cast<size_t>(cell)] = cc * side + cr;
        else if (r + c == side - 1)
            mirror[static_cast<size_t>(cell)] = (side - 1 - cc) * side + (side - 1 - cr);
        else
            mirror[static_cast<size_t>(cell)] = cell;
    }
    return mirror;
}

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
        OptimalResult result;
        int bound = Estimate();
        while (true) {
            // A failed pass has undone its moves, so each pass starts from the same board. The
            // next limit is the smallest total that exceeded this one, so no shorter answer is
            // skipped. Only an answer or a cancel ends the loop, so the goal must be reachable.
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
        const auto& db = *patterns.databases[static_cast<size_t>(group)];
        const auto& goals = db.GroupGoals();
        int positions[PatternDatabase::MAX_CELLS];
        for (size_t j = 0; j < goals.size(); ++j)
            positions[j] = posOf[static_cast<size_t>(goals[j])];
        plain[static_cast<size_t>(group)] = db.Lookup(db.Index(positions));
        const auto& mirror = patterns.mirror;
        // Reflecting the board turns tile mirror[g] on cell x into tile g on cell mirror[x]. On
        // side 4 with goal 15, the slot of goal 1 reads tile 4; if that stands on 6, the slot gets
        // 9.
        for (size_t j = 0; j < goals.size(); ++j)
            positions[j] = mirror[static_cast<size_t>(
                posOf[static_cast<size_t>(mirror[static_cast<size_t>(goals[j])])])];
        mirrored[static_cast<size_t>(group)] = db.Lookup(db.Index(positions));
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

    // Returns FOUND or, unless stopped, the smallest total above bound that it met. At depth 10
    // with an estimate of 15 and a bound of 24 it returns 25 without going deeper. On FOUND the
    // moves stay on the board and path holds the answer; otherwise both are as before the call.
    int Dfs(int previousBlank, int depth, int bound) {
        int h = Estimate();
        int f = depth + h;
        if (f > bound) return f;
        if (h == 0) return FOUND;
        // The flag is read once in 65536 counted nodes, so a shorter search finishes even when
        // cancelled.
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

PatternSet::PatternSet(int side, int blankGoal, PatternStrength strength)
    : side(side), blankGoal(blankGoal), mirror(MirrorFor(side, blankGoal)) {
    auto groups = GroupsFor(side, blankGoal, strength);
    groupOf.assign(static_cast<size_t>(side * side), -1);
    // The tables are independent: each is built on a thread of its own.
    std::vector<std::future<std::unique_ptr<PatternDatabase>>> builds;
    // A group's number in groupOf must equal its place in databases, so the results are collected
    // in the order started, whichever build finishes first.
    for (size_t g = 0; g < groups.size(); ++g) {
        for (int cell : groups[g])
            groupOf[static_cast<size_t>(cell)] = static_cast<int>(g);
        builds.push_back(std::async(std::launch::async, [side, blankGoal, group = groups[g]] {
            return std::make_unique<PatternDatabase>(side, side, blankGoal, group);
        }));
    }
    for (auto& build : builds)
        databases.push_back(build.get());
}

// The search keeps one position per tile number, which rules out holes and interchangeable blocks.
// Parity is not checked here.
bool OptimalSolver::Handles(const SlidePuzzle& puzzle) {
    if (puzzle.rows != puzzle.columns || (puzzle.rows != 3 && puzzle.rows != 4)) return false;
    for (int tile : puzzle.tiles)
        if (tile == SlidePuzzle::HOLE || tile == SlidePuzzle::FREE_TILE) return false;
    return puzzle.blankGoal >= 0 && puzzle.BlankCell() >= 0;
}

const PatternSet& OptimalSolver::Patterns(int side, int blankGoal, PatternStrength strength) {
    // Built under the lock: a second caller waits for the first build instead of repeating it.
    static std::mutex lock;
    // Entries are never removed and each set is held by pointer, so returned references stay valid
    // as the map grows.
    static std::map<std::tuple<int, int, int>, std::unique_ptr<PatternSet>> sets;
    std::lock_guard<std::mutex> guard(lock);
    // On 3 x 3 both strengths cut the same groups of four, so they share one set.
    auto key = std::make_tuple(side, blankGoal, side == 3 ? 0 : static_cast<int>(strength));
    auto& slot = sets[key];
    if (!slot) slot = std::make_unique<PatternSet>(side, blankGoal, strength);
    return *slot;
}

int OptimalSolver::Estimate(const SlidePuzzle& puzzle, const PatternSet& patterns) {
    return Search(puzzle, patterns, nullptr).Estimate();
}

OptimalResult OptimalSolver::Solve(const SlidePuzzle& puzzle, PatternStrength strength,
                                   const std::atomic<bool>* cancel) {
    // Tables not built yet are built here first, without looking at cancel.
    const PatternSet& patterns = Patterns(puzzle.rows, puzzle.blankGoal, strength);
    return Search(puzzle, patterns, cancel).Run();
}

} // namespace korvel
