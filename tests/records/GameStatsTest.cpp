/*
 * Checks how level texts are cut into levels and how an unfinished game is stored, saved and
 * picked up again through GameStats. The fixture swaps the text source for small in-memory texts,
 * Playing makes a level current, and Live builds a session on whatever level is current, so
 * Playing has to run before Live. A save then goes either straight through SaveLevelData or
 * through KeepLiveGame, which finds the session by the liveGame pointer. The last test uses a bare
 * GameStats and so reads the real level texts.
 */
#include <gtest/gtest.h>

#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "records/GameStats.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

// Builds one line for each side from 3 to 10, so index i holds a square of side i + 3. Cells are
// joined with "," and rows with "|": side 3 gives "0,0,0|0,0,0|0,0,0".
std::string DefaultText() {
    std::string text;
    for (int side = 3; side <= 10; ++side) {
        std::string row;
        for (int c = 0; c < side; ++c)
            row += c ? ",0" : "0";
        for (int r = 0; r < side; ++r)
            text += (r ? "|" : "") + row;
        text += "\n";
    }
    return text;
}

class GameStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A name that is not known yields nullopt, which callers see as a null level. The "gap"
        // text mixes line endings and puts an empty line before its last level, so that the early
        // stop shows.
        stats().textSource = [](const std::string& name) -> std::optional<std::string> {
            if (name == "default") return DefaultText();
            if (name == "gap") return std::string("0,0|0,0\r\n0,0,0|0,0,0|0,0,0\n\n0|0\n");
            return std::nullopt;
        };
    }
    GameStats& stats() { return *root.gameStats; }

    // The current level on the board, standing as `rows`, 12.5 s and 9 moves in, a hint shown.
    GameSession Live(const Level::Rows& rows) {
        GameSession game;
        game.level = stats().currentLevel;
        // The null check lets a session be built with no current level; its board then counts as
        // not daily.
        game.board = Board::FromCodes(BoardText::Parse(rows), game.level && game.level->IsDaily(),
                                      GameType::Classic, false);
        game.time = 12.5f;
        // Nine placeholder entries in the history are what a save reports as moves == 9.
        game.history.PushPlaceholders(9);
        game.usedHint = true;
        return game;
    }

    // Makes the 3x3 level at index 0 current. Its start puzzle differs from the positions handed
    // to Live, so a test can tell a stored position from the start.
    std::shared_ptr<Level> Playing(Mode mode, GameType type) {
        auto level = stats().GetLevelByIndex(0, "default");
        level->mode = mode;
        level->gameType = type;
        level->SetStartPuzzle(Level::Rows{"2,1,3", "4,5,6", "7,8,0"});
        stats().currentLevel = level;
        stats().lastType = type;
        return level;
    }

    GameRoot root;
};

TEST_F(GameStatsTest, LevelByIndexClampsIntoTheText) {
    struct Case {
        int index;
        int expected;
    };
    // The text has eight lines, so 12 is pulled back to index 7, whose side is 7 + 3 = 10, and -3
    // is raised to 0.
    for (auto c : {Case{12, 7}, Case{-3, 0}, Case{4, 4}}) {
        auto level = stats().GetLevelByIndex(c.index, "default");
        ASSERT_TRUE(level);
        EXPECT_EQ(level->levelNumber, c.expected);
        EXPECT_EQ(level->puzzle.size(), size_t(c.expected + 3));
    }
    EXPECT_EQ(stats().GetTotalLevelCount("default"), 8);
    EXPECT_EQ(stats().GetLevelByIndex(0, "missing"), nullptr);
}

TEST_F(GameStatsTest, LinesStopAtTheFirstEmptyLine) {
    EXPECT_EQ(stats().GetLevelData("gap"), (std::vector<std::string>{"0,0|0,0", "0,0,0|0,0,0|0,0,0"}));
    // "\r\n" has to count as one line end: taken as two, it would leave an empty line after "b"
    // and "c" would be lost.
    EXPECT_EQ(GameStats::GetAllLines("a\rb\r\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(GameStats::GetAllLines("").empty());
    EXPECT_TRUE(GameStats::GetAllLines("\nx").empty());
}

TEST_F(GameStatsTest, SavingDuringAnOrdinaryGameStoresACopyUnderItsType) {
    auto level = Playing(Mode::Game, GameType::Snake);
    level->levelNumber = 3;
    // Set on the level being played, so that the check on the saved copy below can show that this
    // state stays behind.
    level->ActivateRestorted();
    stats().SaveLevelData(Live({"1,2,3", "4,0,6", "7,5,8"}));
    auto saved = stats().GetLastLevel(GameType::Snake);
    ASSERT_TRUE(saved);
    EXPECT_NE(saved, level);
    EXPECT_EQ(saved->CurrentPuzzle(), (Level::Rows{"1,2,3", "4,0,6", "7,5,8"}));
    EXPECT_EQ(saved->StartPuzzle(), level->StartPuzzle());
    EXPECT_EQ(saved->moves, 9);
    EXPECT_EQ(saved->time, 12.5f);
    EXPECT_TRUE(saved->usedHint) << "a hinted game sets no best when it is continued and won";
    EXPECT_EQ(saved->levelNumber, 0); // not copied
    EXPECT_FALSE(saved->Restored());
    // An ordinary game writes its position only into the stored copy; the level in play is left as
    // it was.
    EXPECT_FALSE(level->CurrentPuzzle().has_value());
    EXPECT_EQ(stats().GetLastLevel(GameType::Classic), nullptr);
}

TEST_F(GameStatsTest, SavingDuringADailyChangesNoEntry) {
    auto level = Playing(Mode::Daily, GameType::Classic);
    GameSession game = Live({"1,2,3", "4,0,6", "7,5,8"});
    stats().liveGame = &game;
    stats().KeepLiveGame();
    for (GameType t : {GameType::Classic, GameType::Snake, GameType::Spiral})
        EXPECT_EQ(stats().GetLastLevel(t), nullptr);
    // A daily works the other way round from an ordinary game: position, moves and hint go into
    // the level itself, and no type gets an entry.
    EXPECT_EQ(level->CurrentPuzzle(), (Level::Rows{"1,2,3", "4,0,6", "7,5,8"}));
    EXPECT_EQ(level->moves, 9);
    EXPECT_TRUE(level->usedHint);
    // Once the game is no longer current, or is solved, a save stores nothing of it.
    game.board =
        Board::FromCodes(BoardText::Parse({"1,2,3", "4,5,6", "7,8,0"}), true, GameType::Classic, false);
    // The board now differs from the position stored before, so a save that wrongly went through
    // would be visible.
    game.solved = true;
    stats().KeepLiveGame();
    EXPECT_EQ(level->CurrentPuzzle(), (Level::Rows{"1,2,3", "4,0,6", "7,5,8"}));
    // With solved cleared again, only the missing current level can hold the next save back.
    game.solved = false;
    stats().DumpCurrentLevel();
    stats().KeepLiveGame();
    EXPECT_EQ(level->CurrentPuzzle(), (Level::Rows{"1,2,3", "4,0,6", "7,5,8"}));
    // The session is a local and dies before the fixture's root, so the pointer must not outlive
    // this body.
    stats().liveGame = nullptr;
}

TEST_F(GameStatsTest, GameSectionRoundTripAndOtherKeys) {
    Playing(Mode::Game, GameType::Spiral);
    stats().SaveLevelData(Live({"1,2,3", "4,0,6", "7,5,8"}));
    Json data = Json::object();
    data["game"] = stats().GetData();
    ASSERT_TRUE(data["game"].contains("Spiral"));
    // Types without an unfinished game get no key at all.
    EXPECT_EQ(data["game"].size(), 1u);

    // Type names and decimal keys load; anything else is ignored.
    Json level = data["game"]["Spiral"];
    Json loaded = Json::parse(R"({"game":{"Snake":{},"lastType":3,"7":{},"x":[1]}})");
    loaded["game"]["Snake"] = level;
    // The key "0" is read as Classic, while "7" matches no type.
    loaded["game"]["0"] = level;
    GameRoot other;
    other.gameStats->LoadData(loaded);
    EXPECT_TRUE(other.gameStats->GetLastLevel(GameType::Snake));
    EXPECT_TRUE(other.gameStats->GetLastLevel(GameType::Classic));
    EXPECT_FALSE(other.gameStats->GetLastLevel(GameType::Spiral));
    EXPECT_EQ(other.gameStats->GetLastLevel(GameType::Snake)->CurrentPuzzle(),
              (Level::Rows{"1,2,3", "4,0,6", "7,5,8"}));

    // A broken entry costs only itself.
    Json broken = Json::parse(R"({"game":{"Classic":{"moves":3},"Snake":null}})");
    // Classic was filled by the first load. It is removed here so that the check below depends on
    // the broken entry alone; Snake stays, and its null must leave the earlier level in place.
    other.gameStats->DumpLastLevelByType(GameType::Classic);
    other.gameStats->LoadData(broken);
    EXPECT_FALSE(other.gameStats->GetLastLevel(GameType::Classic));
    EXPECT_TRUE(other.gameStats->GetLastLevel(GameType::Snake));
}

} // namespace

namespace {

TEST_F(GameStatsTest, RestartingAnUnfinishedGameMakesItCurrent) {
    Playing(Mode::Game, GameType::Snake);
    stats().SaveLevelData(Live({"1,2,3", "4,0,6", "7,5,8"}));
    // Leaves no level current, so the check below passes only if PrepareForRestart itself makes
    // the stored level current.
    stats().DumpCurrentLevel();
    auto unfinished = stats().GetLastLevel(GameType::Snake);
    unfinished->time = 40;
    unfinished->PrepareForRestart();
    EXPECT_EQ(stats().currentLevel, unfinished);
    EXPECT_EQ(unfinished->time, 0.0f);
    EXPECT_EQ(unfinished->GetPuzzle(), (Level::Rows{"2,1,3", "4,5,6", "7,8,0"}));
}

} // namespace

namespace {

TEST(GameStatsAssetsTest, TheShippedLevelTextsAreFound) {
    GameStats stats; // the app's own level texts
    EXPECT_EQ(stats.GetTotalLevelCount("default"), 8);
    // Index 7 is the last of the eight levels, with side 10 as in the made-up text above.
    auto legend = stats.GetLevelByIndex(7, "default");
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->puzzle.size(), 10u);
    EXPECT_GT(stats.GetTotalLevelCount("daily"), 0);
    EXPECT_EQ(stats.GetLevelByIndex(0, "no-such-text"), nullptr);
}

} // namespace
