#pragma once
// The daily challenges' data side: the progress tree of years, months and days (saved as the
// "daily" section), which puzzle a newly opened day receives, counting a win as the day's
// medal, recounting cups and feeding the daily record's day streak.

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "daily/DailyData.h"
#include "platform/CurrentInstance.h"
#include "platform/DateTime.h"
#include "records/Record.h"

namespace korvel {

class DailyController {
public:
    static constexpr int FIRST_YEAR = 2022;

    DailyController();

    static DailyController* Instance();

    DailyDay* CurrentDaily() const { return currentDaily; }
    int CurrentDay() const { return currentDaily ? currentDaily->Day() : -1; }
    static CalendarDate CurrentDate();

    std::vector<std::unique_ptr<DailyData>>& GetDailyData() { return dailyData; }
    DailyData* GetDataByYear(int year) const;
    DailyMonth* GetDataByMonth(int year, int month) const;
    DailyDay* GetDataByDay(int year, int month, int day) const;
    // The cup picture of month index + 1; none outside the twelve.
    std::optional<std::string> GetTrophySprite(int index) const;
    // Today's challenge has already been solved.
    bool DailyAvailable() const;

    // Today's daily challenge; the one of the given day.
    void PlayDaily();
    void PlayDaily(int year, int month, int day);
    // Opens the play screen on the day's puzzle; an unfinished board first asks (through the
    // restore dialog) whether to continue it or start again. The back key there starts
    // nothing.
    void StartDailyGame(int year, int month, int day);
    // The restore dialog's two ways on. Continue resumes the saved board; restart counts
    // "stats.daily.restart", clears the board and writes a loss into the daily record (the
    // win streak breaks), as a restart from the pause dialog does.
    void ContinueDay(DailyDay& day);
    void RestartDay(DailyDay& day);
    static void CountDailyRestart();
    // Makes the day's level the one the play screen plays and goes there.
    void StartDay(DailyDay& day);

    // The day record with its puzzle attached, creating what is missing; it becomes current.
    DailyDay* CalculateDailyLevel(int year, int month, int day);
    void PuzzleSolved();
    void CheckRecordCup();
    void ClearCurrentDaily() { currentDaily = nullptr; }

    nlohmann::ordered_json GetData() const;
    void LoadData(const nlohmann::ordered_json& data);

    std::array<std::string, 12> cups;
    std::string dailyPackage = "daily";
    int dailyLevelId = 0;
    DateTime DailyDateTime;
    int MinYear;

private:
    std::shared_ptr<Level> TakeLevel(int index) const;

    std::vector<std::unique_ptr<DailyData>> dailyData;
    DailyDay* currentDaily = nullptr;
    CurrentInstance<DailyController> registration{this};
};

} // namespace korvel
