/*
 * Turns string keys into text by handing requests to the current LocalizationTables and routing
 * the answers into a label or a callback. A lookup that finds no facility logs an error and ends
 * there, so its label stays unchanged and its callback is not run. An empty table id becomes
 * MAIN_TABLE before the request goes out. The month and weekday helpers turn a number into a key,
 * then follow the label route.
 */
#include "localization/Loc.h"

#include <array>
#include <memory>

#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "log/GameLog.h"

namespace korvel {

std::string Loc::MAIN_TABLE;

namespace {

// The label is still on its living node: it may have been removed from it (and freed)
// while the node lives on.
bool StillThere(const NodeRef& ref, const Text* label) {
    Node* node = ref.Get();
    if (!node) return false;
    // Compares addresses without dereferencing `label`, which may already be freed when this runs.
    for (const auto& component : node->Components())
        if (component.get() == label) return true;
    return false;
}

// The argument serves just the log message, which is why GetFromTableAsync can pass a table id.
// Callers have to stop on null.
LocalizationTables* Facility(const std::string& key) {
    LocalizationTables* facility = LocalizationTables::Current();
    if (!facility) GameLog::Error(GameLog::LOC(), "No localization tables for", key);
    return facility;
}

} // namespace

std::string Loc::TableOrMain(const std::string& tableId) {
    // MAIN_TABLE is read at the time of the request, so changing it later does not redirect
    // lookups already under way.
    return tableId.empty() ? MAIN_TABLE : tableId;
}

void Loc::GetLocStringAsync(Text* label, const std::string& key, const std::string& tableId,
                            std::vector<std::string> args) {
    if (!label) return;
    LocalizationTables* facility = Facility(key);
    if (!facility) return;
    // Bound to the label's node: a label destroyed (or removed) before the answer never hears it.
    Node& node = label->GetNode();
    NodeRef ref(node);
    facility->GetStringAsync(
        TableOrMain(tableId), key,
        [ref, label](const std::string& text) {
            // The captured raw pointer keeps nothing alive, so the label is written to only after
            // it is found on its node.
            if (StillThere(ref, label)) label->text = text;
        },
        std::move(args), Owner(node));
}

// Unlike the label version, this passes no owner with the request: whatever the callback captures
// must outlive the answer or be checked inside it.
void Loc::GetLocStringAsync(const std::string& key, const std::string& tableId, Callback callback,
                            std::vector<std::string> args) {
    LocalizationTables* facility = Facility(key);
    if (!facility) return;
    facility->GetStringAsync(TableOrMain(tableId), key, std::move(callback), std::move(args));
}

void Loc::GetLocStringAsync(const std::string& key, Callback callback) {
    GetLocStringAsync(key, MAIN_TABLE, std::move(callback));
}

void Loc::GetFromTableAsync(const std::string& tableId, ListCallback callback,
                            std::vector<std::string> keys) {
    LocalizationTables* facility = Facility(tableId);
    if (!facility) return;
    // Resolved once and captured by value, so the error below names the table that was really
    // asked for.
    std::string table = TableOrMain(tableId);
    facility->GetTableAsync(table, [table, keys = std::move(keys), callback = std::move(callback)](
                                       const std::optional<LocalizationTables::Table>& loaded) {
        if (!callback) return;
        std::vector<std::string> values;
        for (const auto& key : keys) {
            // Without a loaded table `it` is a mere placeholder. The test of `loaded` must stay
            // first in the condition below, since reaching end() through an empty optional is
            // undefined.
            auto it = loaded ? loaded->strings.find(key) : decltype(loaded->strings.end()){};
            if (loaded && it != loaded->strings.end()) {
                values.push_back(it->second);
            } else {
                GameLog::Error(GameLog::LOC(), "No entry", key, "in table", table);
                // A missing key still takes its place, so values[i] belongs to keys[i]: for keys
                // {"a", "b"} with just "b" in the table, the result is the missing text of "a",
                // then the value of "b".
                values.push_back(LocalizationTables::MissingText(key));
            }
        }
        callback(values);
    });
}

std::optional<std::string> Loc::GetMonthKey(int monthIndex) {
    static const std::array<const char*, 12> keys = {"month_january", "month_february", "month_march",
                                                     "month_april",   "month_may",      "month_june",
                                                     "month_july",    "month_august",   "month_september",
                                                     "month_october", "month_november", "month_december"};
    // Must precede the subtraction: 1 reads keys[0] and 12 reads keys[11], while 0 or 13 would
    // index outside the array.
    if (monthIndex < 1 || monthIndex > 12) return std::nullopt;
    return keys[monthIndex - 1];
}

std::optional<std::string> Loc::GetDayShortKey(int dayIndex) {
    static const std::array<const char*, 7> keys = {
        "day_short_monday", "day_short_tuesday",  "day_short_wednesday", "day_short_thursday",
        "day_short_friday", "day_short_saturday", "day_short_sunday"};
    // Same shift as for months: 7 reads keys[6], Sunday.
    if (dayIndex < 1 || dayIndex > 7) return std::nullopt;
    return keys[dayIndex - 1];
}

// The number is checked before the label, so a bad month is logged even for a null label; with a
// good one, the label lookup quietly returns on null.
void Loc::GetMonthAsync(Text* label, int monthIndex, const std::string& tableId) {
    auto key = GetMonthKey(monthIndex);
    if (!key) {
        GameLog::Error(GameLog::LOC(), "No month", monthIndex);
        return;
    }
    GetLocStringAsync(label, *key, tableId);
}

void Loc::GetDayShortAsync(Text* label, int dayIndex, const std::string& tableId) {
    auto key = GetDayShortKey(dayIndex);
    if (!key) {
        GameLog::Error(GameLog::LOC(), "No short day", dayIndex);
        return;
    }
    GetLocStringAsync(label, *key, tableId);
}

} // namespace korvel
