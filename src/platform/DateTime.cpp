/*
 * Keeps a calendar time as one signed count of seconds since 0001-01-01 and works out year, month
 * and day on demand. The constructor turns the parts into that count by way of a day number; the
 * getters split it again, the date through ToCivil and the time of day from what is left after
 * whole days. Day numbers are rounded down, so a negative count still has a time of day from
 * 00:00:00 to 23:59:59. Parse and SystemNow both end in the constructor.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace korvel {

namespace {
constexpr int64_t SECONDS_PER_DAY = 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_DAY = 719162;

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, which puts the leap day last, so January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0: 1 March gives 2 / 5 + 1 - 1 = 0; 1 January, as
    // month 10, gives 1532 / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Division truncates toward zero, so a negative count is shifted first to land in the earlier
    // 400-year block.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Rounds down where plain division truncates: -1 / 86400 is 0, but this gives -1, the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::string Padded(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}
} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    int64_t m0 = static_cast<int64_t>(month) - 1;
    // Whole years are carried out of the month: 13 gives m0 = 12, so one year on and month 1; 0
    // gives m0 = -1, so one year back and month 12.
    int64_t y = year + FloorDiv(m0, 12);
    int mm = static_cast<int>(m0 - FloorDiv(m0, 12) * 12) + 1;
    // The day is an offset from the first of the month, so day 0 is the last day of the month
    // before.
    int64_t days = DaysFromCivil(y, mm, 1) + UNIX_EPOCH_DAY + (day - 1);
    seconds = days * SECONDS_PER_DAY + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 +
              second;
}

DateTime::Civil DateTime::ToCivil() const {
    Civil c{};
    CivilFromDays(DayNumber() - UNIX_EPOCH_DAY, c.year, c.month, c.day);
    return c;
}

int64_t DateTime::DayNumber() const {
    return FloorDiv(seconds, SECONDS_PER_DAY);
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
int DateTime::Hour() const {
    return static_cast<int>((seconds - DayNumber() * SECONDS_PER_DAY) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>((seconds - DayNumber() * SECONDS_PER_DAY) % 3600 / 60);
}
int DateTime::Second() const {
    return static_cast<int>((seconds - DayNumber() * SECONDS_PER_DAY) % 60);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DayNumber() % 7 + 7 + 1) % 7);
}

DateTime DateTime::Date() const {
    return FromTotalSeconds(DayNumber() * SECONDS_PER_DAY);
}
DateTime DateTime::AddDays(int64_t days) const {
    return FromTotalSeconds(seconds + days * SECONDS_PER_DAY);
}
DateTime DateTime::AddSeconds(int64_t s) const {
    return FromTotalSeconds(seconds + s);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = ToCivil();
    int64_t m0 = static_cast<int64_t>(c.month) - 1 + months;
    int y = static_cast<int>(c.year + FloorDiv(m0, 12));
    int m = static_cast<int>(m0 - FloorDiv(m0, 12) * 12) + 1;
    // Without the clamp the constructor would carry the extra days over: 31 January 2024 plus one
    // month is 29 February, not 2 March.
    int d = std::min(c.day, DaysInMonth(y, m));
    return DateTime(y, m, d, Hour(), Minute(), Second());
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which has no entry for other months.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::FromTotalSeconds(int64_t s) {
    DateTime t;
    t.seconds = s;
    return t;
}

// Drops the part below a second, rounding down: tick -1 falls in second -1.
DateTime DateTime::FromTicks(int64_t ticks) {
    return FromTotalSeconds(FloorDiv(ticks, 10'000'000));
}

std::string DateTime::ToString(std::string_view format) const {
    Civil c = ToCivil();
    std::string out;
    size_t i = 0;
    auto run = [&](char ch) {
        size_t n = 0;
        while (i + n < format.size() && format[i + n] == ch)
            ++n;
        return n;
    };
    while (i < format.size()) {
        char ch = format[i];
        // A run of one letter is one token, at least one character long, so the loop always moves
        // on.
        size_t n = run(ch);
        switch (ch) {
        case 'y':
            out += Padded(c.year, n >= 4 ? 4 : static_cast<int>(n));
            break;
        case 'M':
            out += Padded(c.month, n >= 2 ? 2 : 1);
            break;
        case 'd':
            out += Padded(c.day, n >= 2 ? 2 : 1);
            break;
        case 'H':
            out += Padded(Hour(), n >= 2 ? 2 : 1);
            break;
        case 'm':
            out += Padded(Minute(), n >= 2 ? 2 : 1);
            break;
        case 's':
            out += Padded(Second(), n >= 2 ? 2 : 1);
            break;
        default:
            out.append(n, ch);
            break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    size_t pos = 0;
    // Reads exactly this many digits; pos moves only on success.
    auto number = [&](size_t digits, int& value) {
        if (pos + digits > text.size()) return false;
        value = 0;
        for (size_t k = 0; k < digits; ++k) {
            char ch = text[pos + k];
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
            value = value * 10 + (ch - '0');
        }
        pos += digits;
        return true;
    };
    auto expect = [&](char a, char b = 0) {
        if (pos < text.size() && (text[pos] == a || (b && text[pos] == b))) {
            ++pos;
            return true;
        }
        return false;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!number(4, y) || !expect('-') || !number(2, mo) || !expect('-') || !number(2, d)) return std::nullopt;
    if (pos < text.size()) {
        if (!expect('T', ' ') || !number(2, h) || !expect(':') || !number(2, mi)) return std::nullopt;
        if (pos < text.size() && (!expect(':') || !number(2, s))) return std::nullopt;
        // Trailing text, such as a zone suffix, makes the whole parse fail.
        if (pos != text.size()) return std::nullopt;
    }
    // Checked here because the constructor would accept 2023-02-30 and carry it to 2 March.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return DateTime(y, mo, d, h, mi, s);
}

DateTime DateTime::SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec);
}

} // namespace korvel
