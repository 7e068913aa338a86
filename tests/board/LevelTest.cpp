/*
 * Exercises the Level record: its defaults and labels, the choice of the position to play, and the
 * trip through JSON. A level holds a template and, optionally, a start and a current position; the
 * restored and restarted flags decide which one GetPuzzle returns, and PrepareForRestart turns a
 * game in progress back to its start. GetData writes the record, and LoadData reads the scalars
 * just when both positions are present. A malformed object throws LevelFormatError and leaves the
 * level as it was, so a failed load cannot leave half a game behind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board/Level.h"
#include "board/LevelFormatError.h"

namespace korvel {
namespace {

using Json = nlohmann::ordered_json;
using Rows = Level::Rows;

// The three positions differ from one another, so a comparison shows which one a level returned.
const Rows TEMPLATE3 = {"0,0,0", "0,0,0", "0,0,0"};
const Rows START3 = {"4,1,3", "7,2,5", "8,6,0"};
const Rows CURRENT3 = {"1,2,3", "4,5,6", "7,0,8"};

TEST(Level, FreshFromLevelLineHasOnlyItsTemplate) {
    Level level("0,0,0|0,0,0|0,0,0");
    EXPECT_EQ(level.puzzle, TEMPLATE3);
    EXPECT_FALSE(level.StartPuzzle());
    EXPECT_FALSE(level.CurrentPuzzle());
    EXPECT_EQ(level.levelNumber, 0);
    EXPECT_EQ(level.time, 0.0f);
    EXPECT_EQ(level.moves, 0);
    EXPECT_EQ(level.fill, 0.0f);
    EXPECT_EQ(level.mode, Mode::Game);
    EXPECT_EQ(level.difficulty, Difficulty::Easy);
    EXPECT_FALSE(level.Restarted());
    EXPECT_FALSE(level.Restored());
}

TEST(Level, GridSizeStringTable) {
    // Values 0 to 7 stand for a side of value + 3, so 7 gives 10x10. 99 has a label of its own,
    // and the other values tried outside that range fall back to 0x0 instead of failing.
    const std::pair<int, const char*> cases[] = {{0, "3x3"},  {1, "4x4"},  {2, "5x5"}, {3, "6x6"},
                                                 {4, "7x7"},  {5, "8x8"},  {6, "9x9"}, {7, "10x10"},
                                                 {99, "_x_"}, {-1, "0x0"}, {8, "0x0"}, {-99, "0x0"}};
    for (auto [value, label] : cases) {
        Level level;
        level.difficulty = static_cast<Difficulty>(value);
        EXPECT_EQ(level.gridSizeString(), label) << value;
    }
}

TEST(Level, DifficultyNamesAndSides) {
    EXPECT_EQ(DifficultyLocKey(Difficulty::Legend), "difficulty_legend");
    EXPECT_EQ(DifficultyLocKey(Difficulty::Pro), "difficulty_pro");
    EXPECT_EQ(DifficultyLocKey(Difficulty::None), "");
    EXPECT_EQ(DifficultySide(Difficulty::Easy), 3);
    EXPECT_EQ(DifficultySide(Difficulty::Legend), 10);
    EXPECT_EQ(DifficultySide(Difficulty::None), 0);
    EXPECT_EQ(GameTypeName(GameType::Spiral), "Spiral");
    // A number cast into the enum is not refused; 5 gets the Classic name.
    EXPECT_EQ(GameTypeName(static_cast<GameType>(5)), "Classic");
}

TEST(Level, GetGameTypeLoc) {
    struct Case {
        Mode mode;
        GameType type;
        const char* key;
    };
    // In daily mode the game type has no say: Classic and Spiral give the same key.
    const Case cases[] = {{Mode::Game, GameType::Classic, "game_type_classic"},
                          {Mode::Game, GameType::Snake, "game_type_snake"},
                          {Mode::Game, GameType::Spiral, "game_type_spiral"},
                          {Mode::Daily, GameType::Classic, "game_type_daily"},
                          {Mode::Daily, GameType::Spiral, "game_type_daily"}};
    for (const auto& c : cases) {
        Level level;
        level.mode = c.mode;
        level.gameType = c.type;
        EXPECT_EQ(level.GetGameTypeLoc(), c.key);
    }
}

TEST(Level, GetPuzzlePrecedence) {
    struct Case {
        bool restored;
        bool restarted;
        const Rows* expected;
    };
    // Both positions are stored in each case, so the flags alone decide. With neither flag set the
    // template is returned even though a start and a current position exist.
    const Case cases[] = {{false, false, &TEMPLATE3},
                          {false, true, &START3},
                          {true, false, &CURRENT3},
                          {true, true, &CURRENT3}}; // restored wins
    for (const auto& c : cases) {
        Level level("0,0,0|0,0,0|0,0,0");
        level.SetStartPuzzle(START3);
        level.SetCurrentPuzzle(CURRENT3);
        level.SetRestored(c.restored);
        level.SetRestarted(c.restarted);
        EXPECT_EQ(level.GetPuzzle(), *c.expected) << c.restored << c.restarted;
    }
}

TEST(Level, GetPuzzleFallsThroughWhenTheFlaggedPositionIsMissing) {
    Level level("0,0,0|0,0,0|0,0,0");
    level.SetStartPuzzle(START3);
    level.ActivateRestorted(); // restored, but nothing was ever saved
    EXPECT_EQ(level.GetPuzzle(), TEMPLATE3);
    EXPECT_TRUE(level.StartsFresh()) << "built from its template, so numbered and scrambled afresh";
    // Both flags are on now. The restored choice is passed over because there is no current
    // position, and the start position is next in line, so the level no longer counts as fresh.
    level.SetRestarted(true);
    EXPECT_EQ(level.GetPuzzle(), START3);
    EXPECT_FALSE(level.StartsFresh());
}

TEST(Level, PrepareForRestartResetsProgressAndKeepsIdentity) {
    Level level("0,0,0|0,0,0|0,0,0");
    level.mode = Mode::Daily;
    level.gameType = GameType::Snake;
    level.difficulty = Difficulty::Hard;
    level.levelNumber = 12;
    level.time = 42.5f;
    level.moves = 37;
    level.fill = 0.5f;
    level.SetStartPuzzle(START3);
    level.SetCurrentPuzzle(CURRENT3);
    // The level begins as a restored game, so the checks below can show the restart switching that
    // flag off. Left on, it would win over the restarted flag whenever a current position is
    // present.
    level.ActivateRestorted();
    Level* madeCurrent = nullptr;
    // The hook is a static member shared by all levels, and this one captures a local variable by
    // reference. It is cleared straight after the call so that a later restart cannot write to a
    // variable that is gone.
    Level::onPrepareForRestart = [&](Level& l) { madeCurrent = &l; };

    level.PrepareForRestart();
    Level::onPrepareForRestart = nullptr;

    // Comparing addresses shows that the hook receives this very level and not a copy.
    EXPECT_EQ(madeCurrent, &level);
    EXPECT_EQ(level.GetPuzzle(), START3);
    EXPECT_TRUE(level.Restarted());
    EXPECT_FALSE(level.Restored());
    EXPECT_FALSE(level.CurrentPuzzle());
    EXPECT_EQ(level.time, 0.0f);
    EXPECT_EQ(level.moves, 0);
    EXPECT_EQ(level.fill, 0.0f);
    // From here on come the fields a restart must keep: the template, mode, type, difficulty and
    // number still identify the same level.
    EXPECT_EQ(level.puzzle, TEMPLATE3);
    EXPECT_EQ(level.mode, Mode::Daily);
    EXPECT_EQ(level.gameType, GameType::Snake);
    EXPECT_EQ(level.difficulty, Difficulty::Hard);
    EXPECT_EQ(level.levelNumber, 12);
}

TEST(LevelData, FreshLevelWritesTenKeysInOrderWithNullPositions) {
    Level level("0,0,0|0,0,0|0,0,0");
    // The number is written as it stands, negative included.
    level.levelNumber = -1;
    Json data = level.GetData();
    std::vector<std::string> keys;
    // An ordered_json iterates in the order its keys were inserted, so this list pins the order in
    // which GetData writes them.
    for (auto it = data.begin(); it != data.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"difficulty", "mode", "gameType", "levelNumber", "startPuzzle",
                                              "currentPuzzle", "time", "moves", "fill", "puzzle"}));
    EXPECT_TRUE(data["startPuzzle"].is_null());
    EXPECT_TRUE(data["currentPuzzle"].is_null());
    // The exact text is pinned: absent positions are null and not left out, and the two floats
    // keep a decimal point at zero while the whole numbers have none.
    EXPECT_EQ(data.dump(),
              "{\"difficulty\":0,\"mode\":0,\"gameType\":0,\"levelNumber\":-1,\"startPuzzle\":null,"
              "\"currentPuzzle\":null,\"time\":0.0,\"moves\":0,\"fill\":0.0,"
              "\"puzzle\":[\"0,0,0\",\"0,0,0\",\"0,0,0\"]}");
}

TEST(LevelData, NeverPlayedLevelComesBackAsItsTemplateAlone) {
    Level daily("0,0,0|0,0,0|0,0,0");
    daily.mode = Mode::Daily;
    daily.difficulty = Difficulty::None;
    daily.levelNumber = 17;
    daily.SetStartPuzzle(START3); // shuffled but never saved with a current position
    Json data = daily.GetData();
    // Clearing the start by hand leaves both positions null, the form in which a level that was
    // never played is stored.
    data["startPuzzle"] = nullptr;

    Level read;
    read.LoadData(data);
    EXPECT_EQ(read.puzzle, TEMPLATE3);
    EXPECT_FALSE(read.StartPuzzle());
    // Daily mode, difficulty None and number 17 are in the data but are not taken over. Without
    // both positions the new level keeps its own defaults, so its number is 0.
    EXPECT_EQ(read.mode, Mode::Game);
    EXPECT_EQ(read.gameType, GameType::Classic);
    EXPECT_EQ(read.difficulty, Difficulty::Easy);
    EXPECT_EQ(read.levelNumber, 0);
}

TEST(LevelData, SavedGameRoundTripsEveryField) {
    Level saved("0,0,0|0,0,0|0,0,0");
    saved.mode = Mode::Daily;
    saved.gameType = GameType::Spiral;
    saved.difficulty = Difficulty::None;
    saved.levelNumber = 203;
    saved.time = 75.25f;
    saved.moves = 37;
    // One third has no exact binary form, so the equality check on fill would notice a digit lost
    // in the text.
    saved.fill = 3.0f / 9.0f;
    saved.SetStartPuzzle(START3);
    saved.SetCurrentPuzzle(CURRENT3);

    Level read;
    // Going through dump and parse tests the written text and not just the JSON object in memory.
    read.LoadData(Json::parse(saved.GetData().dump()));
    EXPECT_EQ(read.GetData(), saved.GetData());
    EXPECT_EQ(read.fill, saved.fill);
    EXPECT_EQ(read.time, 75.25f);
    // The two flags are not among the stored keys, so a loaded game has to be flagged before it is
    // resumed.
    EXPECT_FALSE(read.Restored());
    EXPECT_FALSE(read.Restarted());
}

TEST(LevelData, FloatsAreWrittenAsTheirShortestDecimal) {
    Level level("0,0|0,0");
    level.time = 0.1f;
    level.fill = 1.0f / 3.0f;
    auto text = level.GetData().dump();
    // Widened to a double, 0.1f would print as 0.10000000149011612. The text has to be the
    // shortest one that reads back as the same float, which for a third is 0.33333334.
    EXPECT_NE(text.find("\"time\":0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"fill\":0.33333334,"), std::string::npos) << text;
    // Both positions are needed here, or time and fill would not be read back at all.
    level.SetStartPuzzle(Rows{"1,2", "3,0"});
    level.SetCurrentPuzzle(Rows{"1,2", "0,3"});
    Level read;
    read.LoadData(Json::parse(level.GetData().dump()));
    EXPECT_EQ(read.time, 0.1f);
    EXPECT_EQ(read.fill, 1.0f / 3.0f);

    // JSON cannot express NaN or infinity. Both come back as 0 and the load does not throw, so the
    // saved position survives a bad figure.
    level.time = std::numeric_limits<float>::quiet_NaN();
    level.fill = std::numeric_limits<float>::infinity();
    Level broken;
    broken.LoadData(Json::parse(level.GetData().dump()));
    EXPECT_EQ(broken.time, 0.0f);
    EXPECT_EQ(broken.fill, 0.0f);
    EXPECT_EQ(broken.CurrentPuzzle(), (Rows{"1,2", "0,3"}));
}

TEST(LevelData, ScalarsNeedBothPositions) {
    struct Case {
        const char* name;
        bool start;
        bool current;
        bool scalarsRead;
    };
    const Case cases[] = {{"both", true, true, true},
                          {"startOnly", true, false, false},
                          {"currentOnly", false, true, false},
                          {"neither", false, false, false}};
    for (const auto& c : cases) {
        // The values checked below differ from a new level's defaults, so a value that was read
        // can be told from one that was skipped.
        Json data = {{"difficulty", 5},
                     {"mode", 2},
                     {"gameType", 1},
                     {"levelNumber", 9},
                     {"startPuzzle", nullptr},
                     {"currentPuzzle", nullptr},
                     {"time", 3.5},
                     {"moves", 4},
                     {"fill", 0.25},
                     {"puzzle", TEMPLATE3}};
        if (c.start) data["startPuzzle"] = START3;
        if (c.current) data["currentPuzzle"] = CURRENT3;
        Level read;
        read.LoadData(data);
        EXPECT_EQ(read.moves == 4, c.scalarsRead) << c.name;
        EXPECT_EQ(read.difficulty == Difficulty::Pro, c.scalarsRead) << c.name;
        EXPECT_EQ(read.levelNumber, c.scalarsRead ? 9 : 0) << c.name;
        // A start position is taken over even without a current one; just the scalars depend on
        // the pair.
        EXPECT_EQ(read.StartPuzzle().has_value(), c.start) << c.name;
    }
}

TEST(LevelData, EmptyPositionCountsAsAbsent) {
    // The empty list makes the pair incomplete, so the stored 4 moves are skipped and the count
    // stays 0.
    Json data = {
        {"startPuzzle", START3}, {"currentPuzzle", Json::array()}, {"moves", 4}, {"puzzle", TEMPLATE3}};
    Level read;
    read.LoadData(data);
    EXPECT_FALSE(read.CurrentPuzzle());
    EXPECT_EQ(read.moves, 0);
}

TEST(LevelData, MissingKeysTakeTheirDefaults) {
    Json data = {{"startPuzzle", START3}, {"currentPuzzle", CURRENT3}, {"puzzle", TEMPLATE3}};
    Level read;
    // These earlier values must be overwritten, which shows that a missing key resets its field
    // and does not leave it alone.
    read.moves = 5;
    read.mode = Mode::Daily;
    read.LoadData(data);
    // A missing number reads as -1 when both positions are present, whereas a newly built level
    // has 0.
    EXPECT_EQ(read.levelNumber, -1);
    EXPECT_EQ(read.mode, Mode::Game);
    EXPECT_EQ(read.gameType, GameType::Classic);
    EXPECT_EQ(read.difficulty, Difficulty::Easy);
    EXPECT_EQ(read.moves, 0);
    EXPECT_EQ(read.time, 0.0f);
    EXPECT_EQ(read.fill, 0.0f);
}

TEST(LevelData, NullLeavesTheLevelUnchanged) {
    Level level("0,0|0,0");
    level.moves = 3;
    // JSON null means there is nothing to load and is accepted quietly, unlike an object without a
    // puzzle, which throws.
    level.LoadData(nullptr);
    EXPECT_EQ(level.puzzle, (Rows{"0,0", "0,0"}));
    EXPECT_EQ(level.moves, 3);
}

// A saved game (both positions present, so its scalars are read) with one field set.
Json Played(std::pair<const char*, Json> field) {
    Json data = {{"puzzle", TEMPLATE3}, {"startPuzzle", START3}, {"currentPuzzle", CURRENT3}};
    data[field.first] = field.second;
    return data;
}

// Whole numbers however they were written, by the one integer rule of every save reader.
TEST(LevelData, WholeNumbersAsFloatsOrTextAreRead) {
    Level level("0,0|0,0");
    // 12.0 has no fraction and so passes as a whole number; 7.5 is refused in the table of broken
    // objects below.
    level.LoadData(Played({"moves", 12.0}));
    EXPECT_EQ(level.moves, 12);
    level.LoadData(Played({"moves", "13"}));
    EXPECT_EQ(level.moves, 13);
}

TEST(LevelData, BrokenObjectsAreRejectedAndChangeNothing) {
    // The range cases sit outside what the fields can hold: 4294967296 is 2 to the 32nd and would
    // become 0 if cut to 32 bits, -3000000000 is below -2147483648, and 1e39 is above the largest
    // float, about 3.4e38.
    const std::pair<const char*, Json> cases[] = {
        {"no puzzle", Json{{"moves", 3}}},
        {"null puzzle", Json{{"puzzle", nullptr}}},
        {"puzzle not a list", Json{{"puzzle", "0,0|0,0"}}},
        {"puzzle row not text", Json{{"puzzle", {1, 2}}}},
        {"position row not text", Json{{"puzzle", TEMPLATE3}, {"startPuzzle", {true}}}},
        {"moves not a number",
         Json{
             {"puzzle", TEMPLATE3}, {"startPuzzle", START3}, {"currentPuzzle", CURRENT3}, {"moves", "many"}}},
        {"not an object", Json::array({1, 2})},
        // Numbers the field cannot hold: read as they are, they would turn into arbitrary values.
        {"levelNumber past 32 bits as a fraction", Played({"levelNumber", 1e20})},
        {"moves past 32 bits", Played({"moves", 4294967296ull})},
        {"mode below 32 bits", Played({"mode", -3000000000ll})},
        {"time past a float", Played({"time", 1e39})},
        // A fraction where a whole number belongs is neither rounded nor cut.
        {"moves with a fraction", Played({"moves", 7.5})},
        {"difficulty true", Played({"difficulty", true})},
    };
    for (const auto& [name, data] : cases) {
        Level level("0,0|0,0");
        // The 2 x 2 template and the 3 moves serve as markers. Several cases carry a valid 3 x 3
        // puzzle and fail at a later field, so LoadData must not store anything before the whole
        // object has been read; otherwise the new template would remain after the throw.
        level.moves = 3;
        EXPECT_THROW(level.LoadData(data), LevelFormatError) << name;
        EXPECT_EQ(level.puzzle, (Rows{"0,0", "0,0"})) << name;
        EXPECT_EQ(level.moves, 3) << name;
    }
}

} // namespace
} // namespace korvel
