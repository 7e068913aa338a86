#pragma once
// What the awards screen shows of the daily progress, as plain data: each year that has
// any played day, its months that have progress, and whether each month has every medal.
// The daily store fills it (the awards screen sits below it and never reads it directly).

#include <string>
#include <vector>

namespace korvel {

struct AwardMonth {
    int month = 0; // 1 … 12
    bool allMedals = false;
    std::string cupSprite; // the month's cup picture; empty when there is none
};

struct AwardYear {
    int year = 0;
    std::vector<AwardMonth> months; // by month, ascending
};

// The years as the screen lists them and the height each block needs.
class AwardsProgress {
public:
    // Newest year first; years without a month drop out; each year's months by month.
    static std::vector<AwardYear> ForShow(std::vector<AwardYear> years);
    // Rows of a block's cup grid (three cups a row).
    static int Rows(const AwardYear& year) { return (int(year.months.size()) + 2) / 3; }
    // The first and one past the last block that show in a viewport from `top` (down from
    // the list's top) `height` tall, given each block's top and the list's end.
    struct Range {
        int first = 0, end = 0;
    };
    static Range Visible(const std::vector<float>& tops, float total, float top, float height);
};

} // namespace korvel
