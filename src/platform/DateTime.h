#pragma once
// A local calendar date and time to the second. There is no time zone anywhere: the
// device's local time is the only time the game knows.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

class DateTime {
public:
    // 0001-01-01T00:00:00.
    DateTime() = default;
    // Out-of-range parts are carried over (month 13 → January of the next year, …).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const;
    int Month() const;     // 1 … 12
    int Day() const;       // 1 … 31
    int Hour() const;      // 0 … 23
    int Minute() const;    // 0 … 59
    int Second() const;    // 0 … 59
    int DayOfWeek() const; // Sunday = 0 … Saturday = 6

    DateTime Date() const; // midnight of the same day
    DateTime AddDays(int64_t days) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddMonths(int months) const; // the day is clamped to the target month

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // 100 ns ticks since 0001-01-01T00:00:00.
    int64_t Ticks() const { return seconds * 10'000'000; }
    static DateTime FromTotalSeconds(int64_t seconds);
    static DateTime FromTicks(int64_t ticks);
    // Whole days since 0001-01-01.
    int64_t DayNumber() const;
    int64_t SecondsUntil(const DateTime& later) const { return later.seconds - seconds; }

    auto operator<=>(const DateTime&) const = default;

    // Tokens: yyyy, MM, M, dd, d, HH, H, mm, ss; anything else is copied.
    std::string ToString(std::string_view format = "yyyy-MM-ddTHH:mm:ss") const;
    // Accepts "yyyy-MM-dd", "yyyy-MM-ddTHH:mm", "yyyy-MM-ddTHH:mm:ss" (T or a space).
    static std::optional<DateTime> Parse(std::string_view text);

    // The system's current local time (no override; see Clock for the game's time).
    static DateTime SystemNow();

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    int64_t seconds = 0;
};

} // namespace korvel
