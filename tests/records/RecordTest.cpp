/*
 * Pins down what a Record counts and how it is saved and loaded, then how RecordController finds,
 * adds and loads records by mode and difficulty. Week and day logic takes its date from the shared
 * Clock, so a test moves time with Clock::Set between calls, and that order decides which week or
 * day a game counts for. Weekly counters run until the stored endOfWeek is reached. The saving
 * tests send a Record through GetData and Load and compare the results, often as JSON text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Level.h"
#include "platform/Clock.h"
#include "platform/LogStream.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "log/GameLog.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

class RecordTest : public ::testing::Test {
protected:
    // The week of this date began on Monday 21 December, so the boundary expected throughout is
    // Monday 28 December.
    void SetUp() override { Clock::Set(DateTime(2026, 12, 24, 15, 0, 0)); } // a Thursday
    // The clock is shared by the whole test program, so a date left set would reach later tests.
    void TearDown() override { Clock::Reset(); }

    // Supplies the type, time and moves that a record is fed from. The zero defaults suit tests
    // that only count games.
    static Level Game(GameType type = GameType::Classic, float time = 0, int moves = 0) {
        Level level("0,0,0|0,0,0|0,0,0");
        level.gameType = type;
        level.time = time;
        level.moves = moves;
        return level;
    }
};

TEST_F(RecordTest, WeekBoundariesRunMondayToMonday) {
    struct Case {
        DateTime at;
        DateTime start;
    };
    const Case cases[] = {
        {DateTime(2026, 12, 24, 15, 0, 0), DateTime(2026, 12, 21)},   // Thursday
        {DateTime(2026, 12, 21, 0, 0, 0), DateTime(2026, 12, 21)},    // Monday midnight
        {DateTime(2026, 12, 27, 23, 59, 59), DateTime(2026, 12, 21)}, // Sunday night
        {DateTime(2027, 1, 1, 8, 0, 0), DateTime(2026, 12, 28)},      // across the year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.ToString());
        EXPECT_EQ(Record::StartOfWeek(c.at), c.start);
        // EndOfWeek gives the Sunday, here 21 + 6 = 27 December. The endOfWeek field of a record
        // is a different value: the Monday after, on which the new week begins.
        EXPECT_EQ(Record::EndOfWeek(c.at), c.start.AddDays(6));
    }
}

TEST_F(RecordTest, StartAndWinCountersAndBests) {
    Record r(Mode::Game, Difficulty::Easy);
    r.WriteNewGame(Game(GameType::Snake));
    r.WriteNewGame(Game(GameType::Spiral));
    r.WriteWin(Game(GameType::Snake, 0.7f, 40)); // under a second: time 0 counts as none yet
    EXPECT_EQ(r.BestTime, 0);
    // Time is cut, not rounded, so 31.9 is kept as 31. The 55 moves do not beat the 40 of the win
    // before, as best time and best moves may come from different games.
    r.WriteWin(Game(GameType::Snake, 31.9f, 55));
    EXPECT_EQ(r.BestTime, 31);
    EXPECT_EQ(r.BestMoves, 40);
    // The win under a second is no best time, yet its 0 is kept in the list and counts in the
    // average.
    EXPECT_EQ(r.times, (std::vector<int>{0, 31}));
    EXPECT_EQ(r.GamesStarted, 2);
    EXPECT_EQ(r.GamesWon, 2);
    EXPECT_EQ(r.Snake, 1);
    EXPECT_EQ(r.Spiral, 1);
    EXPECT_EQ(r.BestWinStreak, 2);
    // A loss ends the running streak but not the best one: the next win starts again at 1 while
    // the best stays 2.
    r.WriteLose();
    r.WriteWin(Game(GameType::Classic, 20, 60));
    EXPECT_EQ(r.WinStreak, 1);
    EXPECT_EQ(r.BestWinStreak, 2);
    EXPECT_EQ(r.BestTime, 20);
    // Three wins over two starts. The rate is not capped at 100, since a win is counted without a
    // matching start.
    EXPECT_FLOAT_EQ(r.WinRate(), 150.0f);
    // (0 + 31 + 20) / 3 = 17.
    EXPECT_FLOAT_EQ(r.AverageTime(), 17.0f);
    EXPECT_EQ(r.endOfWeek, DateTime(2026, 12, 28));
}

// With no starts or no times there is nothing to divide by, and the result has to be 0 rather than
// NaN.
TEST_F(RecordTest, RatesAndAverageOfNothingAreZero) {
    Record r(Mode::Game, Difficulty::Basic);
    EXPECT_EQ(r.WinRate(), 0.0f);
    EXPECT_EQ(r.AverageTime(), 0.0f);
    r.WriteNewGame(Game());
    EXPECT_EQ(r.WinRate(), 0.0f);
    EXPECT_EQ(r.WinRateThisWeek(), 0.0f);
}

TEST_F(RecordTest, GameStartedBeforeMondayAndWonAfterCountsOnlyTheWin) {
    Clock::Set(DateTime(2026, 12, 27, 23, 0, 0)); // Sunday
    Record r(Mode::Game, Difficulty::Easy);
    r.WriteNewGame(Game());
    r.WriteNewGame(Game());
    // The boundary itself already belongs to the new week. The weekly counters are cleared before
    // the next start is added, which leaves 1 and not 3.
    Clock::Set(DateTime(2026, 12, 28, 0, 0, 0)); // Monday 00:00: the week has turned
    r.WriteNewGame(Game());
    r.WriteWin(Game());
    r.WriteWin(Game());
    EXPECT_EQ(r.GamesStartedThisWeek, 1);
    EXPECT_EQ(r.GamesWonThisWeek, 2);
    // Two wins over the one start made since Monday; the wins of games begun on Sunday still count
    // here.
    EXPECT_FLOAT_EQ(r.WinRateThisWeek(), 200.0f);

    Record wonOnly(Mode::Game, Difficulty::Easy);
    Clock::Set(DateTime(2026, 12, 27, 23, 0, 0));
    wonOnly.WriteNewGame(Game());
    Clock::Set(DateTime(2026, 12, 29, 9, 0, 0));
    wonOnly.WriteWin(Game());
    // The only start fell in the old week, so this week has one win and no starts, and the rate
    // must be 0 instead of a division by zero.
    EXPECT_EQ(wonOnly.WinRateThisWeek(), 0.0f);
}

TEST_F(RecordTest, ClockSetBackKeepsTheWeekUntilTheStoredBoundary) {
    Record r(Mode::Game, Difficulty::Easy);
    r.WriteNewGame(Game()); // boundary: Monday 2026-12-28
    // Only the stored boundary is compared with the clock. 2 November lies before it, so the
    // counters run on and the boundary is not pulled back.
    Clock::Set(DateTime(2026, 11, 2, 12, 0, 0));
    r.WriteNewGame(Game());
    EXPECT_EQ(r.GamesStartedThisWeek, 2);
    EXPECT_EQ(r.endOfWeek, DateTime(2026, 12, 28));
}

TEST_F(RecordTest, DayStreakAcrossGapsAndRepeatedDays) {
    // One step on a record shared by all rows, with the state expected after it. Rows build on the
    // ones before, so their order matters.
    struct Step {
        DateTime today;
        const char* action; // "check" or "reset"
        int streak;
        CalendarDate date;
    };
    const Step steps[] = {
        {DateTime(2026, 12, 1, 9), "check", 1, {2026, 12, 1}},
        {DateTime(2026, 12, 1, 22), "check", 1, {2026, 12, 1}}, // the same real day adds nothing
        {DateTime(2026, 12, 2, 0, 5), "check", 2, {2026, 12, 2}},
        {DateTime(2026, 12, 3, 12), "reset", 2, {2026, 12, 2}}, // one day later: still alive
        {DateTime(2026, 12, 4, 12), "reset", 0, {2026, 12, 2}}, // two days later: gone
        {DateTime(2026, 12, 4, 13), "check", 1, {2026, 12, 4}},
        {DateTime(2026, 12, 31, 8), "check", 1, {2026, 12, 31}}, // a gap restarts at 1
        {DateTime(2027, 1, 1, 8), "check", 2, {2027, 1, 1}},     // across the year
        {DateTime(2026, 6, 1, 8), "check", 1, {2026, 6, 1}},     // clock set back
    };
    Record daily(Mode::Daily, Difficulty::None);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.today.ToString());
        Clock::Set(s.today);
        // "check" counts today and moves the stored date; "reset" can only drop the count to 0 and
        // leaves the date alone.
        if (std::string(s.action) == "check")
            daily.CheckDaysStreak();
        else
            daily.TryResetDaysStreak();
        EXPECT_EQ(daily.DaysStreak, s.streak);
        EXPECT_EQ(daily.DaysStreakDate, s.date);
    }
}

TEST_F(RecordTest, ResetClearsStatisticsButKeepsIdentity) {
    Record r(Mode::Daily, Difficulty::None);
    r.WriteNewGame(Game());
    r.WriteWin(Game(GameType::Classic, 12, 30));
    r.SetCups(3);
    r.CheckDaysStreak();
    // Reset keeps the week boundary, which a newly made record would not share, so it is copied
    // over before the two are compared.
    DateTime boundary = r.endOfWeek;
    r.Reset();
    Record fresh(Mode::Daily, Difficulty::None);
    fresh.endOfWeek = boundary;
    // Comparing the whole dump covers each saved field at once, so a field that Reset forgets
    // shows up here.
    EXPECT_EQ(r.GetData().dump(), fresh.GetData().dump());
}

TEST_F(RecordTest, SavedObjectKeysInOrder) {
    Record r(Mode::Game, Difficulty::Hard);
    r.WriteNewGame(Game());
    r.WriteWin(Game(GameType::Classic, 12.5f, 30));
    // ordered_json keeps insertion order, so this text fixes the order of the keys as well as
    // their names and values. The streak date is spread over daysStreakX, Y and Z as year, month
    // and day, and the 12.5 s are stored as 12.
    EXPECT_EQ(
        r.GetData().dump(),
        R"({"cupsWon":0,"daysStreak":0,"daysStreakX":0,"daysStreakY":0,"daysStreakZ":0,"bestTime":12,)"
        R"("bestMoves":30,"gamesStarted":1,"gamesWon":1,"classic":1,"snake":0,"spiral":0,)"
        R"("gamesStartedThisWeek":1,"gamesWonThisWeek":1,"winStreak":1,"bestWinStreak":1,"times":[12],)"
        R"("endOfWeek":"2026-12-28T00:00:00","difficulty":3,"mode":0,"fixTime":false,"fixScore":false})");
}

TEST_F(RecordTest, LoadReadsTimesInEveryStoredForm) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<int> times;
    };
    // Number strings are rounded to the nearest integer with halves going to the even neighbour:
    // "30.5" gives 30 and "31.5" gives 32. An entry such as "x" is skipped without losing the
    // others, and spaces around a number do no harm.
    const Case cases[] = {
        {"integers", R"({"times":[12,30]})", {12, 30}},
        {"strings, halves to even", R"({"times":["12.4","x","30.5","31.5"," 7 "]})", {12, 30, 32, 7}},
        {"mixed: read as integers", R"({"times":["12",30]})", {12, 30}},
        {"fix_time: integers", R"({"fix_time":true,"times":[5,6]})", {5, 6}},
        {"absent", R"({})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record r;
        Json j = Json::parse(c.json);
        r.Load(&j);
        EXPECT_EQ(r.times, c.times);
        // Whatever form the times had, even none, they are integers after a load, and the flag
        // records that.
        EXPECT_TRUE(r.fixTime);
    }
}

TEST_F(RecordTest, LoadTrimsTimesToTheLastFifty) {
    Json j = Json::object();
    j["times"] = Json::array();
    for (int i = 1; i <= 60; ++i)
        j["times"].push_back(i);
    Record r;
    r.Load(&j);
    // The oldest entries go first: of 1 to 60, the values 11 to 60 remain, with an average of (11
    // + 60) / 2 = 35.5.
    ASSERT_EQ(r.times.size(), 50u);
    EXPECT_EQ(r.times.front(), 11);
    EXPECT_EQ(r.times.back(), 60);
    EXPECT_FLOAT_EQ(r.AverageTime(), 35.5f);
}

TEST_F(RecordTest, LoadDefaultsAndRoundTrip) {
    Json empty = Json::object();
    Record r;
    r.Load(&empty);
    // A missing mode has to read as None and not as 0, because 0 is the saved value of Mode::Game.
    EXPECT_EQ(r.mode, Mode::None);
    EXPECT_EQ(r.difficulty, Difficulty::None);
    EXPECT_EQ(r.endOfWeek, DateTime(2026, 12, 28)); // the first check set a boundary

    Record original(Mode::Daily, Difficulty::None);
    original.WriteNewGame(Game());
    original.WriteWin(Game(GameType::Classic, 44, 90));
    original.SetCups(2);
    original.CheckDaysStreak();
    Json saved = original.GetData();
    Record back;
    back.Load(&saved);
    Json again = back.GetData();
    // This flag is the one expected difference: the original never went through a load, so it was
    // saved as false.
    saved["fixTime"] = true; // the load converted the times
    EXPECT_EQ(again.dump(), saved.dump());
}

TEST_F(RecordTest, EndOfWeekIsReadInTheFixedAndTheCultureForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Day and month can be ambiguous, and the reading that falls on a Monday wins: "04/01/2027" is
    // taken as 4 January, a Monday, because 1 April 2027 is a Thursday. "01/04/2027" gives the
    // same date for the same reason. Where one number is above 12, as in "28/12/2026", only one
    // order is possible.
    const Case cases[] = {
        {"2026-12-28T00:00:00", DateTime(2026, 12, 28)},
        {"12/28/2026 12:00:00 AM", DateTime(2026, 12, 28)}, // US English
        {"1/4/2027 12:00:00 AM", DateTime(2027, 1, 4)},
        {"28/12/2026 00:00:00", DateTime(2026, 12, 28)}, // day first
        {"04/01/2027 00:00:00", DateTime(2027, 1, 4)},   // day first, settled by the Monday
        {"01/04/2027 00:00:00", DateTime(2027, 1, 4)},   // month first without AM/PM
        {"28.12.2026 00:00:00", DateTime(2026, 12, 28)},
        {"2026/12/28 0:00:00", DateTime(2026, 12, 28)},
        {"12/28/2026 1:30:05 PM", DateTime(2026, 12, 28, 13, 30, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Record::ParseEndOfWeek(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
    // Each of these has no valid reading: no month 13 in either order, no hour 13 together with
    // PM, no 30 February.
    for (const char* bad :
         {"", "soon", "13/13/2026 00:00:00", "12/28/2026 13:00:00 PM", "2026-02-30T00:00:00"})
        EXPECT_FALSE(Record::ParseEndOfWeek(bad).has_value()) << bad;
}

TEST_F(RecordTest, WeeklyCountersSurviveALanguageChange) {
    // Written under US English by an older version, read now: the week is still running.
    Json j = Json::parse(
        R"({"gamesStartedThisWeek":4,"gamesWonThisWeek":3,"endOfWeek":"12/28/2026 12:00:00 AM"})");
    Record r;
    r.Load(&j);
    // The boundary of 28 December lies ahead of the clock's 24 December, so the counters are kept.
    // Saving then writes the boundary in the fixed form, whatever form it was read from.
    EXPECT_EQ(r.GamesStartedThisWeek, 4);
    EXPECT_EQ(r.GamesWonThisWeek, 3);
    EXPECT_EQ(r.GetData()["endOfWeek"], "2026-12-28T00:00:00");

    // Without a readable boundary there is no telling which week the counters belong to, so they
    // are cleared and a new boundary is set from the clock.
    Json unreadable = Json::parse(R"({"gamesStartedThisWeek":4,"endOfWeek":"Montag"})");
    Record cleared;
    cleared.Load(&unreadable);
    EXPECT_EQ(cleared.GamesStartedThisWeek, 0);
    EXPECT_EQ(cleared.endOfWeek, DateTime(2026, 12, 28));
}

TEST_F(RecordTest, ControllerFindsAddsAndLoads) {
    RecordController c;
    Record& daily = c.TryGetOrAddRecord(Mode::Daily, Difficulty::Pro);
    EXPECT_EQ(daily.difficulty, Difficulty::None);
    // TryGetOrAddRecord turns any difficulty of a daily into None, but FindRecord compares as
    // given. A lookup for a daily therefore has to pass None.
    EXPECT_EQ(c.FindRecord(Mode::Daily, Difficulty::Pro), nullptr);
    EXPECT_EQ(c.FindRecord(Mode::Daily, Difficulty::None), &daily);
    // The same address shows that the existing daily was found and no second one was added.
    EXPECT_EQ(&c.TryGetOrAddRecord(Mode::Daily, Difficulty::Easy), &daily);
    c.AddRecord(std::make_unique<Record>(Mode::Daily, Difficulty::None)); // duplicate: ignored
    c.AddRecord(nullptr);
    c.TryGetOrAddRecord(Mode::Game, Difficulty::Legend);
    EXPECT_EQ(c.GetRecords().size(), 2u);

    Json noRecords = Json::parse(R"({"wallet":{}})");
    // Data without a "records" key leaves the list as it is.
    c.LoadData(noRecords);
    EXPECT_EQ(c.GetRecords().size(), 2u);
    Json two = Json::parse(R"({"records":[{"mode":0,"difficulty":2,"gamesStarted":5},null,{"mode":2}]})");
    // A list that is present replaces the old records, so references taken earlier, such as daily,
    // must not be used after this. The null entry is skipped, which makes two records out of three
    // entries.
    c.LoadData(two);
    ASSERT_EQ(c.GetRecords().size(), 2u);
    EXPECT_EQ(c.GetRecords()[0]->GamesStarted, 5);
    EXPECT_EQ(c.GetRecords()[1]->difficulty, Difficulty::None);
    EXPECT_EQ(c.GetData().size(), 2u);
}

} // namespace

namespace {

TEST_F(RecordTest, ImpossibleStoredStreakDateRestartsTheStreak) {
    // A hand-edited or damaged save can hold any numbers; no such date is "yesterday".
    const CalendarDate bad[] = {{2026, 12, INT32_MIN}, {INT32_MAX, INT32_MAX, INT32_MAX},
                                {2026, 12, 0},         {2026, 13, 23},
                                {2026, 2, 30},         {2026, 11, 53}};
    // The clock stands at 24 December, so yesterday is the 23rd, and some of these come close to
    // it: day 53 of November would roll over to 23 December if days were simply counted on. The
    // extreme values would overflow if a day were added to them unchecked.
    for (const auto& d : bad) {
        SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
        Json j = {{"mode", 2},
                  {"daysStreak", 7},
                  {"daysStreakX", d.year},
                  {"daysStreakY", d.month},
                  {"daysStreakZ", d.day}};
        Record expired;
        expired.Load(&j);
        expired.TryResetDaysStreak();
        EXPECT_EQ(expired.DaysStreak, 0);

        // Loaded a second time because the reset above changed the first record. Counting has to
        // start at 1 and replace the impossible date with today's.
        Record counted;
        counted.Load(&j);
        counted.CheckDaysStreak();
        EXPECT_EQ(counted.DaysStreak, 1);
        EXPECT_EQ(counted.DaysStreakDate, (CalendarDate{2026, 12, 24}));
    }
}

} // namespace

namespace {

TEST_F(RecordTest, CountersAtTheLargestValueStayThere) {
    Json j = Json::object();
    // One more on any of these would overflow a signed int, so each counter has to stop at the
    // largest value.
    for (const char* key : {"daysStreak", "classic", "gamesStarted", "gamesWon", "gamesStartedThisWeek",
                            "gamesWonThisWeek", "winStreak", "bestWinStreak"})
        j[key] = INT32_MAX;
    j["mode"] = 2;
    j["difficulty"] = -1;
    // The boundary still lies ahead; otherwise the load would clear the weekly counters and they
    // would never be tried at their limit.
    j["endOfWeek"] = "2026-12-28T00:00:00";
    j["daysStreakX"] = 2026;
    j["daysStreakY"] = 12;
    // Yesterday by the test clock, so that CheckDaysStreak tries to add to the streak instead of
    // restarting it at 1.
    j["daysStreakZ"] = 23;
    Record r;
    r.Load(&j);
    r.WriteNewGame(Game());
    r.WriteWin(Game(GameType::Classic, 10, 20));
    r.CheckDaysStreak();
    for (int value : {r.GamesStarted, r.Classic, r.GamesStartedThisWeek, r.GamesWon, r.GamesWonThisWeek,
                      r.WinStreak, r.DaysStreak})
        EXPECT_EQ(value, INT32_MAX);
    EXPECT_EQ(r.BestWinStreak, INT32_MAX);
}

} // namespace

namespace {

TEST_F(RecordTest, TimesGrowWhileRunningAndAreCutOnlyAtLoad) {
    Record r(Mode::Game, Difficulty::Easy);
    for (int i = 1; i <= 60; ++i)
        r.WriteWin(Game(GameType::Classic, float(i), 10));
    EXPECT_EQ(r.times.size(), 60u);
    // (1 + 60) / 2 = 30.5 over all sixty wins. The limit of fifty applies only in Load, so the
    // average of the same record becomes 35.5 once it is saved and read back.
    EXPECT_FLOAT_EQ(r.AverageTime(), 30.5f);
    Json saved = r.GetData();
    EXPECT_EQ(saved["times"].size(), 60u); // every entry held is written
    Record back;
    back.Load(&saved);
    EXPECT_EQ(back.times.size(), 50u);
    EXPECT_FLOAT_EQ(back.AverageTime(), 35.5f);
}

} // namespace

namespace {

TEST(RecordControllerLoadTest, RecordsThatAreNotAListAreLoggedAndLeaveTheRecords) {
    // The switch is static and shared with other tests, so its value is remembered and put back
    // after the load.
    bool wasEnabled = GameLog::enabled;
    GameLog::enabled = true;
    std::vector<LogMessage> lines;
    int token = LogStream::Subscribe([&](const LogMessage& m) { lines.push_back(m); });
    RecordController c;
    c.TryGetOrAddRecord(Mode::Game, Difficulty::Easy).GamesStarted = 4;
    // An object where a list is expected: the load must report it and keep the record with its 4
    // started games.
    Json data = Json::parse(R"({"records":{"mode":0}})");
    c.LoadData(data);
    // The subscriber holds a reference to the local list, so it has to be removed before that list
    // goes out of scope.
    LogStream::Unsubscribe(token);
    GameLog::enabled = wasEnabled;
    ASSERT_EQ(c.GetRecords().size(), 1u);
    EXPECT_EQ(c.GetRecords()[0]->GamesStarted, 4);
    // Only the error type and the quoted key are looked for, so the rest of the message can be
    // reworded freely.
    bool logged = std::any_of(lines.begin(), lines.end(), [](const LogMessage& m) {
        return m.type == LogType::Error && m.text.find("\"records\"") != std::string::npos;
    });
    EXPECT_TRUE(logged);
}

} // namespace
