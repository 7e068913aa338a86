#pragma once
// Localized text for every screen and dialog. Lookups are asynchronous: the answer arrives
// on the main thread in a later frame, into a label (dropped when the label is gone by then)
// or into a callback. "{0}"-style placeholders are filled from `args`.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class Text;

class Loc {
public:
    using Callback = std::function<void(const std::string&)>;
    using ListCallback = std::function<void(const std::vector<std::string>&)>;

    // The table lookups use when none is named: empty until the localization controller
    // exists, then its mainTable.
    static std::string MAIN_TABLE;

    static void GetLocStringAsync(Text* label, const std::string& key, const std::string& tableId = {},
                                  std::vector<std::string> args = {});
    static void GetLocStringAsync(const std::string& key, const std::string& tableId, Callback callback,
                                  std::vector<std::string> args = {});
    static void GetLocStringAsync(const std::string& key, Callback callback);

    // Hands `callback` the values of `keys` in the order given (a key the table lacks
    // comes back as the facility's missing-entry text, and is logged).
    static void GetFromTableAsync(const std::string& tableId, ListCallback callback,
                                  std::vector<std::string> keys);

    // Months 1..12 → "month_january" … "month_december"; none for any other number.
    static std::optional<std::string> GetMonthKey(int monthIndex);
    // Monday = 1 … Sunday = 7 → "day_short_monday" …; none otherwise (0 is not Sunday).
    static std::optional<std::string> GetDayShortKey(int dayIndex);
    // A number without a key leaves the label as it is (and is logged).
    static void GetMonthAsync(Text* label, int monthIndex, const std::string& tableId = {});
    static void GetDayShortAsync(Text* label, int dayIndex, const std::string& tableId = {});

private:
    static std::string TableOrMain(const std::string& tableId);
};

} // namespace korvel
