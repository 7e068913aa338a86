#pragma once
// Sets the desktop's locale variables for one test and restores them afterwards, so the
// device reports the locale a test names as the system's own.

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace korvel {

class LocaleEnvironment {
public:
    // lang: the value of LANG ("zh_TW.UTF-8"); the variables that would override it are cleared.
    explicit LocaleEnvironment(const std::string& lang) {
        for (const char* name : NAMES)
            if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        for (const char* name : NAMES)
            ::unsetenv(name);
        ::setenv("LANG", lang.c_str(), 1);
    }
    ~LocaleEnvironment() {
        for (const char* name : NAMES)
            ::unsetenv(name);
        for (const auto& [name, value] : saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved;
};

} // namespace korvel
