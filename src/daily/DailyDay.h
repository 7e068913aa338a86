#pragma once
// One calendar day of the daily challenge: its puzzle's line, its wins, and the level while
// it is loaded (unfinished boards keep their position in it).

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "board/Level.h"
#include "core/Saturating.h"

namespace korvel {

class DailyDay {
public:
    DailyDay(int year, int month, int day) : day(day), year(year), month(month) {}
    DailyDay(int year, int month) : DailyDay(year, month, 0) {}

    int Day() const { return day; }
    int Year() const { return year; }
    int Month() const { return month; }
    bool Completed() const { return wins > 0; }
    int Wins() const { return wins; }
    int LevelId() const { return levelId; }
    void SetLevelId(int id) { levelId = id; }
    // Share of the board in order; a started day always shows some progress.
    float Fill() const;
    int Target() const { return 1; }
    // A solved day keeps its medal for good: the count stops at the largest value, and a
    // damaged count below 1 becomes 1.
    void AddWins() { wins = wins < 1 ? 1 : SaturatingAdd(wins, 1); }

    nlohmann::ordered_json GetData() const;
    void LoadData(const nlohmann::ordered_json* data);

    std::shared_ptr<Level> level;

private:
    int day;
    int levelId = 0;
    int wins = 0;
    int year;
    int month;
};

} // namespace korvel
