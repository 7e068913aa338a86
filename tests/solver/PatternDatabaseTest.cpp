// The pattern tables of the fewest-move search: four-bit entries, the corners of 4 x 4 sharing
// one set through a mirror, the table files and what is refused in them, the store that reads
// or builds a set, and builds that stop when cancelled.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <random>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/LogStream.h"
#include "solver/PatternDatabaseFile.h"
#include "solver/PatternDatabaseStore.h"
#include "support/TempFolder.h"
#include "log/GameLog.h"

namespace korvel {
namespace {

// A 3 x 3 set: small enough to build in a blink.
constexpr int SIDE = 3;
constexpr int BLANK = 8;

std::vector<std::unique_ptr<PatternDatabase>> EightTables() {
    return PatternDatabaseStore::Build(SIDE, BLANK, PatternStrength::Strong, nullptr);
}

std::vector<const PatternDatabase*> View(const std::vector<std::unique_ptr<PatternDatabase>>& tables) {
    std::vector<const PatternDatabase*> view;
    for (const auto& t : tables)
        view.push_back(t.get());
    return view;
}

// `count` distinct cells of a board of `cells`, drawn at random.
std::vector<int> RandomPlacement(std::mt19937& random, int cells, size_t count) {
    std::vector<int> all(static_cast<size_t>(cells));
    for (int c = 0; c < cells; ++c)
        all[static_cast<size_t>(c)] = c;
    std::shuffle(all.begin(), all.end(), random);
    all.resize(count);
    return all;
}

// Collects the log lines written while it lives.
struct LogCapture {
    bool wasEnabled = GameLog::enabled;
    std::vector<std::string> lines;
    int token = LogStream::Subscribe([this](const LogMessage& m) { lines.push_back(m.text); });
    LogCapture() { GameLog::enabled = true; }
    ~LogCapture() {
        LogStream::Unsubscribe(token);
        GameLog::enabled = wasEnabled;
    }
    bool Contains(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// The bottom-left corner's table is the bottom-right one's seen in a mirror: the snake goal can
// read the classic goal's tables.
TEST(PatternDatabase, MirroredCornersHoldTheSameValues) {
    std::vector<int> group = PatternDatabaseStore::Groups(4, 15, PatternStrength::Light)[0];
    auto flip = [](int cell) { return cell / 4 * 4 + 3 - cell % 4; };
    std::vector<int> flipped;
    for (int cell : group)
        flipped.push_back(flip(cell));
    auto right = PatternDatabase::Build(4, 4, 15, group);
    auto left = PatternDatabase::Build(4, 4, 12, flipped);
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i) {
        std::vector<int> at = RandomPlacement(random, 16, group.size());
        std::vector<int> mirrored;
        for (int cell : at)
            mirrored.push_back(flip(cell));
        ASSERT_EQ(left->Value(at.data()), right->Value(mirrored.data())) << "sample " << i;
    }
    EXPECT_EQ(left->Value(flipped.data()), 0);
}

TEST(PatternDatabase, ABuildStopsWhenCancelled) {
    std::atomic<bool> cancel{true};
    EXPECT_EQ(PatternDatabase::Build(4, 4, 15, {0, 4, 5, 8, 9, 12}, &cancel), nullptr);
    // Raised while a table of 5.8 million entries is being built (far longer than the pause).
    cancel = false;
    std::unique_ptr<PatternDatabase> built;
    std::thread build([&] { built = PatternDatabase::Build(4, 4, 15, {0, 4, 5, 8, 9, 12}, &cancel); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel = true;
    build.join();
    EXPECT_EQ(built, nullptr);
}

TEST(PatternDatabaseFile, ReadsBackWhatItWrote) {
    TempFolder folder;
    auto tables = EightTables();
    std::string error;
    ASSERT_TRUE(PatternDatabaseFile::Write(folder.File("t.kpdb"), SIDE, BLANK, View(tables), error)) << error;
    auto read = PatternDatabaseFile::Read(folder.File("t.kpdb"), SIDE, BLANK,
                                          PatternDatabaseStore::Groups(SIDE, BLANK, PatternStrength::Strong), error);
    ASSERT_EQ(read.size(), tables.size()) << error;
    for (size_t t = 0; t < tables.size(); ++t) {
        EXPECT_EQ(read[t]->GroupGoals(), tables[t]->GroupGoals());
        EXPECT_EQ(read[t]->Packed(), tables[t]->Packed());
    }
}

struct DamageCase {
    const char* name;
    // Changes the good file's bytes; empty text leaves no file at all.
    std::function<void(std::string&)> damage;
    const char* reason;
};

TEST(PatternDatabaseFile, RefusesFilesThatAreNotExactlyTheTablesAsked) {
    TempFolder folder;
    auto tables = EightTables();
    std::string error;
    ASSERT_TRUE(PatternDatabaseFile::Write(folder.File("good.kpdb"), SIDE, BLANK, View(tables), error));
    std::string good = *FileSystem::ReadText(folder.File("good.kpdb"));
    const DamageCase cases[] = {
        {"missing", [](std::string& b) { b.clear(); }, "no file"},
        {"empty of tables", [](std::string& b) { b.resize(10); }, "header"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 100); }, "ends inside a table"},
        {"no checksum", [](std::string& b) { b.resize(b.size() - 8); }, "no checksum"},
        {"a flipped bit", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "damaged"},
        {"another format", [](std::string& b) { b[4] = 9; }, "format version"},
        {"another board", [](std::string& b) { b[9] = 0; }, "another board"},
        {"other groups", [](std::string& b) { b[13] = 7; }, "other groups"},
        {"not a table file", [](std::string& b) { b = "{\"json\": true}"; }, "not a table file"},
        {"bytes after the end", [](std::string& b) { b += "xx"; }, "after its checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        std::string path = folder.File(std::string(c.name) + ".kpdb");
        if (!bytes.empty()) ASSERT_TRUE(FileSystem::WriteText(path, bytes));
        error.clear();
        auto read = PatternDatabaseFile::Read(path, SIDE, BLANK,
                                              PatternDatabaseStore::Groups(SIDE, BLANK, PatternStrength::Strong), error);
        EXPECT_TRUE(read.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

int EstimateOf(const PatternSet& set, const std::vector<int>& tiles) {
    SlidePuzzle puzzle;
    puzzle.rows = puzzle.columns = SIDE;
    puzzle.blankGoal = BLANK;
    puzzle.tiles = tiles;
    return OptimalSolver::Estimate(puzzle, set);
}

// The tiles in reverse order (a tile is named by its goal cell): many more moves than their
// Manhattan distance, which is all a table of zero excess gives.
const std::vector<int> HARD = {SlidePuzzle::BLANK, 7, 6, 5, 4, 3, 2, 1, 0};

int Manhattan(const std::vector<int>& tiles) {
    int sum = 0;
    for (int cell = 0; cell < SIDE * SIDE; ++cell) {
        int goal = tiles[static_cast<size_t>(cell)];
        if (goal >= 0) sum += std::abs(cell / SIDE - goal / SIDE) + std::abs(cell % SIDE - goal % SIDE);
    }
    return sum;
}

TEST(PatternDatabaseStore, ReadsASetFromItsFile) {
    TempFolder folder;
    // Tables of the right groups whose entries are all zero excess: a store that reads the
    // file sees Manhattan distances only, one that built its own sees more.
    std::vector<std::unique_ptr<PatternDatabase>> zero;
    for (const auto& group : PatternDatabaseStore::Groups(SIDE, BLANK, PatternStrength::Strong))
        zero.push_back(PatternDatabase::FromPacked(SIDE, SIDE, BLANK, group,
                                                   std::vector<uint8_t>(PatternDatabase::PackedBytes(9, group.size()))));
    std::string error;
    ASSERT_TRUE(PatternDatabaseFile::Write(
        folder.File(PatternDatabaseStore::FileName(SIDE, BLANK, PatternStrength::Strong)), SIDE, BLANK, View(zero),
        error));
    PatternDatabaseStore fromFile(folder.Path()), built("");
    const PatternSet* read = fromFile.Get(SIDE, BLANK, PatternStrength::Strong);
    const PatternSet* own = built.Get(SIDE, BLANK, PatternStrength::Strong);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(EstimateOf(*read, HARD), Manhattan(HARD));
    EXPECT_GT(EstimateOf(*own, HARD), Manhattan(HARD));
    // The same set again is the one already made.
    EXPECT_EQ(fromFile.Get(SIDE, BLANK, PatternStrength::Strong), read);
}

TEST(PatternDatabaseStore, ADamagedFileIsLoggedAndTheSetBuiltInstead) {
    TempFolder folder;
    std::string path = folder.File(PatternDatabaseStore::FileName(SIDE, BLANK, PatternStrength::Strong));
    ASSERT_TRUE(FileSystem::WriteText(path, "KPDB and then nothing sensible"));
    LogCapture log;
    PatternDatabaseStore store(folder.Path()), built("");
    const PatternSet* set = store.Get(SIDE, BLANK, PatternStrength::Strong);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(log.Contains("[DATA] Pattern tables:")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.Contains("building them instead"));
    EXPECT_EQ(EstimateOf(*set, HARD), EstimateOf(*built.Get(SIDE, BLANK, PatternStrength::Strong), HARD));
}

TEST(PatternDatabaseStore, AMissingFileOfTheBuildIsLogged) {
    TempFolder folder;
    LogCapture log;
    PatternDatabaseStore store(folder.Path());
    std::atomic<bool> cancel{true}; // a missing 4 x 4 file is noticed before the long build starts
    EXPECT_EQ(store.Get(4, 15, PatternStrength::Strong, &cancel), nullptr);
    cancel = false;
    std::thread stop([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cancel = true;
    });
    EXPECT_EQ(store.Get(4, 15, PatternStrength::Strong, &cancel), nullptr);
    stop.join();
    EXPECT_TRUE(log.Contains("no file"));
}

TEST(PatternDatabaseStore, ACancelledCallerGetsNoneAndTheNextOneBuilds) {
    PatternDatabaseStore store("");
    std::atomic<bool> cancel{true};
    EXPECT_EQ(store.Get(SIDE, BLANK, PatternStrength::Strong, &cancel), nullptr);
    EXPECT_NE(store.Get(SIDE, BLANK, PatternStrength::Strong), nullptr);
}

// Classic, snake and the other corners read one set; the spiral has its own.
TEST(PatternDatabaseStore, TheCornersOfFourByFourShareOneSet) {
    PatternDatabaseStore store("");
    const PatternSet* classic = store.Get(4, 15, PatternStrength::Light);
    ASSERT_NE(classic, nullptr);
    for (int corner : {0, 3, 12}) {
        const PatternSet* other = store.Get(4, corner, PatternStrength::Light);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->databases, classic->databases) << corner;
    }
    const PatternSet* spiral = store.Get(4, 9, PatternStrength::Light);
    ASSERT_NE(spiral, nullptr);
    EXPECT_NE(spiral->databases, classic->databases);
}

// A page fetches the table file after start-up: a set already being built in steps takes
// the file as soon as it lands, instead of building on for minutes.
TEST(PatternDatabaseStore, AStepwiseBuildTakesAFileThatLandsMidWay) {
    TempFolder folder;
    PatternDatabaseStore store(folder.Path());
    PatternDatabaseStore::Stepwise stepwise(store, SIDE, BLANK, PatternStrength::Strong);
    ASSERT_FALSE(stepwise.Advance(1)); // no file yet: the build starts
    ASSERT_FALSE(stepwise.Advance(1));
    std::string error;
    auto tables = EightTables();
    ASSERT_TRUE(PatternDatabaseFile::Write(folder.File(PatternDatabaseStore::FileName(SIDE, BLANK,
                                                                                       PatternStrength::Strong)),
                                           SIDE, BLANK, View(tables), error))
        << error;
    // One frontier step a call would build for far longer than a few seconds of frames.
    int calls = 0;
    while (!stepwise.Advance(1) && calls < 600) ++calls;
    EXPECT_LT(calls, 600);
    EXPECT_TRUE(store.Ready(SIDE, BLANK, PatternStrength::Strong));
}

} // namespace
} // namespace korvel
