/*
 * Prepares the year list for display and works out which blocks overlap the viewport; the results
 * depend on the arguments alone, so the caller keeps the data and the tops.
 */
#include "records/AwardsProgress.h"

#include <algorithm>

namespace korvel {

std::vector<AwardYear> AwardsProgress::ForShow(std::vector<AwardYear> years) {
    std::erase_if(years, [](const AwardYear& y) { return y.months.empty(); });
    std::stable_sort(years.begin(), years.end(), [](const AwardYear& a, const AwardYear& b) { return a.year > b.year; });
    for (AwardYear& year : years)
        std::stable_sort(year.months.begin(), year.months.end(),
                         [](const AwardMonth& a, const AwardMonth& b) { return a.month < b.month; });
    return years;
}

AwardsProgress::Range AwardsProgress::Visible(const std::vector<float>& tops, float total, float top, float height) {
    Range range;
    int count = int(tops.size());
    float bottom = top + height;
    // With tops 0, 512, 1024, total 1536, top 600 and height 500, block 0 ends at 512 and is
    // passed, while blocks 1 and 2 start above 1100, giving 1 to 3.
    while (range.first < count) {
        float end = range.first + 1 < count ? tops[size_t(range.first + 1)] : total;
        if (end > top) break;
        ++range.first;
    }
    range.end = range.first;
    while (range.end < count && tops[size_t(range.end)] < bottom) ++range.end;
    return range;
}

} // namespace korvel
