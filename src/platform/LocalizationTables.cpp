/*
 * Loads the JSON string tables of a folder into a map keyed by locale and answers lookups from it.
 * Initialize fills the map, then picks the start locale by matching the device language against
 * the loaded ones. From then on the selected locale steers the lookups, which try it first and the
 * default locale second. The asynchronous forms run the same lookups through Later, which holds
 * them back until Initialize is done when an engine runs.
 */
#include "platform/LocalizationTables.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/LogStream.h"
#include "platform/Scheduler.h"

#include <vector>

namespace korvel {

namespace {

void LogError(const std::string& text) {
    LogStream::Write(LogType::Error, "[LOC] " + text);
}

// Works byte by byte; the cast keeps bytes above 127 from reaching tolower as negative values,
// which is undefined behaviour.
std::string Lower(std::string s) {
    for (auto& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives at least one part, even for an empty code, so callers may read parts[0] without a check.
std::vector<std::string> Split(const std::string& code) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : code) {
        if (c == '-') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Chinese regions that write the traditional script.
bool IsTraditionalRegion(const std::string& region) {
    std::string r = Lower(region);
    return r == "tw" || r == "hk" || r == "mo";
}

// "zh-TW" → "zh-Hant", "zh-CN" / "zh" → "zh-Hans"; other codes are returned unchanged.
std::string WithChineseScript(const std::string& code) {
    auto parts = Split(code);
    if (Lower(parts[0]) != "zh") return code;
    // A written script wins over the region: "zh-Hant-CN" gives zh-Hant although "zh-CN" gives
    // zh-Hans.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (Lower(parts[i]) == "hant") return "zh-Hant";
        if (Lower(parts[i]) == "hans") return "zh-Hans";
    }
    return parts.size() > 1 && IsTraditionalRegion(parts[1]) ? "zh-Hant" : "zh-Hans";
}

} // namespace

LocalizationTables* LocalizationTables::Current() {
    return CurrentInstance<LocalizationTables>::Get();
}

LocalizationTables::LocalizationTables(std::string folder) : folder(std::move(folder)) {}

LocalizationTables::~LocalizationTables() = default;

void LocalizationTables::Initialize(const std::string& deviceLanguage) {
    tables.clear();
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // A failure while listing ends the loop instead of throwing; it is logged below, and the files
    // found before it still load.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (error) LogError("Localization folder not readable: " + folder + " (" + error.message() + ")");
    // Directory order is unspecified. Sorting fixes the order of the tables within a locale, and
    // TableFor takes the first of a given name, so the earlier path wins over a duplicate.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // Caught per file, so bad JSON, a missing "strings" or a name of the wrong type costs only
        // that file.
        try {
            auto text = FileSystem::ReadText(path.string(), MAX_FILE_BYTES);
            if (!text) {
                LogError("Localization file not readable: " + path.string());
                continue;
            }
            auto document = nlohmann::json::parse(*text);
            Table table;
            table.name = document.value("table", std::string());
            // Without a "locale" entry the file name decides: de.json becomes "de".
            table.locale = document.value("locale", path.stem().string());
            const auto& strings = document.at("strings");
            if (!strings.is_object()) {
                LogError("Table without a \"strings\" object skipped: " + path.string());
                continue;
            }
            for (const auto& [key, value] : strings.items()) {
                if (value.is_string())
                    table.strings[key] = value.get<std::string>();
                else
                    LogError("Entry is not text: " + path.string() + " " + key);
            }
            if (table.name.empty() || table.locale.empty()) {
                LogError("Table without name or locale skipped: " + path.string());
                continue;
            }
            tables[table.locale].push_back(std::move(table));
        } catch (const std::exception& e) {
            LogError("Localization table not readable: " + path.string() + " (" + e.what() + ")");
        }
    }
    std::string start = MatchLocale(AvailableLocales(), deviceLanguage);
    if (start.empty()) start = DEFAULT_LOCALE;
    // Emptied so that SelectLocale cannot take its early return for an unchanged locale when
    // Initialize runs again. `initialized` is set before the selection, so listeners told of it
    // already find the facility started.
    selected.clear();
    initialized = true;
    if (!SelectLocale(start)) selected = start; // no tables at all: lookups answer MissingText
}

// Comes out sorted, as the map's keys are. MatchLocale takes the first fit, so this order picks
// "pt-BR" over "pt-PT" for a device set to "pt".
std::vector<std::string> LocalizationTables::AvailableLocales() const {
    std::vector<std::string> out;
    for (const auto& [locale, list] : tables)
        out.push_back(locale);
    return out;
}

bool LocalizationTables::HasLocale(const std::string& locale) const {
    return tables.count(locale) > 0;
}

bool LocalizationTables::SelectLocale(const std::string& locale) {
    if (!HasLocale(locale)) {
        LogError("No table for locale " + locale);
        return false;
    }
    if (locale == selected) return true;
    // Stored before the event is raised, so a listener that looks up text from its handler gets
    // the new locale.
    selected = locale;
    onSelectedLocaleChanged.Raise(selected);
    return true;
}

// The pointer leads into `tables` and holds until Initialize clears them.
const LocalizationTables::Table* LocalizationTables::TableFor(const std::string& locale,
                                                              const std::string& table) const {
    auto it = tables.find(locale);
    if (it == tables.end()) return nullptr;
    for (const auto& t : it->second)
        if (t.name == table) return &t;
    return nullptr;
}

std::optional<std::string> LocalizationTables::Find(const std::string& table, const std::string& key) const {
    // A selected locale that lacks the whole table falls through to the default just like one that
    // lacks the key.
    for (const std::string& locale : {selected, std::string(DEFAULT_LOCALE)}) {
        if (const Table* t = TableFor(locale, table)) {
            auto it = t->strings.find(key);
            if (it != t->strings.end()) return it->second;
        }
    }
    return std::nullopt;
}

std::string LocalizationTables::GetString(const std::string& table, const std::string& key,
                                          const std::vector<std::string>& args) const {
    auto text = Find(table, key);
    if (!text) {
        LogError("No entry \"" + key + "\" in table " + table + " for " + selected);
        return MissingText(key);
    }
    return Format(*text, args);
}

std::optional<LocalizationTables::Table> LocalizationTables::GetTable(const std::string& table) const {
    const Table* fallback = TableFor(DEFAULT_LOCALE, table);
    const Table* own = TableFor(selected, table);
    if (!fallback && !own) return std::nullopt;
    Table merged;
    merged.name = table;
    merged.locale = selected;
    // The default's strings go in first so the selected locale's overwrite them; keys only the
    // default has remain.
    if (fallback) merged.strings = fallback->strings;
    if (own)
        for (const auto& [key, text] : own->strings)
            merged.strings[key] = text;
    return merged;
}

void LocalizationTables::Later(std::function<void()> work, Owner owner) {
    // Answers wait for the facility's start-up, and never come in the frame they were asked in.
    if (Engine* engine = Engine::Current()) {
        // The lifetime is tested before `initialized`, which would otherwise be read through a
        // dead pointer. An expired one also ends the wait, and the work then does nothing, as it
        // tests the lifetime itself.
        engine->GetScheduler().WaitUntil(
            [this, alive = lifetime.Weak()] { return alive.expired() || initialized; }, std::move(work),
            std::move(owner));
        return;
    }
    // Without an engine nothing waits: the work runs inside the call, even before Initialize.
    if (!owner.Expired()) work();
}

void LocalizationTables::GetStringAsync(const std::string& table, const std::string& key,
                                        std::function<void(const std::string&)> callback,
                                        std::vector<std::string> args, Owner owner) {
    // The text is looked up when the answer is delivered, so a locale chosen in between
    // (start-up may still be choosing) is the one the player sees.
    Later(
        [this, alive = lifetime.Weak(), table, key, args = std::move(args), callback = std::move(callback)] {
            if (alive.expired() || !callback) return;
            callback(GetString(table, key, args));
        },
        std::move(owner));
}

void LocalizationTables::GetTableAsync(const std::string& table,
                                       std::function<void(const std::optional<Table>&)> callback,
                                       Owner owner) {
    Later(
        [this, alive = lifetime.Weak(), table, callback = std::move(callback)] {
            if (alive.expired() || !callback) return;
            callback(GetTable(table));
        },
        std::move(owner));
}

std::string LocalizationTables::Format(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    // With args "3" and "10", "{0} of {1}" becomes "3 of 10". Inserted text is not scanned again,
    // so an argument containing "{1}" stays as it is.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string index = text.substr(i + 1, close - i - 1);
                // At most three digits keeps stoul from overflowing, and the check on `close`
                // above rules out an empty index, which would make it throw.
                bool digits =
                    index.size() <= 3 &&
                    std::all_of(index.begin(), index.end(), [](unsigned char c) { return std::isdigit(c); });
                if (digits && std::stoul(index) < args.size()) {
                    out += args[std::stoul(index)];
                    i = close;
                    continue;
                }
            }
        }
        // Only one character is copied when a brace opens no placeholder, and the scan goes on
        // right after it: "{{0}" with "x" gives "{x".
        out += text[i];
    }
    return out;
}

std::string LocalizationTables::NormalizeLocale(const std::string& deviceLanguage) {
    // "sr_RS@latin" is cut to "sr_RS" here; without a dot or @ the whole string stays, as substr
    // accepts npos.
    std::string code = deviceLanguage.substr(0, deviceLanguage.find_first_of(".@"));
    std::replace(code.begin(), code.end(), '_', '-');
    if (code == "C" || code == "POSIX") return "";
    return code;
}

std::string LocalizationTables::MatchLocale(const std::vector<std::string>& available,
                                            const std::string& deviceLanguage) {
    std::string wanted = NormalizeLocale(deviceLanguage);
    if (wanted.empty()) return "";
    auto find = [&](auto&& fits) -> std::string {
        for (const auto& locale : available)
            if (fits(locale)) return locale;
        return "";
    };
    // Exact identifier, ignoring case.
    std::string hit = find([&](const std::string& l) { return Lower(l) == Lower(wanted); });
    if (!hit.empty()) return hit;
    // Chinese goes by script: a Taiwanese device must not get simplified characters.
    std::string language = Lower(Split(wanted)[0]);
    // Returns even when nothing fits: "zh-TW" with only "zh-Hans" available gives "", and
    // Initialize then starts in the default locale.
    if (language == "zh") {
        std::string script = WithChineseScript(wanted);
        return find([&](const std::string& l) {
            return WithChineseScript(l) == script && Lower(Split(l)[0]) == "zh";
        });
    }
    // Same language: "de-AT" → "de", "pt-PT" → "pt-BR", "ja" → "ja-JP".
    return find([&](const std::string& l) { return Lower(Split(l)[0]) == language; });
}

} // namespace korvel
