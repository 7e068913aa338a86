#include "daily/DailyController.h"

#include <algorithm>
#include <cstdint>

#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/SaveJson.h"
#include "platform/Clock.h"
#include "records/GameStats.h"
#include "records/RecordController.h"
#include "telemetry/GameLog.h"

namespace korvel {

// MinYear starts at the later of FIRST_YEAR and the clock's year, and LoadData can lower it. In
// 2025 it starts at 2025 and a saved 2023 brings it to 2023; a clock set to 2019 gives 2022.
DailyController::DailyController()
    : DailyDateTime(Clock::Now()), MinYear(std::max(FIRST_YEAR, Clock::Now().Year())) {
    // Index 0 holds "cup_1" and index 11 holds "cup_12".
    for (int i = 0; i < 12; ++i)
        cups[size_t(i)] = "cup_" + std::to_string(i + 1);
}

DailyController* DailyController::Instance() {
    DataOwners* root = DataOwners::Current();
    return root ? root->dailyController.get() : nullptr;
}

CalendarDate DailyController::CurrentDate() {
    DateTime now = Clock::Now();
    return {now.Year(), now.Month(), now.Day()};
}

// A linear search, so if a save holds the same year twice the first one wins.
DailyData* DailyController::GetDataByYear(int year) const {
    for (const auto& data : dailyData)
        if (data->Year() == year) return data.get();
    return nullptr;
}

DailyMonth* DailyController::GetDataByMonth(int year, int month) const {
    DailyData* data = GetDataByYear(year);
    if (!data) return nullptr;
    for (const auto& m : data->Months())
        if (m->Month() == month) return m.get();
    return nullptr;
}

// Null when the year, the month or the day has no record yet; looking a day up creates nothing.
DailyDay* DailyController::GetDataByDay(int year, int month, int day) const {
    DailyMonth* m = GetDataByMonth(year, month);
    if (!m) return nullptr;
    for (const auto& d : m->Days())
        if (d->Day() == day) return d.get();
    return nullptr;
}

std::optional<std::string> DailyController::GetTrophySprite(int index) const {
    if (index < 0 || index >= int(cups.size())) return std::nullopt;
    return cups[size_t(index)];
}

// A day that was not opened has no record and gives false, just like one opened but unsolved.
bool DailyController::DailyAvailable() const {
    CalendarDate today = CurrentDate();
    DailyDay* day = GetDataByDay(today.year, today.month, today.day);
    return day && day->Wins() > 0;
}

std::shared_ptr<Level> DailyController::TakeLevel(int index) const {
    GameStats* stats = GameStats::Instance();
    if (!stats) return nullptr;
    return stats->GetLevelByIndex(index, dailyPackage); // clamps the index into the text
}

// A new day takes the puzzle at dailyLevelId and moves that index on. A known day without a board
// gets its own puzzle again through LevelId, and one whose board is loaded keeps it, position
// included.
DailyDay* DailyController::CalculateDailyLevel(int year, int month, int day) {
    DailyDay* record = GetDataByDay(year, month, day);
    if (!record) {
        DailyData* yearData = GetDataByYear(year);
        if (!yearData) {
            dailyData.push_back(std::make_unique<DailyData>(year));
            yearData = dailyData.back().get();
        }
        DailyMonth* monthData = GetDataByMonth(year, month);
        if (!monthData) {
            yearData->Months().push_back(std::make_unique<DailyMonth>(year, month));
            monthData = yearData->Months().back().get();
        }
        // Days are appended in the order they are opened, not by date, so lookups compare numbers
        // and must not use the position.
        monthData->Days().push_back(std::make_unique<DailyDay>(year, month, day));
        record = monthData->Days().back().get();

        record->level = TakeLevel(dailyLevelId);
        if (record->level)
            record->SetLevelId(record->level->levelNumber);
        else
            GameLog::Error(GameLog::GAME(), "Daily", "no puzzle for", year, month, day);

        int count = GameStats::Instance() ? GameStats::Instance()->GetTotalLevelCount(dailyPackage) : 0;
        // Wraps: the list is handed out in the order days are opened. Counted wide, so the
        // largest stored index wraps too instead of overflowing.
        int64_t next = int64_t(dailyLevelId) + 1;
        // With 10 puzzles, index 3 moves on to 4 and index 9 wraps to 0. A count of 0 also gives
        // 0.
        dailyLevelId = next >= count || next < 0 ? 0 : int(next);
    } else if (!record->level) {
        // Reached after a win, which drops the board, or when the save brought none. The number is
        // stored again because the clamp may return a different puzzle than the one asked for.
        record->level = TakeLevel(record->LevelId());
        if (record->level) record->SetLevelId(record->level->levelNumber);
    }
    currentDaily = record;
    return record;
}

// The old win count is read before AddWins so that a replay, with a count of 1 or more, leaves the
// streak alone. AddWins comes before the cup check so that this win can complete its month.
void DailyController::PuzzleSolved() {
    if (!currentDaily) return;
    RecordController* records = RecordController::Instance();
    int previousWins = currentDaily->Wins();
    currentDaily->AddWins();
    CheckRecordCup();
    if (previousWins < 1 && records)
        records->TryGetOrAddRecord(Mode::Daily, Difficulty::None).CheckDaysStreak();
    currentDaily->level.reset(); // replaying the day starts the same puzzle afresh
}

// Counts afresh over the whole tree instead of adding one, so repeated calls give the same number.
void DailyController::CheckRecordCup() {
    RecordController* records = RecordController::Instance();
    if (!records) return;
    int cupsWon = 0;
    for (const auto& year : dailyData)
        for (const auto& month : year->Months())
            if (month->HasAllMedals()) ++cupsWon;
    records->TryGetOrAddRecord(Mode::Daily, Difficulty::None).SetCups(cupsWon);
}

nlohmann::ordered_json DailyController::GetData() const {
    nlohmann::ordered_json daily = nlohmann::ordered_json::object();
    auto list = nlohmann::ordered_json::array();
    for (const auto& year : dailyData)
        list.push_back(year->GetData());
    daily["list"] = std::move(list);
    daily["index"] = dailyLevelId;
    return daily;
}

// Without a "daily" object the present tree and index stay as they are.
void DailyController::LoadData(const nlohmann::ordered_json& data) {
    if (const auto* daily = SaveJson::GetObject(data, "daily")) {
        currentDaily = nullptr; // it pointed into the tree that is replaced
        dailyData.clear();
        if (const auto* list = SaveJson::GetArray(*daily, "list")) {
            for (const auto& element : *list) {
                auto year = std::make_unique<DailyData>();
                year->LoadData(&element);
                dailyData.push_back(std::move(year));
            }
        }
        dailyLevelId = SaveJson::GetInt(*daily, "index", 0);
    } else if (data.is_object() && data.contains("daily")) {
        GameLog::Error(GameLog::DATA(), "\"daily\" is not an object; daily progress not loaded");
    }
    // A year record without its year (0) names no calendar year and cannot lower the range.
    for (const auto& year : dailyData)
        if (year->Year() >= 1) MinYear = std::min(MinYear, year->Year());
}

} // namespace korvel
