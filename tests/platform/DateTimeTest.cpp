/*
 * Checks calendar arithmetic, text conversion and comparison on DateTime values, then the Clock
 * that hands out the current time. The DateTime cases are independent of each other, while Clock
 * is static state shared by the whole process, so its test has to end with Reset.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/DateTime.h"

namespace korvel {
namespace {

TEST(DateTime, FieldsWeekdaysAndCarries) {
    struct Case {
        DateTime value;
        int y, m, d, h, mi, s, weekday;
    };
    // Weekdays count from 0 for Sunday to 6 for Saturday. Month 13 of 2025 carries into January
    // 2026, but AddMonths keeps to the target month: 31 January 2024 plus one month is 29
    // February, not 2 March.
    const Case cases[] = {
        {DateTime(2024, 2, 29, 13, 5, 9), 2024, 2, 29, 13, 5, 9, 4}, // Thursday, leap day
        {DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), 2024, 1, 1, 0, 0, 0, 1},
        {DateTime(2024, 3, 1).AddDays(-1), 2024, 2, 29, 0, 0, 0, 4},
        {DateTime(1970, 1, 1), 1970, 1, 1, 0, 0, 0, 4},
        {DateTime(2000, 1, 2), 2000, 1, 2, 0, 0, 0, 0},              // Sunday
        {DateTime(2026, 12, 26, 0, 0, 0), 2026, 12, 26, 0, 0, 0, 6}, // Saturday
        {DateTime(2025, 13, 1), 2026, 1, 1, 0, 0, 0, 4},
        {DateTime(2024, 1, 31).AddMonths(1), 2024, 2, 29, 0, 0, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(c.value.Year(), c.y);
        EXPECT_EQ(c.value.Month(), c.m);
        EXPECT_EQ(c.value.Day(), c.d);
        EXPECT_EQ(c.value.Hour(), c.h);
        EXPECT_EQ(c.value.Minute(), c.mi);
        EXPECT_EQ(c.value.Second(), c.s);
        EXPECT_EQ(c.value.DayOfWeek(), c.weekday);
    }
}

TEST(DateTime, DaysInMonthFollowsLeapRules) {
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // An impossible month yields 0 here, whereas the constructor carries it over.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTime, FormatsAndParsesRoundTrip) {
    DateTime t(2026, 3, 7, 8, 4, 2);
    EXPECT_EQ(t.ToString(), "2026-03-07T08:04:02");
    EXPECT_EQ(t.ToString("d.M.yyyy H:mm"), "7.3.2026 8:04");
    EXPECT_EQ(DateTime::Parse("2026-03-07T08:04:02"), t);
    EXPECT_EQ(DateTime::Parse("2026-03-07 08:04:02"), t);
    EXPECT_EQ(DateTime::Parse("2026-03-07"), t.Date());
    // Parsing is strict: 30 February is refused rather than carried into March, and so are a
    // one-digit month, hour 25 and a trailing zone letter.
    for (const char* bad :
         {"", "2026-02-30", "2026-3-07", "2026-03-07T25:00:00", "2026-03-07T08:04:02Z", "abc"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTime, ComparesAndMeasures) {
    DateTime a(2025, 1, 1), b(2025, 1, 2, 0, 0, 1);
    EXPECT_LT(a, b);
    EXPECT_EQ(a.SecondsUntil(b), 86401);
    EXPECT_EQ(b.Date(), DateTime(2025, 1, 2));
    EXPECT_EQ(DateTime::FromTicks(a.Ticks()), a);
}

TEST(Clock, SetTimeRunsOnWithAdvanceAndResetReturnsToTheSystem) {
    Clock::Set(DateTime(2026, 1, 1, 23, 59, 59));
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 1, 23, 59, 59));
    // Now() shows whole seconds but the fraction is kept: 0.6 s changes nothing, and 1.2 s in
    // total passes midnight.
    Clock::Advance(0.6);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 1, 23, 59, 59));
    Clock::Advance(0.6);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 2));
    Clock::Reset();
    EXPECT_FALSE(Clock::IsSet());
    // The two readings are taken at slightly different moments, so a small gap is allowed.
    EXPECT_LE(std::abs(DateTime::SystemNow().SecondsUntil(Clock::Now())), 2);
}

} // namespace
} // namespace korvel
