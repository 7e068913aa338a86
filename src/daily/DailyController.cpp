#include "daily/DailyController.h"

#include <algorithm>
#include <cstdint>

#include "core/SaveJson.h"
#include "core/Wallet.h"
#include "daily/RestoreDailyPopup.h"
#include "platform/Clock.h"
#include "records/GameStats.h"
#include "records/RecordController.h"
#include "log/GameLog.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {

DailyController::DailyController()
    : DailyDateTime(Clock::Now()), MinYear(std::max(FIRST_YEAR, Clock::Now().Year())) {
    for (int i = 0; i < 12; ++i)
        cups[size_t(i)] = std::string("art/cup_") + (i < 9 ? "0" : "") + std::to_string(i + 1) + ".svg";
}

DailyController* DailyController::Instance() {
    return CurrentInstance<DailyController>::Get();
}

CalendarDate DailyController::CurrentDate() {
    DateTime now = Clock::Now();
    return {now.Year(), now.Month(), now.Day()};
}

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
        dailyLevelId = next >= count || next < 0 ? 0 : int(next);
    } else if (!record->level) {
        record->level = TakeLevel(record->LevelId());
        if (record->level) record->SetLevelId(record->level->levelNumber);
    }
    currentDaily = record;
    return record;
}

void DailyController::PlayDaily() {
    CalendarDate today = CurrentDate();
    StartDailyGame(today.year, today.month, today.day);
}

void DailyController::PlayDaily(int year, int month, int day) {
    StartDailyGame(year, month, day);
}

void DailyController::StartDailyGame(int year, int month, int day) {
    DailyDay* record = CalculateDailyLevel(year, month, day);
    if (!record || !record->level) {
        GameLog::Error(GameLog::GAME(), "Daily", "nothing to start", year, month, day);
        return;
    }
    if (!record->level->CurrentPuzzle()) {
        StartDay(*record);
        return;
    }
    // The dialog outlives nothing it points at: the day records are never removed, but a
    // load replaces the tree, so the actions look the day up again.
    Popup::OpenByType<RestoreDailyPopup>([this, year, month, day](RestoreDailyPopup& popup) {
        auto find = [this, year, month, day] { return GetDataByDay(year, month, day); };
        popup.Setup(find(),
                    [this, find] {
                        if (DailyDay* d = find()) ContinueDay(*d);
                    },
                    [this, find] {
                        if (DailyDay* d = find()) RestartDay(*d);
                    });
    });
}

void DailyController::ContinueDay(DailyDay& day) {
    if (!day.level) return;
    day.level->SetRestored(true);
    StartDay(day);
}

void DailyController::CountDailyRestart() {
    Wallet::Add("stats.daily.restart", 1);
    if (RecordController* records = RecordController::Instance())
        records->TryGetOrAddRecord(Mode::Daily, Difficulty::None).WriteLose();
}

void DailyController::RestartDay(DailyDay& day) {
    if (!day.level) return;
    day.level->PrepareForRestart();
    if (GameStats* stats = GameStats::Instance()) stats->currentLevel = day.level;
    CountDailyRestart();
    StartDay(day);
}

void DailyController::StartDay(DailyDay& day) {
    if (!day.level) return;
    currentDaily = &day;
    if (GameStats* stats = GameStats::Instance()) {
        stats->currentLevel = day.level;
        stats->lastDifficulty = Difficulty::None;
        stats->lastMode = Mode::Daily;
        // lastType stays the player's last ordinary game type: it names the unfinished
        // ordinary game that home offers to continue, which a daily must not replace.
    }
    day.level->mode = Mode::Daily;
    day.level->difficulty = Difficulty::None;
    DailyDateTime = DateTime(day.Year(), day.Month(), day.Day());
    if (!GameScene::ChangeTo(GameScene::PLAY))
        GameLog::Error(GameLog::SCENE(), "Daily", "switch refused", GameScene::PLAY);
}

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
