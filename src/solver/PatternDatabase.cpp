/*
 * Stores, for each reachable placement of a group of tiles, how many moves of those tiles bring
 * them home when other tiles move for free. A breadth-first fill runs backwards from the goal
 * placement, which works because slides can be undone. Each entry keeps half of the excess over
 * Manhattan distance in four bits, and Value adds the two together again. Build runs the fill to
 * its end, Stepwise lets a caller spread it out, and FromPacked adopts bytes made earlier. Index
 * and Unrank are inverses, and the table layout depends on them and on the order of the group's
 * goals.
 */
#include "solver/PatternDatabase.h"

#include <bit>
#include <cstdlib>
#include <stdexcept>

namespace korvel {

namespace {

// Frontier entries between two looks at the cancel flag.
constexpr size_t CANCEL_POLL = 4096;

} // namespace

PatternDatabase::PatternDatabase(int rows, int columns, int blankGoal, std::vector<int> groupGoals)
    : rows(rows), columns(columns), cells(rows * columns), blankGoal(blankGoal),
      groupGoals(std::move(groupGoals)) {
    // `this->` matters here: the parameter of the same name has been moved from.
    int k = static_cast<int>(this->groupGoals.size());
    // At most 16 cells lets a cell number fit in four bits and a set of cells in a 32-bit mask. A
    // group smaller than the board leaves room for the blank.
    if (cells > MAX_CELLS || cells < 2 || k == 0 || k >= cells || blankGoal < 0 || blankGoal >= cells)
        throw std::invalid_argument("pattern database needs a group smaller than a board of 2 to 16 cells");
    // The blank's goal is marked as taken from the start, so no group tile may claim it.
    uint32_t goals = 1u << blankGoal;
    for (int goal : this->groupGoals) {
        if (goal < 0 || goal >= cells || (goals & (1u << goal)))
            throw std::invalid_argument("pattern database goals must be distinct cells of the board");
        goals |= 1u << goal;
    }
    // The number of ordered placements of k tiles: six tiles on 16 cells give 16·15·14·13·12·11 =
    // 5,765,760.
    size = 1;
    for (int j = 0; j < k; ++j)
        size *= static_cast<size_t>(cells - j);
    // A frontier entry holds a placement's index and a blank cell in 32 bits.
    if (size > MAX_ENTRIES) throw std::invalid_argument("pattern database group too large");
    // One row of `cells` distances per group tile. With four columns and goal 0, cell 15 holds 3 +
    // 3 = 6.
    distance.resize(static_cast<size_t>(k * cells));
    for (int j = 0; j < k; ++j) {
        int goal = this->groupGoals[static_cast<size_t>(j)];
        for (int cell = 0; cell < cells; ++cell)
            distance[static_cast<size_t>(j * cells + cell)] = static_cast<uint8_t>(
                std::abs(cell / columns - goal / columns) + std::abs(cell % columns - goal % columns));
    }
}

// Two entries share a byte, rounded up. Four tiles on 9 cells make 9·8·7·6 = 3024 entries, so 1512
// bytes.
size_t PatternDatabase::PackedBytes(int cells, size_t groupSize) {
    size_t entries = 1;
    for (size_t j = 0; j < groupSize; ++j)
        entries *= static_cast<size_t>(cells) - j;
    return (entries + 1) / 2;
}

std::unique_ptr<PatternDatabase> PatternDatabase::Build(int rows, int columns, int blankGoal,
                                                        std::vector<int> groupGoals,
                                                        const std::atomic<bool>* cancel) {
    std::unique_ptr<PatternDatabase> db(new PatternDatabase(rows, columns, blankGoal, std::move(groupGoals)));
    // A cancelled fill throws the partial table away, since entries not yet reached would still
    // read as zero excess.
    if (!db->Fill(cancel)) return nullptr;
    return db;
}

// The bytes must have been packed for the same board and the same goals in the same order, because
// Index places entries by that order. A length that does not fit gives null; bad goals throw from
// the constructor.
std::unique_ptr<PatternDatabase> PatternDatabase::FromPacked(int rows, int columns, int blankGoal,
                                                             std::vector<int> groupGoals,
                                                             std::vector<uint8_t> packed) {
    std::unique_ptr<PatternDatabase> db(new PatternDatabase(rows, columns, blankGoal, std::move(groupGoals)));
    if (packed.size() != (db->size + 1) / 2) return nullptr;
    db->packed = std::move(packed);
    return db;
}

// Positions must be distinct and in the order of groupGoals. For two tiles on 9 cells at {3, 5},
// the first rank is 3; the second is 5 - 1 = 4, as cell 3 is used; the index is 3·8 + 4 = 28.
uint32_t PatternDatabase::Index(const int* positions) const {
    // Mixed radix over k-permutations: each position ranked among the cells not yet used.
    uint32_t used = 0;
    uint32_t index = 0;
    int k = static_cast<int>(groupGoals.size());
    for (int j = 0; j < k; ++j) {
        int p = positions[j];
        int rank = p - std::popcount(used & ((1u << p) - 1u));
        index = index * static_cast<uint32_t>(cells - j) + static_cast<uint32_t>(rank);
        used |= 1u << p;
    }
    return index;
}

int PatternDatabase::Manhattan(const int* positions) const {
    int sum = 0;
    int k = static_cast<int>(groupGoals.size());
    for (int j = 0; j < k; ++j)
        sum += distance[static_cast<size_t>(j * cells + positions[j])];
    return sum;
}

int PatternDatabase::Value(const int* positions) const {
    uint32_t index = Index(positions);
    // An even index reads the low half of its byte, an odd one the high half: index 7 is the high
    // half of byte 3. With Manhattan distance 10 and a stored 3 the value is 16.
    int half = (packed[index >> 1] >> ((index & 1u) * 4)) & 0xF;
    return Manhattan(positions) + 2 * half;
}

void PatternDatabase::Unrank(uint32_t index, int* positions) const {
    int k = static_cast<int>(groupGoals.size());
    int ranks[MAX_CELLS];
    // Index leaves the last tile's rank in the lowest digit, so ranks come off in reverse. 28
    // gives 28 % 8 = 4, then 3.
    for (int j = k - 1; j >= 0; --j) {
        uint32_t radix = static_cast<uint32_t>(cells - j);
        ranks[j] = static_cast<int>(index % radix);
        index /= radix;
    }
    uint32_t used = 0;
    // Ranks become cells in forward order, since each counts only cells that earlier tiles left
    // free: with cell 3 used, rank 4 is cell 5.
    for (int j = 0; j < k; ++j) {
        int rank = ranks[j];
        for (int p = 0; p < cells; ++p) {
            if (used & (1u << p)) continue;
            if (rank-- == 0) {
                positions[j] = p;
                used |= 1u << p;
                break;
            }
        }
    }
}

// The breadth-first fill with its state kept between calls, so that it can run in steps.
class PatternDatabase::Filler {
public:
    explicit Filler(PatternDatabase& db) : db(db), k(static_cast<int>(db.groupGoals.size())), cells(db.cells) {
        // One bit for each pair of placement and blank cell, because the same placement can be met
        // with the blank shut in different regions.
        const size_t stateCount = db.size * static_cast<size_t>(cells);
        // The zeros are needed: Flood ORs each entry into its half byte.
        db.packed.assign((db.size + 1) / 2, 0);
        seen.assign((stateCount + 63) / 64, 0);
        valued.assign((db.size + 63) / 64, 0);
        neighbours.assign(static_cast<size_t>(cells) * 4, -1);
        for (int cell = 0; cell < cells; ++cell) {
            int r = cell / db.columns, c = cell % db.columns, n = 0;
            if (r > 0) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell - db.columns;
            if (r + 1 < db.rows) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell + db.columns;
            if (c > 0) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell - 1;
            if (c + 1 < db.columns) neighbours[static_cast<size_t>(cell * 4 + n++)] = cell + 1;
        }
        int positions[MAX_CELLS];
        uint32_t occupied = 0;
        for (int j = 0; j < k; ++j) {
            positions[j] = db.groupGoals[static_cast<size_t>(j)];
            occupied |= 1u << positions[j];
        }
        // The fill starts at level 0 with every group tile at home and the blank in the region of
        // its own goal.
        Flood(db.Index(positions), positions, occupied, db.blankGoal, 0, frontier);
    }

    // Works through at most `entries` frontier entries; true once the table is complete.
    bool Advance(size_t entries) {
        while (!frontier.empty()) {
            for (; f < frontier.size(); ++f) {
                // Tested before the entry is expanded and before `f` moves on, so the next call
                // resumes at this same entry.
                if (entries-- == 0) return false;
                Expand(frontier[f]);
            }
            // The level is used up: what it reached becomes the new frontier, one group move
            // further from the goal. An empty frontier ends the fill.
            frontier.swap(next);
            next.clear();
            f = 0;
            ++level;
        }
        return true;
    }

private:
    bool IsSeen(size_t s) const { return (seen[s >> 6] >> (s & 63)) & 1u; }
    void MarkSeen(size_t s) { seen[s >> 6] |= uint64_t{1} << (s & 63); }

    // A frontier entry is one placement with one blank cell standing for the blank's whole
    // region: moves of other tiles are free, so every cell of the region gets the same level.
    void Flood(uint32_t index, const int* positions, uint32_t occupied, int blank, int at,
               std::vector<uint32_t>& into) {
        // Only one blank cell is queued for the region; Expand walks the others again from it.
        into.push_back((index << 4) | static_cast<uint32_t>(blank));
        // Levels never go down during the fill, so the first meeting gives the least number of
        // moves. Later meetings with the blank in another region must not overwrite it.
        if (!((valued[index >> 6] >> (index & 63)) & 1u)) {
            valued[index >> 6] |= uint64_t{1} << (index & 63);
            // Each group move changes the Manhattan distance by exactly one, so the excess is even
            // and halving loses nothing: level 14 at distance 8 stores 3.
            int half = (at - db.Manhattan(positions)) / 2;
            // Capping can only lower the value, so it remains a lower bound; `saturated` counts
            // the entries affected.
            if (half > MAX_HALF_EXCESS) {
                half = MAX_HALF_EXCESS;
                ++db.saturated;
            }
            db.packed[index >> 1] |= static_cast<uint8_t>(half << ((index & 1u) * 4));
        }
        int stack[MAX_CELLS];
        int top = 0;
        stack[top++] = blank;
        MarkSeen(static_cast<size_t>(index) * static_cast<size_t>(cells) + static_cast<size_t>(blank));
        while (top > 0) {
            int cell = stack[--top];
            for (int n = 0; n < 4; ++n) {
                int to = neighbours[static_cast<size_t>(cell * 4 + n)];
                // Group tiles wall the blank in, since pushing through one would be a move that
                // counts.
                if (to < 0 || (occupied & (1u << to))) continue;
                size_t s = static_cast<size_t>(index) * static_cast<size_t>(cells) + static_cast<size_t>(to);
                if (IsSeen(s)) continue;
                // Marking on push puts each cell on the stack at most once, so MAX_CELLS slots are
                // enough.
                MarkSeen(s);
                stack[top++] = to;
            }
        }
    }

    void Expand(uint32_t entry) {
        int positions[MAX_CELLS];
        uint32_t index = entry >> 4;
        db.Unrank(index, positions);
        uint32_t occupied = 0;
        int owner[MAX_CELLS];
        for (int c = 0; c < cells; ++c)
            owner[c] = -1;
        // `owner` tells which group tile stands on a cell; -1 means the blank may pass there for
        // free.
        for (int j = 0; j < k; ++j) {
            occupied |= 1u << positions[j];
            owner[positions[j]] = j;
        }
        // Walk the blank's region again to find every group tile beside it.
        bool inRegion[MAX_CELLS] = {};
        int stack[MAX_CELLS];
        int top = 0;
        int start = static_cast<int>(entry & 0xF);
        stack[top++] = start;
        inRegion[start] = true;
        while (top > 0) {
            int blank = stack[--top];
            for (int n = 0; n < 4; ++n) {
                int cell = neighbours[static_cast<size_t>(blank * 4 + n)];
                if (cell < 0) continue;
                if (owner[cell] < 0) {
                    if (!inRegion[cell]) {
                        inRegion[cell] = true;
                        stack[top++] = cell;
                    }
                    continue;
                }
                // The group tile at `cell` slides into the blank.
                int j = owner[cell];
                positions[j] = blank;
                uint32_t moved = db.Index(positions);
                // After the slide the blank stands where the tile was, so the new state pairs the
                // moved placement with `cell`.
                size_t s = static_cast<size_t>(moved) * static_cast<size_t>(cells) + static_cast<size_t>(cell);
                // One look settles the whole region, because Flood marks all of its cells
                // together.
                if (!IsSeen(s)) {
                    uint32_t movedOccupied = (occupied & ~(1u << cell)) | (1u << blank);
                    Flood(moved, positions, movedOccupied, cell, level + 1, next);
                }
                // The tile goes back so that the rest of the walk starts from the original
                // placement; `occupied` and `owner` were never changed.
                positions[j] = cell;
            }
        }
    }

    // The fill writes straight into this database, which must stay at the same address until the
    // fill is over.
    PatternDatabase& db;
    const int k;
    const int cells;
    // Seen (placement, blank cell) pairs, and placements given their value: a placement's
    // value is the level it is first met at.
    std::vector<uint64_t> seen, valued;
    // Four slots per cell, with -1 where the board's edge leaves fewer neighbours.
    std::vector<int> neighbours;
    std::vector<uint32_t> frontier, next;
    size_t f = 0; // the next frontier entry to expand
    int level = 0;
};

bool PatternDatabase::Fill(const std::atomic<bool>* cancel) {
    Filler filler(*this);
    // The flag is read only after an unfinished batch, so a cancel that comes during the last
    // batch still leaves a complete table.
    while (!filler.Advance(CANCEL_POLL))
        if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    return true;
}

// The filler keeps a reference to `*db`, so `db` has to be initialised before it.
PatternDatabase::Stepwise::Stepwise(int rows, int columns, int blankGoal, std::vector<int> groupGoals)
    : db(new PatternDatabase(rows, columns, blankGoal, std::move(groupGoals))), filler(std::make_unique<Filler>(*db)) {}

PatternDatabase::Stepwise::~Stepwise() = default;

bool PatternDatabase::Stepwise::Advance(size_t entries) {
    // A missing filler marks the table as complete. Dropping it also frees the bitmaps and queues,
    // which are needed only while filling.
    if (!filler) return true;
    if (!filler->Advance(entries)) return false;
    filler.reset();
    return true;
}

std::unique_ptr<PatternDatabase> PatternDatabase::Stepwise::Take() {
    // Gives null until the fill is complete, and null again after the table has been taken once.
    if (filler) return nullptr;
    return std::move(db);
}

} // namespace korvel
