#pragma once
// Localized text for every screen and dialog. Lookups are asynchronous: the answer arrives
// on the main thread in a later frame, into a label (dropped when the label is gone by then)
// or into a callback.

#include <optional>
#include <string>

namespace korvel {

class Loc {
public:
    // The table lookups use when none is named: empty until the localization controller
    // exists, then its mainTable.
    static std::string MAIN_TABLE;

    // Months 1..12 → "month_january" … "month_december"; none for any other number.
    static std::optional<std::string> GetMonthKey(int monthIndex);
    // Monday = 1 … Sunday = 7 → "day_short_monday" …; none otherwise (0 is not Sunday).
    static std::optional<std::string> GetDayShortKey(int dayIndex);
};

} // namespace korvel
