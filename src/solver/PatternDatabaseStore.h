#pragma once
// The pattern tables of the fewest-move search, shared by every thread: a set is read from
// its table file (4 x 4, strong groups: made at build time by the patterntables tool) or,
// without a sound file, built on the thread that first asks, which may cancel the build (or,
// without threads, in steps by a Stepwise).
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

    // The set if its tables are in already (never reads, builds or waits); none otherwise.
    const PatternSet* Ready(int side, int blankGoal, PatternStrength strength);

    // The tables of a set read or built in steps, for a caller that has no thread to spare:
    // each Advance does a little of the work (a file read, or at most `steps` frontier
    // entries of a build) and says whether the set is ready; then Ready gives it. Dropped
    // before, nothing of it stays.
    class Stepwise {
    public:
        Stepwise(PatternDatabaseStore& store, int side, int blankGoal, PatternStrength strength);
        ~Stepwise();
        bool Advance(std::size_t steps);

    private:
        PatternDatabaseStore& store;
        int side, blankGoal;
        PatternStrength strength;
        int tablesBlankGoal;
        std::vector<std::vector<int>> groups;
        bool looked = false; // for the table file
        // Steps between two looks for a file that was missing at first.
        static constexpr int LOOK_AGAIN_EVERY = 120;
        int sinceLook = 0;
        bool fileFailed = false; // a file came but did not read: build on
        std::vector<std::unique_ptr<PatternDatabase>> built;
        std::unique_ptr<PatternDatabase::Stepwise> table; // the one being built
    };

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
    // The set's table file, if there is a sound one; empty otherwise (logged when one was due).
    std::vector<std::unique_ptr<PatternDatabase>> ReadFile(int side, int tablesBlankGoal,
                                                           PatternStrength strength) const;
    // Whether the set's table file is in the folder (nothing read, nothing logged).
    bool HasFile(int side, int tablesBlankGoal, PatternStrength strength) const;
    // The tables of a set, made by a caller in steps.
    void Put(int side, int tablesBlankGoal, PatternStrength strength,
             std::vector<std::unique_ptr<PatternDatabase>> databases);
    // The set made from its tables if they are in; the lock is held.
    const PatternSet* SetLocked(const Key& setKey, const Key& tablesKey);

    std::string folder;
    std::mutex lock;
    std::condition_variable changed;
    std::map<Key, Tables> tables;
    std::map<Key, std::unique_ptr<PatternSet>> sets;
};

} // namespace korvel
