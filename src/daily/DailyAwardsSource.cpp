#include "daily/DailyAwardsSource.h"

#include <algorithm>

#include "daily/DailyController.h"

namespace korvel {

std::vector<AwardYear> DailyAwardsSource::Collect(DailyController& daily) {
    std::vector<AwardYear> years;
    for (auto& data : daily.GetDailyData()) {
        if (!data) continue;
        auto& months = data->Months();
        std::stable_sort(months.begin(), months.end(), [](const auto& a, const auto& b) {
            return (a ? a->Month() : 0) < (b ? b->Month() : 0);
        });
        AwardYear year{data->Year(), {}};
        for (const auto& month : months) {
            if (!month || month->Days().empty()) continue;
            year.months.push_back(
                {month->Month(), month->HasAllMedals(), daily.GetTrophySprite(month->Month() - 1).value_or("")});
        }
        if (!year.months.empty()) years.push_back(std::move(year));
    }
    return years;
}

} // namespace korvel
