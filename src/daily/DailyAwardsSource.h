#pragma once
// The daily progress as the awards screen shows it. Each year's months are sorted by month
// where the store keeps them, so the save writes them in that order from then on.

#include <vector>

#include "records/AwardsProgress.h"

namespace korvel {

class DailyController;

class DailyAwardsSource {
public:
    static std::vector<AwardYear> Collect(DailyController& daily);
};

} // namespace korvel
