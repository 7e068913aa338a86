// Fuzzes the string tables: the bytes are one locale's table file, read beside a sound default
// table, then looked up, merged and formatted. The bytes also go through the placeholder
// filling and the device-language matching. Any crash, sanitizer report or escaping exception
// is a finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/LocalizationTables.h"
#include "platform/LogStream.h"

using namespace korvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const std::string folder = [] {
        LogStream::SetConsoleEcho(false);
        auto path = std::filesystem::temp_directory_path() / ("korvel-loc-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        FileSystem::WriteText((path / "en.json").string(),
                              R"({"table": "Korvel", "locale": "en", "strings": {"a": "A {0}", "b": "B"}})");
        return path.string();
    }();
    std::string input(reinterpret_cast<const char*>(bytes), size);
    if (!FileSystem::WriteText(FileSystem::Join(folder, "de.json"), input)) std::abort();

    LocalizationTables tables(folder);
    tables.Initialize("de_DE.UTF-8");
    for (const auto& locale : tables.AvailableLocales()) {
        (void)tables.SelectLocale(locale);
        (void)tables.GetString("Korvel", "a", {"x"});
        (void)tables.GetString("Korvel", "b");
        (void)tables.Find("Korvel", input);
        if (auto table = tables.GetTable("Korvel"))
            for (const auto& [key, text] : table->strings)
                (void)LocalizationTables::Format(text, {"1", "2"});
    }
    (void)LocalizationTables::Format(input, {"one", "two", "three"});
    (void)LocalizationTables::MatchLocale(tables.AvailableLocales(), input);
    return 0;
}
