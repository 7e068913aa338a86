#include "localization/Loc.h"

#include <array>

namespace korvel {

std::string Loc::MAIN_TABLE;

std::optional<std::string> Loc::GetMonthKey(int monthIndex) {
    static const std::array<const char*, 12> keys = {"month_january", "month_february", "month_march",
                                                     "month_april",   "month_may",      "month_june",
                                                     "month_july",    "month_august",   "month_september",
                                                     "month_october", "month_november", "month_december"};
    if (monthIndex < 1 || monthIndex > 12) return std::nullopt;
    return keys[monthIndex - 1];
}

std::optional<std::string> Loc::GetDayShortKey(int dayIndex) {
    static const std::array<const char*, 7> keys = {
        "day_short_monday", "day_short_tuesday",  "day_short_wednesday", "day_short_thursday",
        "day_short_friday", "day_short_saturday", "day_short_sunday"};
    if (dayIndex < 1 || dayIndex > 7) return std::nullopt;
    return keys[dayIndex - 1];
}

} // namespace korvel
