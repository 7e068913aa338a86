// patterntables: writes the pattern table files of the fewest-move search.
//
//   patterntables OUTFOLDER
//
// One file per set of tables the game's target orders read on 4 x 4 (classic and snake share
// the corner set through a mirror; spiral has its own), strong groups, four bits an entry.
// The build runs it into the build folder; the solver reads the files at a set's first use and
// builds the tables itself when a file is missing or damaged. Exits with code 2 on an error.

#include <iostream>
#include <set>
#include <string>

#include "board/Generator.h"
#include "platform/FileSystem.h"
#include "solver/PatternDatabaseFile.h"
#include "solver/PatternDatabaseStore.h"

using namespace korvel;

namespace {

constexpr int ERROR_EXIT = 2;
constexpr int SIDE = 4;
constexpr int TARGET_ORDERS = 3; // classic, snake, spiral

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: patterntables OUTFOLDER\n";
        return ERROR_EXIT;
    }
    std::string folder = argv[1];
    if (!FileSystem::MakeFolders(folder)) {
        std::cerr << "patterntables: cannot make " << folder << "\n";
        return ERROR_EXIT;
    }
    std::set<int> blankGoals;
    for (int type = 0; type < TARGET_ORDERS; ++type) {
        std::vector<int> order = Generator::GetList(SIDE, SIDE, type);
        for (int cell = 0; cell < SIDE * SIDE; ++cell)
            if (order[static_cast<size_t>(cell)] == 0)
                blankGoals.insert(PatternDatabaseStore::TablesBlankGoal(SIDE, cell));
    }
    for (int blankGoal : blankGoals) {
        auto databases = PatternDatabaseStore::Build(SIDE, blankGoal, PatternStrength::Strong, nullptr);
        if (databases.empty()) {
            std::cerr << "patterntables: no tables were built for blank goal " << blankGoal << "\n";
            return ERROR_EXIT;
        }
        std::vector<const PatternDatabase*> tables;
        size_t entries = 0, saturated = 0;
        for (const auto& db : databases) {
            tables.push_back(db.get());
            entries += db->Size();
            saturated += db->Saturated();
        }
        std::string path = folder + "/" + PatternDatabaseStore::FileName(SIDE, blankGoal, PatternStrength::Strong);
        std::string error;
        if (!PatternDatabaseFile::Write(path, SIDE, blankGoal, tables, error)) {
            std::cerr << "patterntables: " << error << "\n";
            return ERROR_EXIT;
        }
        std::cout << path << ": " << tables.size() << " tables, " << entries << " entries, " << saturated
                  << " cut to four bits\n";
    }
    return 0;
}
