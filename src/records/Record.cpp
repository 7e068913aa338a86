/*
 * Keeps the statistics of one set of games: counts, best results, streaks, winning times and a
 * weekly tally. WriteNewGame and WriteWin update the counts as games start and end;
 * CheckDaysStreak and TryResetDaysStreak compare the stored day with today. The weekly counts hold
 * until endOfWeek, an exclusive limit, so CheckWeek must run before they are raised. Load and
 * GetData convert the record to and from JSON, and Load also accepts older text forms of times and
 * dates.
 */
#include "records/Record.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "board/Level.h"
#include "core/Saturating.h"
#include "core/SaveJson.h"
#include "platform/Clock.h"
#include "platform/FloatText.h"

namespace korvel {

using Json = nlohmann::ordered_json;

namespace {

// Rounds down to whole seconds and keeps the result within int: 12.9 gives 12, while NaN and
// infinity give 0.
int WholeSeconds(float time) {
    if (!std::isfinite(time)) return 0;
    // The limits are compared as double, which holds int's largest and smallest values exactly;
    // float would round the largest one up.
    double t = std::floor(double(time));
    if (t > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(t);
}

DateTime Today() {
    return Clock::Now().Date();
}

// These counters only grow: at the largest value they stay there.
void Increment(int& counter) {
    counter = SaturatingAdd(counter, 1);
}

CalendarDate FromDate(const DateTime& d) {
    return {d.Year(), d.Month(), d.Day()};
}

// Culture-independent decimal parse of a "times" string ("12.4" -> 12.4).
std::optional<double> ParseDecimal(std::string_view s) {
    // The cast to unsigned char is needed because isspace is undefined for negative char values.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::optional<double> v = FloatText::Parse(s, FloatSyntax::Fixed);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The digit counts are kept beside the values because a year is recognised by being written with
// four digits.
struct Numbers {
    std::vector<int> values;
    std::vector<size_t> widths;
};

// Reads digit groups split by single separators: "28.12.2026" gives 28, 12, 2026 with widths 2, 2,
// 4. Empty text, an empty group or a separator at the end gives none.
std::optional<Numbers> SplitNumbers(std::string_view s, std::string_view separators) {
    Numbers out;
    size_t i = 0;
    while (i <= s.size()) {
        size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j;
        // Nine digits at most, so the value fits in an int and from_chars cannot overflow.
        if (j == i || j - i > 9) return std::nullopt;
        int v = 0;
        std::from_chars(s.data() + i, s.data() + j, v);
        out.values.push_back(v);
        out.widths.push_back(j - i);
        if (j == s.size()) break;
        if (separators.find(s[j]) == std::string_view::npos) return std::nullopt;
        i = j + 1;
        if (i == s.size()) return std::nullopt;
    }
    return out;
}

bool ValidDate(int y, int m, int d) {
    // The order matters: DaysInMonth is asked about a month only once the year and month are known
    // to be in range.
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, m);
}

// The stored day of the streak; none when the numbers name no calendar day (a damaged
// save), which then counts as neither today nor yesterday.
std::optional<DateTime> ToDate(const CalendarDate& d) {
    if (!ValidDate(d.year, d.month, d.day)) return std::nullopt;
    return DateTime(d.year, d.month, d.day);
}

// The general date-and-time forms of the cultures the game has been played in:
// "12/28/2026 12:00:00 AM", "28/12/2026 00:00:00", "28.12.2026 00:00:00", "2026/12/28 0:00:00".
std::optional<DateTime> ParseCultureForm(const std::string& text) {
    // Splitting at white space gives a date word, a time word and perhaps an AM/PM word; runs of
    // spaces leave no empty words.
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    if (words.size() < 2 || words.size() > 3) return std::nullopt;
    int meridiem = 0; // 1 = AM, 2 = PM
    if (words.size() == 3) {
        std::string m = words[2];
        std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return std::toupper(c); });
        // Dropping the dots lets "a.m." and "p.m." match as well.
        std::erase(m, '.');
        if (m == "AM")
            meridiem = 1;
        else if (m == "PM")
            meridiem = 2;
        else
            return std::nullopt;
    }
    auto date = SplitNumbers(words[0], "/.-");
    auto time = SplitNumbers(words[1], ":");
    if (!date || !time || date->values.size() != 3 || time->values.size() < 2 || time->values.size() > 3)
        return std::nullopt;
    int hour = time->values[0], minute = time->values[1],
        second = time->values.size() == 3 ? time->values[2] : 0;
    if (meridiem) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // On the 12-hour clock 12 comes before 1: 12 AM becomes 0, 12 PM becomes 12 and 1 PM
        // becomes 13.
        hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    const auto& v = date->values;
    struct Candidate {
        int y, m, d;
    };
    std::vector<Candidate> candidates;
    // The four-digit group is the year. At the front it fixes the order as year, month, day; at
    // the end the day and month may be either way round.
    if (date->widths[0] == 4) {
        candidates.push_back({v[0], v[1], v[2]});
    } else if (date->widths[2] == 4) {
        // Month first where the culture marks AM/PM, day first otherwise; both are tried.
        Candidate monthFirst{v[2], v[0], v[1]}, dayFirst{v[2], v[1], v[0]};
        if (meridiem)
            candidates = {monthFirst, dayFirst};
        else
            candidates = {dayFirst, monthFirst};
    } else {
        return std::nullopt;
    }
    // "10/05/2026 00:00:00" is first tried as 10 May, a Sunday, and kept here; 5 October is a
    // Monday, so that reading wins. If no reading is a Monday at midnight, the first valid one is
    // returned.
    std::optional<DateTime> fallback;
    for (const auto& c : candidates) {
        if (!ValidDate(c.y, c.m, c.d)) continue;
        DateTime value(c.y, c.m, c.d, hour, minute, second);
        // A stored boundary is always a Monday at midnight, which settles day/month order.
        if (value.DayOfWeek() == 1 && hour == 0 && minute == 0 && second == 0) return value;
        if (!fallback) fallback = value;
    }
    return fallback;
}

} // namespace

float Record::Rate(int won, int started) {
    // No games started would divide by zero, so the rate is 0; 3 won of 4 started gives 75.
    if (won == 0 || started == 0) return 0.0f;
    return float(won) / float(started) * 100.0f;
}

float Record::AverageTime() const {
    if (times.empty()) return 0.0f;
    float sum = 0.0f;
    for (int t : times)
        sum += float(t);
    return sum / float(times.size());
}

DateTime Record::StartOfWeek(const DateTime& d) {
    // DayOfWeek counts from Sunday as 0, so Sunday goes back 6 days, Monday 0 and Wednesday 2.
    // Sunday 4 October 2026 belongs to the week of 28 September.
    int back = (d.DayOfWeek() + 6) % 7; // Monday 0 … Sunday 6
    return d.AddDays(-back).Date();
}

DateTime Record::EndOfWeek(const DateTime& d) {
    // This is Sunday at midnight, the start of the week's last day.
    return StartOfWeek(d).AddDays(6);
}

void Record::CheckWeek() {
    DateTime now = Clock::Now();
    // The week lasts until the boundary itself. If the clock is set back, this still holds and the
    // counts stay.
    if (now < endOfWeek) return;
    GamesStartedThisWeek = 0;
    GamesWonThisWeek = 0;
    // One day past Sunday is the next Monday at midnight, so all of Sunday still counts. Starting
    // from now, not from the old boundary, skips any number of unplayed weeks in one step.
    endOfWeek = EndOfWeek(now).AddDays(1);
}

void Record::WriteNewGame(const Level& level) {
    Increment(GamesStarted);
    switch (level.gameType) {
    case GameType::Classic:
        Increment(Classic);
        break;
    case GameType::Snake:
        Increment(Snake);
        break;
    case GameType::Spiral:
        Increment(Spiral);
        break;
    }
    // The week is checked before the count is raised; the other way round, the first game of a new
    // week would be wiped by the reset.
    CheckWeek();
    Increment(GamesStartedThisWeek);
}

void Record::WriteWin(const Level& level) {
    Increment(GamesWon);
    Increment(WinStreak);
    if (BestWinStreak < WinStreak) BestWinStreak = WinStreak;
    int t = WholeSeconds(level.time);
    // The time is kept for the average even when a hint was used; the best values below leave such
    // games out.
    times.push_back(t);
    // A game won with hints is a win, but no record of time or moves.
    if (!level.usedHint) {
        // Zero or less means no best yet, so the first result without hints is taken whatever it
        // is.
        if (t < BestTime || BestTime <= 0) BestTime = t;
        if (level.moves < BestMoves || BestMoves <= 0) BestMoves = level.moves;
    }
    CheckWeek();
    Increment(GamesWonThisWeek);
}

// Counts today into the streak of days: a second call on the same day changes nothing, a stored
// day of yesterday turns a streak of 4 into 5, and a gap, an invalid day or no stored day starts
// again at 1.
void Record::CheckDaysStreak() {
    DateTime today = Today();
    int streak = 1;
    if (!DaysStreakDate.IsNever()) {
        if (auto last = ToDate(DaysStreakDate)) {
            if (*last == today) return;
            if (last->AddDays(1) == today) {
                // Raised through a local copy with Increment, so a streak at int's maximum stays
                // there.
                streak = DaysStreak;
                Increment(streak);
            }
        }
    }
    DaysStreak = streak;
    DaysStreakDate = FromDate(today);
}

// Clears a streak that has lapsed without counting today. A stored day of yesterday keeps it,
// since today can still extend it; the stored day itself is left alone.
void Record::TryResetDaysStreak() {
    if (DaysStreakDate.IsNever()) return;
    DateTime today = Today();
    auto last = ToDate(DaysStreakDate);
    if (last && *last == today) return;
    if (!last || today > last->AddDays(1)) DaysStreak = 0;
}

// The week boundary, difficulty and mode are left as they are, so a cleared record still belongs
// to the same kind of game and week.
void Record::Reset() {
    BestTime = BestMoves = GamesStarted = GamesWon = 0;
    GamesStartedThisWeek = GamesWonThisWeek = WinStreak = BestWinStreak = 0;
    CupsWon = DaysStreak = Classic = Snake = Spiral = 0;
    DaysStreakDate = {};
    times.clear();
}

std::string Record::FormatEndOfWeek(const DateTime& d) {
    return d.ToString("yyyy-MM-ddTHH:mm:ss");
}

std::optional<DateTime> Record::ParseEndOfWeek(const std::string& text) {
    // The fixed form that FormatEndOfWeek writes is tried first; the culture forms are for text
    // that DateTime::Parse does not accept.
    if (auto fixed = DateTime::Parse(text)) return fixed;
    return ParseCultureForm(text);
}

void Record::Load(const Json* data) {
    // Without an object nothing is touched, so the record keeps its present values.
    if (!data || !data->is_object()) return;
    const Json& d = *data;
    difficulty = static_cast<Difficulty>(SaveJson::GetInt(d, "difficulty", -1));
    mode = static_cast<Mode>(SaveJson::GetInt(d, "mode", -1));
    CupsWon = SaveJson::GetInt(d, "cupsWon", 0);
    DaysStreak = SaveJson::GetInt(d, "daysStreak", 0);
    DaysStreakDate = {SaveJson::GetInt(d, "daysStreakX", 0), SaveJson::GetInt(d, "daysStreakY", 0),
                      SaveJson::GetInt(d, "daysStreakZ", 0)};
    BestTime = SaveJson::GetInt(d, "bestTime", 0);
    BestMoves = SaveJson::GetInt(d, "bestMoves", 0);
    Classic = SaveJson::GetInt(d, "classic", 0);
    Snake = SaveJson::GetInt(d, "snake", 0);
    Spiral = SaveJson::GetInt(d, "spiral", 0);
    GamesStarted = SaveJson::GetInt(d, "gamesStarted", 0);
    GamesWon = SaveJson::GetInt(d, "gamesWon", 0);
    GamesStartedThisWeek = SaveJson::GetInt(d, "gamesStartedThisWeek", 0);
    GamesWonThisWeek = SaveJson::GetInt(d, "gamesWonThisWeek", 0);
    WinStreak = SaveJson::GetInt(d, "winStreak", 0);
    BestWinStreak = SaveJson::GetInt(d, "bestWinStreak", 0);
    fixTime = SaveJson::GetBool(d, "fix_time", false);

    times.clear();
    const Json* list = SaveJson::GetArray(d, "times");
    auto readIntegers = [&] {
        for (const auto& element : *list) {
            int v = 0;
            // Elements that do not convert to an int are left out, and the rest keep their order.
            if (SaveJson::ToInt(element, v)) times.push_back(v);
        }
    };
    if (fixTime) {
        if (list) readIntegers();
    } else {
        if (list) {
            // One element that is no string sends the whole list to readIntegers. An empty list
            // counts as all strings and adds nothing.
            bool allStrings =
                std::all_of(list->begin(), list->end(), [](const Json& e) { return e.is_string(); });
            if (allStrings) {
                for (const auto& element : *list) {
                    auto v = ParseDecimal(element.get_ref<const std::string&>());
                    if (!v) continue;
                    double rounded = std::nearbyint(*v); // halves to even
                    // Converting a double outside int's range is undefined, so such a time is
                    // skipped before the cast.
                    if (rounded < std::numeric_limits<int>::min() ||
                        rounded > std::numeric_limits<int>::max())
                        continue;
                    times.push_back(int(rounded));
                }
            } else {
                readIntegers();
            }
        }
        fixTime = true;
    }
    // WriteWin appends, so the newest times are at the end and the oldest are dropped from the
    // front.
    if (times.size() > MAX_TIMES) times.erase(times.begin(), times.end() - MAX_TIMES);

    auto boundary = ParseEndOfWeek(SaveJson::GetString(d, "endOfWeek", ""));
    endOfWeek = boundary ? *boundary : DateTime();
    // This comes last because it needs the loaded boundary and counts: if the saved week is over,
    // its tally goes back to zero at once.
    CheckWeek();
}

Json Record::GetData() const {
    // The ordered JSON type keeps keys in the order they are added, so the lines below set the
    // order in the saved document.
    Json d = Json::object();
    d["cupsWon"] = CupsWon;
    d["daysStreak"] = DaysStreak;
    d["daysStreakX"] = DaysStreakDate.year;
    d["daysStreakY"] = DaysStreakDate.month;
    d["daysStreakZ"] = DaysStreakDate.day;
    d["bestTime"] = BestTime;
    d["bestMoves"] = BestMoves;
    d["gamesStarted"] = GamesStarted;
    d["gamesWon"] = GamesWon;
    d["classic"] = Classic;
    d["snake"] = Snake;
    d["spiral"] = Spiral;
    d["gamesStartedThisWeek"] = GamesStartedThisWeek;
    d["gamesWonThisWeek"] = GamesWonThisWeek;
    d["winStreak"] = WinStreak;
    d["bestWinStreak"] = BestWinStreak;
    d["times"] = times;
    d["endOfWeek"] = FormatEndOfWeek(endOfWeek);
    d["difficulty"] = static_cast<int>(difficulty);
    d["mode"] = static_cast<int>(mode);
    d["fixTime"] = fixTime;
    d["fixScore"] = fixScore;
    return d;
}

} // namespace korvel
