#pragma once
// Statistics of one kind of play: one record per ordinary difficulty, one for all daily
// challenges together. Saved as one object of the "records" array.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/Difficulty.h"
#include "board/Mode.h"
#include "platform/DateTime.h"

namespace korvel {

class Level;

struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool IsNever() const { return year == 0 && month == 0 && day == 0; }
    bool operator==(const CalendarDate&) const = default;
};

class Record {
public:
    static constexpr size_t MAX_TIMES = 50;

    Record() = default;
    Record(Mode mode, Difficulty difficulty) : mode(mode), difficulty(difficulty) {}

    void WriteNewGame(const Level& level);
    void WriteWin(const Level& level);
    void WriteLose() { WinStreak = 0; }
    void ResetWinStreak() { WinStreak = 0; }
    void CheckWeek();
    void SetCups(int count) { CupsWon = count; }
    void CheckDaysStreak();
    void TryResetDaysStreak();
    void Reset();

    void Load(const nlohmann::ordered_json* data);
    nlohmann::ordered_json GetData() const;

    bool IsDaily() const { return mode == Mode::Daily; }
    float WinRate() const { return Rate(GamesWon, GamesStarted); }
    float WinRateThisWeek() const { return Rate(GamesWonThisWeek, GamesStartedThisWeek); }
    float AverageTime() const;

    // Week boundaries in local time: Monday 00:00 on or before d, and the Sunday after it.
    static DateTime StartOfWeek(const DateTime& d);
    static DateTime EndOfWeek(const DateTime& d);
    // "endOfWeek" is written in one fixed form, so a change of device language cannot make
    // it unreadable; the reader also takes the culture forms older saves were written in.
    static std::string FormatEndOfWeek(const DateTime& d);
    static std::optional<DateTime> ParseEndOfWeek(const std::string& text);

    Mode mode = Mode::None;
    Difficulty difficulty = Difficulty::None;
    std::vector<int> times;
    DateTime endOfWeek; // the minimum date-time until the first check
    float scrollNormalizedPosition = 1.0f;
    int Classic = 0;
    int Snake = 0;
    int Spiral = 0;
    int BestTime = 0;
    int BestMoves = 0;
    int GamesStarted = 0;
    int GamesWon = 0;
    int GamesStartedThisWeek = 0;
    int GamesWonThisWeek = 0;
    int WinStreak = 0;
    int BestWinStreak = 0;
    int CupsWon = 0;
    int DaysStreak = 0;
    CalendarDate DaysStreakDate;
    bool fixTime = false;
    bool fixScore = false;

private:
    static float Rate(int won, int started);
};

} // namespace korvel
