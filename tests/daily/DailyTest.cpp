/*
 * Exercises the daily puzzle calendar through a whole game root with a fixed clock and three fixed
 * puzzles. CalculateDailyLevel gives a day its puzzle when it is first opened and makes it the
 * current day; PuzzleSolved then counts a win for that day and updates the streak and cups in the
 * daily record. Other tests put hand-written JSON through LoadData to pin down how odd stored
 * values are read, and check that saved progress comes back unchanged.
 */
#include <gtest/gtest.h>

#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "daily/DailyController.h"
#include "platform/Clock.h"
#include "records/GameStats.h"
#include "records/RecordController.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

// Three prepared puzzles; line i has i + 2 rows so a test can tell them apart.
const char* DAILY = "0,0|0,0\n0,0|0,0|0,0\n0,0|0,0|0,0|0,0\n";

class DailyTest : public ::testing::Test {
protected:
    // The clock is fixed before the root is built because the controller takes MinYear from the
    // date at construction. The text source is swapped in afterwards, so nothing may read the
    // puzzles while the root is being built.
    void SetUp() override {
        Clock::Set(DateTime(2026, 12, 20, 10, 0, 0));
        root = std::make_unique<GameRoot>();
        root->gameStats->textSource = [](const std::string& name) -> std::optional<std::string> {
            if (name == "daily") return std::string(DAILY);
            return std::nullopt;
        };
    }
    void TearDown() override {
        root.reset();
        Clock::Reset();
    }
    DailyController& daily() { return *root->dailyController; }
    Record& dailyRecord() { return root->recordController->TryGetOrAddRecord(Mode::Daily, Difficulty::None); }

    // PuzzleSolved takes no date: it acts on the day that CalculateDailyLevel has just made
    // current, so the order matters.
    void Win(int year, int month, int day) {
        daily().CalculateDailyLevel(year, month, day);
        daily().PuzzleSolved();
    }
    // The default skipDay of 0 matches no day, so the whole month is won.
    void WinMonth(int year, int month, int skipDay = 0) {
        for (int d = 1; d <= DateTime::DaysInMonth(year, month); ++d)
            if (d != skipDay) Win(year, month, d);
    }

    std::unique_ptr<GameRoot> root;
};

TEST_F(DailyTest, PuzzlesAreHandedOutInTheOrderDaysAreFirstOpened) {
    struct Open {
        int day;
        int puzzle;
    };
    // Five different days share three puzzles, so the fourth new day, the 4th, starts again at
    // puzzle 0. Opening the 20th a second time returns its own puzzle and does not advance the
    // index, which ends at 5 mod 3 = 2.
    const Open opens[] = {{20, 0}, {19, 1}, {20, 0}, {3, 2}, {4, 0}, {5, 1}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.day);
        DailyDay* day = daily().CalculateDailyLevel(2026, 12, o.day);
        ASSERT_TRUE(day && day->level);
        EXPECT_EQ(day->LevelId(), o.puzzle);
        EXPECT_EQ(day->level->puzzle.size(), size_t(o.puzzle + 2));
        EXPECT_EQ(daily().CurrentDaily(), day);
        EXPECT_EQ(daily().CurrentDay(), o.day);
    }
    EXPECT_EQ(daily().dailyLevelId, 2);
}

TEST_F(DailyTest, StoredIndexOutsideTheTextIsClamped) {
    daily().dailyLevelId = 9;
    DailyDay* day = daily().CalculateDailyLevel(2026, 12, 1);
    EXPECT_EQ(day->LevelId(), 2);
    EXPECT_EQ(daily().dailyLevelId, 0);
}

TEST_F(DailyTest, SecondWinOfADayLeavesStreakAndCupsAlone) {
    Win(2026, 12, 20);
    EXPECT_EQ(dailyRecord().DaysStreak, 1);
    DailyDay* day = daily().GetDataByDay(2026, 12, 20);
    EXPECT_EQ(day->Wins(), 1);
    EXPECT_EQ(day->level, nullptr); // the solved board is dropped
    // True on the 20th once the 20th is won; on the 21st, whose own day has no win, the same call
    // gives false.
    EXPECT_TRUE(daily().DailyAvailable());

    Clock::Set(DateTime(2026, 12, 21, 10, 0, 0));
    // The first win dropped the board, so opening the day again builds a new one from its stored
    // puzzle number.
    Win(2026, 12, 20); // replaying yesterday's medal day today
    EXPECT_EQ(day->Wins(), 2);
    EXPECT_EQ(day->LevelId(), 0); // the same puzzle afresh
    EXPECT_EQ(dailyRecord().DaysStreak, 1);
    EXPECT_EQ(dailyRecord().DaysStreakDate, (CalendarDate{2026, 12, 20}));
    EXPECT_FALSE(daily().DailyAvailable());

    daily().ClearCurrentDaily();
    daily().PuzzleSolved(); // without a current day: nothing
    EXPECT_EQ(day->Wins(), 2);
}

TEST_F(DailyTest, LastMissingDayOfAMonthWinsItsCup) {
    WinMonth(2026, 11, 30);
    EXPECT_EQ(dailyRecord().CupsWon, 0);
    Win(2026, 11, 30);
    EXPECT_EQ(dailyRecord().CupsWon, 1);
    DailyMonth* month = daily().GetDataByMonth(2026, 11);
    // The record counts the cup at once while the month's own trophy flag stays false;
    // NeedShowTrophy reports that gap.
    EXPECT_FALSE(month->HasTrophy());
    EXPECT_TRUE(month->NeedShowTrophy());
    WinMonth(2025, 2);
    EXPECT_EQ(dailyRecord().CupsWon, 2); // every complete month ever
}

// The number of day records has to equal the length of the month, not merely reach it: 28 wins
// fill February 2025 but not February 2024, and 31 records for April give false although Medals
// still counts 31.
TEST_F(DailyTest, HasAllMedalsNeedsEveryDayOfTheMonth) {
    struct Case {
        int year, month, records, won;
        bool all;
    };
    const Case cases[] = {
        {2024, 2, 29, 29, true},  {2024, 2, 28, 28, false}, {2025, 2, 28, 28, true},
        {2025, 2, 28, 27, false}, {2026, 4, 31, 31, false}, {2026, 4, 30, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " " << c.records << "/" << c.won);
        DailyMonth month(c.year, c.month);
        Json m = Json::parse(R"({"m":0,"dd":[]})");
        m["m"] = c.month;
        for (int d = 1; d <= c.records; ++d)
            m["dd"].push_back({{"d", d}, {"l", 0}, {"w", d <= c.won ? 1 : 0}});
        month.LoadData(&m);
        EXPECT_EQ(month.HasAllMedals(), c.all);
        EXPECT_EQ(month.Medals(), c.won);
    }
}

// A day without a board reads as full, as a solved day does once its board is dropped. With a
// board the fill has a floor of 0.01, so an untouched one does not read as 0.
TEST_F(DailyTest, FillOfADay) {
    DailyDay day(2026, 12, 1);
    EXPECT_FLOAT_EQ(day.Fill(), 1.0f);
    day.level = std::make_shared<Level>("0,0|0,0");
    EXPECT_FLOAT_EQ(day.Fill(), 0.01f);
    day.level->fill = 0.5f;
    EXPECT_FLOAT_EQ(day.Fill(), 0.5f);
    day.level->fill = 1.0f;
    EXPECT_FLOAT_EQ(day.Fill(), 1.0f);
}

TEST_F(DailyTest, TreeRoundTripWithAnUnfinishedBoard) {
    Win(2025, 3, 4);
    DailyDay* open = daily().CalculateDailyLevel(2025, 3, 5);
    open->level->SetStartPuzzle(Level::Rows{"1,2", "3,0"});
    open->level->SetCurrentPuzzle(Level::Rows{"1,0", "3,2"});
    open->level->moves = 4;
    Json data = Json::object();
    data["daily"] = daily().GetData();
    std::string text = data["daily"].dump();
    const std::string head =
        R"({"list":[{"y":2025,"md":[{"m":3,"ht":false,"dd":[{"d":4,"l":0,"w":1},)"
        R"({"d":5,"l":1,"w":0,"lev":{"difficulty":0,"mode":0,"gameType":0,"levelNumber":1,)";
    // Only the two ends of the text are spelled out, which fixes the key order and the index;
    // comparing the full dumps below covers the rest of the board.
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail = R"(]}]}],"index":2})";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    GameRoot other;
    other.dailyController->LoadData(data);
    EXPECT_EQ(Json(other.dailyController->GetData()).dump(), text);
    DailyDay* back = other.dailyController->GetDataByDay(2025, 3, 5);
    ASSERT_TRUE(back && back->level);
    EXPECT_EQ(back->Year(), 2025);
    EXPECT_EQ(back->Month(), 3);
    EXPECT_EQ(back->level->moves, 4);
    EXPECT_EQ(other.dailyController->GetDataByDay(2025, 3, 4)->level, nullptr);
}

TEST_F(DailyTest, MinYearComesDownToTheEarliestStoredYear) {
    EXPECT_EQ(daily().MinYear, 2026);
    // The entry without "y" stays in the list but does not pull MinYear down. Index 7 is kept as
    // stored and is brought into range only when a puzzle is handed out.
    Json data = Json::parse(R"({"daily":{"list":[{"y":2025},{"y":2023},{"md":[]}],"index":7}})");
    daily().LoadData(data);
    EXPECT_EQ(daily().MinYear, 2023);
    EXPECT_EQ(daily().dailyLevelId, 7);
    EXPECT_EQ(daily().GetDailyData().size(), 3u);

    Clock::Set(DateTime(2019, 5, 1));
    GameRoot early;
    EXPECT_EQ(early.dailyController->MinYear, DailyController::FIRST_YEAR);

    Json missing = Json::parse(R"({"records":[]})");
    daily().LoadData(missing); // no "daily": progress unchanged
    EXPECT_EQ(daily().GetDailyData().size(), 3u);
}

TEST_F(DailyTest, TrophySprites) {
    EXPECT_TRUE(daily().GetTrophySprite(0).has_value());
    EXPECT_TRUE(daily().GetTrophySprite(11).has_value());
    EXPECT_FALSE(daily().GetTrophySprite(12).has_value());
    EXPECT_FALSE(daily().GetTrophySprite(-1).has_value());
}

} // namespace

namespace {

// 2147483647 is the largest int, so adding one before bringing the index into range would
// overflow. It has to act as index 9 does above.
TEST_F(DailyTest, LargestStoredIndexStillHandsOutTheLastPuzzleAndWraps) {
    Json data = Json::parse(R"({"daily":{"list":[],"index":2147483647}})");
    daily().LoadData(data);
    DailyDay* day = daily().CalculateDailyLevel(2026, 12, 1);
    ASSERT_TRUE(day && day->level);
    EXPECT_EQ(day->LevelId(), 2);
    EXPECT_EQ(daily().dailyLevelId, 0);
}

} // namespace

namespace {

// The count stays at the largest int instead of overflowing, and a negative one is taken as 0
// before the win is added, so -5 gives 1. Otherwise a day just solved could be left without its
// medal.
TEST_F(DailyTest, ASolvedDayKeepsItsMedalWhateverItsStoredWins) {
    struct Case {
        int stored;
        int after;
    };
    for (Case c : {Case{2147483647, 2147483647}, Case{0, 1}, Case{-5, 1}, Case{-2147483647 - 1, 1}}) {
        SCOPED_TRACE(c.stored);
        Json data = Json::parse(R"({"daily":{"list":[{"y":2026,"md":[{"m":12,"dd":[{"d":20,"w":)" +
                                std::to_string(c.stored) + "}]}]}]}}");
        // Each pass loads over the one before, so loading has to replace the stored days, not add
        // to them.
        daily().LoadData(data);
        Win(2026, 12, 20);
        DailyDay* day = daily().GetDataByDay(2026, 12, 20);
        EXPECT_EQ(day->Wins(), c.after);
        EXPECT_TRUE(day->Completed());
    }
}

TEST_F(DailyTest, StoredFillOutsideTheBoardIsClampedOnRead) {
    for (auto [stored, shown] : {std::pair{7.5, 1.0f}, {1e30, 1.0f}, {-3.0, 0.01f}, {0.25, 0.25f}}) {
        SCOPED_TRACE(stored);
        Json data = Json::parse(R"({"daily":{"list":[{"y":2026,"md":[{"m":12,"dd":[{"d":20,"w":0,"lev":)"
                                R"({"puzzle":["0,0","0,0"],"startPuzzle":["1,2","3,0"],)"
                                R"("currentPuzzle":["1,0","3,2"],"mode":1,"fill":)" +
                                Json(stored).dump() + "}}]}]}]}}");
        daily().LoadData(data);
        DailyDay* day = daily().GetDataByDay(2026, 12, 20);
        ASSERT_TRUE(day && day->level);
        EXPECT_FLOAT_EQ(day->Fill(), shown);
    }
}

} // namespace
