#include "solver/PatternDatabaseStore.h"

#include <chrono>
#include <future>

#include "platform/FileSystem.h"
#include "solver/PatternDatabaseFile.h"
#include "log/GameLog.h"
#include "platform/Threads.h"

#ifndef KORVEL_PATTERN_TABLES
#define KORVEL_PATTERN_TABLES ""
#endif

namespace korvel {

namespace {

// Cells of the groups for a 4 x 4 board whose blank belongs in the bottom-right corner, and for
// one whose blank belongs at row 2, column 1 (the spiral).
const std::vector<std::vector<int>> STRONG_CORNER = {{0, 4, 5, 8, 9, 12}, {6, 7, 10, 11, 13, 14}, {1, 2, 3}};
const std::vector<std::vector<int>> LIGHT_CORNER = {{0, 1, 4, 5, 8}, {2, 3, 6, 7, 11}, {9, 10, 12, 13, 14}};
const std::vector<std::vector<int>> STRONG_INNER = {{0, 1, 4, 5, 8, 12}, {2, 3, 6, 7, 10, 11}, {13, 14, 15}};
const std::vector<std::vector<int>> LIGHT_INNER = {{0, 1, 4, 5, 8}, {2, 3, 6, 7, 11}, {10, 12, 13, 14, 15}};
constexpr int CORNER = 15;
constexpr int INNER = 9;

bool IsCorner(int side, int cell) {
    int r = cell / side, c = cell % side;
    return (r == 0 || r == side - 1) && (c == 0 || c == side - 1);
}

// The flip of rows and columns that takes a 4 x 4 corner to the bottom right (an involution),
// the identity elsewhere.
std::vector<int> ToTables(int side, int blankGoal) {
    std::vector<int> map(static_cast<size_t>(side * side));
    bool corner = side == 4 && IsCorner(side, blankGoal);
    bool flipRows = corner && blankGoal / side == 0, flipColumns = corner && blankGoal % side == 0;
    for (int cell = 0; cell < side * side; ++cell) {
        int r = cell / side, c = cell % side;
        map[static_cast<size_t>(cell)] = (flipRows ? side - 1 - r : r) * side + (flipColumns ? side - 1 - c : c);
    }
    return map;
}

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

int StrengthKey(int side, PatternStrength strength) {
    return side == 3 ? 0 : static_cast<int>(strength);
}

} // namespace

PatternDatabaseStore::PatternDatabaseStore(std::string folder) : folder(std::move(folder)) {}

PatternDatabaseStore& PatternDatabaseStore::Shared() {
    static auto* shared = new PatternDatabaseStore(KORVEL_PATTERN_TABLES);
    return *shared;
}

int PatternDatabaseStore::TablesBlankGoal(int side, int blankGoal) {
    return side == 4 && IsCorner(side, blankGoal) ? CORNER : blankGoal;
}

std::vector<std::vector<int>> PatternDatabaseStore::Groups(int side, int tablesBlankGoal, PatternStrength strength) {
    bool strong = strength == PatternStrength::Strong;
    if (side == 4 && tablesBlankGoal == CORNER) return strong ? STRONG_CORNER : LIGHT_CORNER;
    if (side == 4 && tablesBlankGoal == INNER) return strong ? STRONG_INNER : LIGHT_INNER;
    // Any other case: the other cells in reading order, cut into groups of at most six (four on 3 x 3).
    int groupSize = side == 3 ? 4 : (strong ? 6 : 5);
    std::vector<std::vector<int>> groups;
    for (int cell = 0; cell < side * side; ++cell) {
        if (cell == tablesBlankGoal) continue;
        if (groups.empty() || static_cast<int>(groups.back().size()) == groupSize) groups.emplace_back();
        groups.back().push_back(cell);
    }
    return groups;
}

bool PatternDatabaseStore::FromFile(int side, PatternStrength strength) {
    return side == 4 && strength == PatternStrength::Strong;
}

std::string PatternDatabaseStore::FileName(int side, int tablesBlankGoal, PatternStrength strength) {
    std::string name = "patterns-" + std::to_string(side) + "x" + std::to_string(side) + "-blank" +
                       std::to_string(tablesBlankGoal);
    if (side == 4 && strength == PatternStrength::Light) name += "-light";
    return name + ".kpdb";
}

std::vector<std::unique_ptr<PatternDatabase>> PatternDatabaseStore::Build(int side, int tablesBlankGoal,
                                                                          PatternStrength strength,
                                                                          const std::atomic<bool>* cancel) {
    std::vector<std::unique_ptr<PatternDatabase>> databases;
    bool complete = true;
    if constexpr (!HAS_THREADS) {
        for (const auto& group : Groups(side, tablesBlankGoal, strength)) {
            databases.push_back(PatternDatabase::Build(side, side, tablesBlankGoal, group, cancel));
            complete = databases.back() != nullptr;
            if (!complete) break; // cancelled
        }
    } else {
        // The tables are independent: each is built on a thread of its own.
        std::vector<std::future<std::unique_ptr<PatternDatabase>>> builds;
        for (const auto& group : Groups(side, tablesBlankGoal, strength))
            builds.push_back(std::async(std::launch::async, [side, tablesBlankGoal, group, cancel] {
                return PatternDatabase::Build(side, side, tablesBlankGoal, group, cancel);
            }));
        for (auto& build : builds) {
            databases.push_back(build.get());
            complete = complete && databases.back();
        }
    }
    if (!complete) databases.clear();
    return databases;
}

std::vector<std::unique_ptr<PatternDatabase>> PatternDatabaseStore::ReadFile(int side, int tablesBlankGoal,
                                                                             PatternStrength strength) const {
    // Any set is read from its file when there is one; only those the build makes are missed.
    std::string path = folder.empty() ? "" : folder + "/" + FileName(side, tablesBlankGoal, strength);
    bool expected = FromFile(side, strength);
    if (!path.empty() && (expected || FileSystem::Exists(path))) {
        std::string error;
        auto read = PatternDatabaseFile::Read(path, side, tablesBlankGoal, Groups(side, tablesBlankGoal, strength),
                                              error);
        if (!read.empty()) return read;
        GameLog::Error(GameLog::DATA(), "Pattern tables:", error, "- building them instead");
    } else if (expected) {
        GameLog::Error(GameLog::DATA(), "Pattern tables: no table folder - building them instead");
    }
    return {};
}

bool PatternDatabaseStore::HasFile(int side, int tablesBlankGoal, PatternStrength strength) const {
    return !folder.empty() && FileSystem::Exists(folder + "/" + FileName(side, tablesBlankGoal, strength));
}

std::vector<std::unique_ptr<PatternDatabase>> PatternDatabaseStore::ReadOrBuild(int side, int tablesBlankGoal,
                                                                                PatternStrength strength,
                                                                                const std::atomic<bool>* cancel) {
    auto read = ReadFile(side, tablesBlankGoal, strength);
    if (!read.empty()) return read;
    return Build(side, tablesBlankGoal, strength, cancel);
}

const PatternSet* PatternDatabaseStore::SetLocked(const Key& setKey, const Key& tablesKey) {
    if (auto found = sets.find(setKey); found != sets.end()) return found->second.get();
    auto tablesFound = tables.find(tablesKey);
    if (tablesFound == tables.end() || tablesFound->second.databases.empty()) return nullptr;
    const Tables& shared = tablesFound->second;
    auto [side, blankGoal, strengthKey] = setKey;
    auto set = std::make_unique<PatternSet>();
    set->side = side;
    set->blankGoal = blankGoal;
    set->toTables = ToTables(side, blankGoal);
    set->mirror = MirrorFor(side, blankGoal);
    set->groupOf.assign(static_cast<size_t>(side * side), -1);
    for (size_t g = 0; g < shared.databases.size(); ++g) {
        const PatternDatabase& db = *shared.databases[g];
        set->databases.push_back(&db);
        std::vector<int> goals;
        for (int goal : db.GroupGoals()) {
            int cell = set->toTables[static_cast<size_t>(goal)];
            goals.push_back(cell);
            set->groupOf[static_cast<size_t>(cell)] = static_cast<int>(g);
        }
        set->goals.push_back(std::move(goals));
    }
    return (sets[setKey] = std::move(set)).get();
}

const PatternSet* PatternDatabaseStore::Ready(int side, int blankGoal, PatternStrength strength) {
    std::lock_guard<std::mutex> guard(lock);
    return SetLocked({side, blankGoal, StrengthKey(side, strength)},
                     {side, TablesBlankGoal(side, blankGoal), StrengthKey(side, strength)});
}

void PatternDatabaseStore::Put(int side, int tablesBlankGoal, PatternStrength strength,
                               std::vector<std::unique_ptr<PatternDatabase>> databases) {
    std::lock_guard<std::mutex> guard(lock);
    Tables& shared = tables[{side, tablesBlankGoal, StrengthKey(side, strength)}];
    // A set some other caller made first stays: a search may be reading it.
    if (shared.databases.empty()) shared.databases = std::move(databases);
    changed.notify_all();
}

const PatternSet* PatternDatabaseStore::Get(int side, int blankGoal, PatternStrength strength,
                                            const std::atomic<bool>* cancel) {
    int tablesBlankGoal = TablesBlankGoal(side, blankGoal);
    Key setKey{side, blankGoal, StrengthKey(side, strength)};
    Key tablesKey{side, tablesBlankGoal, StrengthKey(side, strength)};
    std::unique_lock<std::mutex> guard(lock);
    while (true) {
        if (const PatternSet* set = SetLocked(setKey, tablesKey)) return set;
        if (cancel && cancel->load()) return nullptr;
        Tables& shared = tables[tablesKey];
        if (!shared.busy) {
            // Read or built without the lock, so callers for other sets are not held up.
            shared.busy = true;
            guard.unlock();
            std::vector<std::unique_ptr<PatternDatabase>> databases;
            try {
                databases = ReadOrBuild(side, tablesBlankGoal, strength, cancel);
            } catch (...) {
                // Out of memory, say: the next caller tries again instead of waiting forever.
                guard.lock();
                tables[tablesKey].busy = false;
                changed.notify_all();
                throw;
            }
            guard.lock();
            Tables& done = tables[tablesKey];
            done.busy = false;
            bool cancelled = databases.empty();
            // Tables put in by a stepwise build meanwhile stay: a set may point into them.
            if (done.databases.empty()) done.databases = std::move(databases);
            changed.notify_all();
            if (cancelled) return nullptr;
            continue;
        }
        // Another thread is at it: wait, looking at the cancel flag now and then.
        changed.wait_for(guard, std::chrono::milliseconds(10));
    }
}

PatternDatabaseStore::Stepwise::Stepwise(PatternDatabaseStore& store, int side, int blankGoal,
                                         PatternStrength strength)
    : store(store), side(side), blankGoal(blankGoal), strength(strength),
      tablesBlankGoal(TablesBlankGoal(side, blankGoal)), groups(Groups(side, tablesBlankGoal, strength)) {}

PatternDatabaseStore::Stepwise::~Stepwise() = default;

bool PatternDatabaseStore::Stepwise::Advance(size_t steps) {
    if (store.Ready(side, blankGoal, strength)) return true;
    if (!looked) {
        // A table file is read whole, in one step: a few milliseconds even for the largest.
        looked = true;
        built = store.ReadFile(side, tablesBlankGoal, strength);
        if (!built.empty()) {
            store.Put(side, tablesBlankGoal, strength, std::move(built));
            return true;
        }
        return false;
    }
    // The file may land while the set is being built (a page fetches it after start-up):
    // looking again now and then lets a hint asked early end as soon as it is there, instead
    // of after the whole slow build.
    if (++sinceLook >= LOOK_AGAIN_EVERY && !fileFailed) {
        sinceLook = 0;
        if (store.HasFile(side, tablesBlankGoal, strength)) {
            auto read = store.ReadFile(side, tablesBlankGoal, strength);
            if (!read.empty()) {
                table.reset();
                store.Put(side, tablesBlankGoal, strength, std::move(read));
                return true;
            }
            fileFailed = true; // logged by the read; the build goes on
        }
    }
    if (built.size() < groups.size()) {
        if (!table)
            table = std::make_unique<PatternDatabase::Stepwise>(side, side, tablesBlankGoal,
                                                                groups[built.size()]);
        if (!table->Advance(steps)) return false;
        built.push_back(table->Take());
        table.reset();
        return false; // the next table, or the set's making, in the next step
    }
    store.Put(side, tablesBlankGoal, strength, std::move(built));
    return true;
}

} // namespace korvel
