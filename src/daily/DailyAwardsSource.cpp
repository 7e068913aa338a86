#include "daily/DailyAwardsSource.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "daily/DailyController.h"

namespace korvel {

namespace {

// The month's cup picture: the store's name for it, as a picture of assets/art/ when it
// is a bare name ("cup_3" → "art/cup_03.svg").
std::string CupPicture(const DailyController& daily, int month) {
    std::string sprite = daily.GetTrophySprite(month - 1).value_or("");
    if (sprite.empty() || sprite.find('/') != std::string::npos) return sprite;
    char path[32];
    std::snprintf(path, sizeof path, "art/cup_%02d.svg", month);
    return path;
}

} // namespace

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
            year.months.push_back({month->Month(), month->HasAllMedals(), CupPicture(daily, month->Month())});
        }
        if (!year.months.empty()) years.push_back(std::move(year));
    }
    return years;
}

} // namespace korvel
