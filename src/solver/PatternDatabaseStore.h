#pragma once
// The pattern tables of the fewest-move search, shared by every thread: a set is read from
// its table file (4 x 4, strong groups: made at build time by the patterntables tool) or,
// without a sound file, built on the thread that first asks, which may cancel the build.
// Boards whose blank belongs in any corner of 4 x 4 read the one set of the bottom-right
// corner through a mirror, so classic and snake share their tables.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "solver/OptimalSolver.h"
#include "solver/PatternDatabase.h"

namespace korvel {

class PatternDatabaseStore {
public:
    // `folder` holds the table files; empty for none (every set is built).
    explicit PatternDatabaseStore(std::string folder);

    // The store the solver uses, on the build's table folder. Never destroyed: a search
    // cancelled at the end of a run may still be reading it.
    static PatternDatabaseStore& Shared();

    // The set for a square of `side` whose blank belongs at `blankGoal`; read or built on this
    // thread when no other is already at it (then this one waits). None when `cancel` rises
    // first; the next caller starts again.
    const PatternSet* Get(int side, int blankGoal, PatternStrength strength,
                          const std::atomic<bool>* cancel = nullptr);

    // The blank goal of the set of tables a board with its blank goal at `blankGoal` reads.
    static int TablesBlankGoal(int side, int blankGoal);
    // The groups of that set, as goal cells of the tables' board.
    static std::vector<std::vector<int>> Groups(int side, int tablesBlankGoal, PatternStrength strength);
    // Sets whose file the build makes; others build in a blink (a file of theirs is still read).
    static bool FromFile(int side, PatternStrength strength);
    static std::string FileName(int side, int tablesBlankGoal, PatternStrength strength);
    // The tables of one set, built on this thread (the groups side by side); empty when cancelled.
    static std::vector<std::unique_ptr<PatternDatabase>> Build(int side, int tablesBlankGoal,
                                                               PatternStrength strength,
                                                               const std::atomic<bool>* cancel);

private:
    using Key = std::tuple<int, int, int>;
    struct Tables {
        std::vector<std::unique_ptr<PatternDatabase>> databases;
        bool busy = false; // a thread is reading or building them
    };

    std::vector<std::unique_ptr<PatternDatabase>> ReadOrBuild(int side, int tablesBlankGoal, PatternStrength strength,
                                                              const std::atomic<bool>* cancel);

    std::string folder;
    std::mutex lock;
    std::condition_variable changed;
    std::map<Key, Tables> tables;
    std::map<Key, std::unique_ptr<PatternSet>> sets;
};

} // namespace korvel
