#pragma once
// The localization tables facility: one string table per locale read from
// <folder>/<locale>.json ({"table": "Korvel", "locale": "de", "strings": {key: text}}),
// the selected locale with a change notification, lookups answered on a later frame,
// fallback to the default locale ("en") for a key the selected table lacks, and "{0}"
// placeholders filled from arguments.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/CurrentInstance.h"
#include "platform/Event.h"
#include "platform/Lifetime.h"

namespace korvel {

class LocalizationTables {
public:
    static constexpr const char* DEFAULT_LOCALE = "en";
    // A string table past this size is refused unread.
    static constexpr size_t MAX_FILE_BYTES = 8 * 1024 * 1024;

    struct Table {
        std::string name;
        std::string locale;
        std::map<std::string, std::string> strings;
    };

    // The facility of the running app (or of a test): the most recently constructed
    // one that still exists.
    static LocalizationTables* Current();

    explicit LocalizationTables(std::string folder);
    ~LocalizationTables();
    LocalizationTables(const LocalizationTables&) = delete;
    LocalizationTables& operator=(const LocalizationTables&) = delete;

    // Reads the tables and selects the start-up locale from the device language
    // ("ja_JP.UTF-8", "de-AT", "zh_TW"…): an exact match, else the same language and
    // script, else the default locale. Unreadable tables are logged and skipped.
    void Initialize(const std::string& deviceLanguage);
    bool IsInitialized() const { return initialized; }
    // Ends when the facility is destroyed (for those holding on to it).
    const Lifetime& GetLifetime() const { return lifetime; }

    std::vector<std::string> AvailableLocales() const;
    bool HasLocale(const std::string& locale) const;
    const std::string& SelectedLocale() const { return selected; }
    // Switches to a locale that has a table (others are refused and logged) and tells
    // every listener; selecting the current locale again notifies nobody.
    bool SelectLocale(const std::string& locale);
    Event<const std::string&> onSelectedLocaleChanged;

    // Immediate lookups. A key missing from the selected table comes from the default
    // locale; missing there too, the answer is MissingText(key) and an error is logged.
    std::string GetString(const std::string& table, const std::string& key,
                          const std::vector<std::string>& args = {}) const;
    std::optional<std::string> Find(const std::string& table, const std::string& key) const;
    // The selected locale's table merged over the default one; none when neither has it.
    std::optional<Table> GetTable(const std::string& table) const;

    static std::string MissingText(const std::string& key) { return key; }
    // "{0} of {1}" with args → each "{n}" replaced; an index without argument stays as written.
    static std::string Format(const std::string& text, const std::vector<std::string>& args);
    // "ja_JP.UTF-8" → "ja-JP", "zh_TW" → "zh-TW", "C" / "POSIX" / "" → "".
    static std::string NormalizeLocale(const std::string& deviceLanguage);
    // The available locale a device language maps to, or "" when none fits.
    static std::string MatchLocale(const std::vector<std::string>& available,
                                   const std::string& deviceLanguage);

    // Answered through the running engine's scheduler on a later frame, once the facility
    // has started, in the locale selected then (at once when no engine runs, as in tools).
    // An owner that is gone by then gets no answer.
    void GetStringAsync(const std::string& table, const std::string& key,
                        std::function<void(const std::string&)> callback, std::vector<std::string> args = {},
                        Owner owner = {});
    void GetTableAsync(const std::string& table, std::function<void(const std::optional<Table>&)> callback,
                       Owner owner = {});

private:
    void Later(std::function<void()> work, Owner owner);

    const Table* TableFor(const std::string& locale, const std::string& table) const;

    std::string folder;
    bool initialized = false;
    std::string selected;
    std::map<std::string, std::vector<Table>> tables; // locale → its tables
    Lifetime lifetime; // answers still on their way are dropped once the facility is gone
    CurrentInstance<LocalizationTables> registration{this};
};

} // namespace korvel
