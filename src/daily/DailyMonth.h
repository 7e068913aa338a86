#pragma once
// One month of daily progress: the days started so far and whether its cup was presented.

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "daily/DailyDay.h"

namespace korvel {

class DailyMonth {
public:
    DailyMonth(int year, int month) : month(month), year(year) {}
    explicit DailyMonth(int year) : DailyMonth(year, 0) {}

    int Month() const { return month; }
    int Year() const { return year; }
    std::vector<std::unique_ptr<DailyDay>>& Days() { return days; }
    const std::vector<std::unique_ptr<DailyDay>>& Days() const { return days; }

    int Medals() const;
    // One record per day of the month (leap years counted), every one won.
    bool HasAllMedals() const;
    bool NeedShowTrophy() const { return !hasTrophy && HasAllMedals(); }
    bool HasTrophy() const { return hasTrophy; }
    void SetHasTrophy(bool value) { hasTrophy = value; }

    nlohmann::ordered_json GetData() const;
    void LoadData(const nlohmann::ordered_json* data);

private:
    int month;
    int year;
    std::vector<std::unique_ptr<DailyDay>> days;
    bool hasTrophy = false;
};

} // namespace korvel
