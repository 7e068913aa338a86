/*
 * Owns the months of one year by unique_ptr, so a DailyMonth pointer stays valid while the list
 * grows, until LoadData clears it.
 */
#pragma once
// One year of daily progress.

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "daily/DailyMonth.h"

namespace korvel {

class DailyData {
public:
    // The default 0 stands until LoadData reads the year.
    explicit DailyData(int year = 0) : year(year) {}

    int Year() const { return year; }
    std::vector<std::unique_ptr<DailyMonth>>& Months() { return months; }
    const std::vector<std::unique_ptr<DailyMonth>>& Months() const { return months; }

    nlohmann::ordered_json GetData() const;
    void LoadData(const nlohmann::ordered_json* data);

private:
    int year;
    std::vector<std::unique_ptr<DailyMonth>> months;
};

} // namespace korvel
