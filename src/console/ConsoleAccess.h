#pragma once
// Who may open the developer console: the access code is a setting of the device (the
// settings store's "developer.console_code", a string of 4 to 12 digits), never part of the
// app. Without it, or with one that is not such a string (logged), there is no console. The
// hidden way in is a streak of quick taps on a dialog's title, then the code on a digit pad.

#include <cstddef>
#include <optional>
#include <string>

namespace korvel {

class SettingsStore;

class ConsoleAccess {
public:
    static constexpr const char* CODE_SETTING = "developer.console_code";
    static constexpr size_t MIN_DIGITS = 4;
    static constexpr size_t MAX_DIGITS = 12;
    // Wrong codes in a row before the pad closes.
    static constexpr int MAX_ATTEMPTS = 3;

    // The configured code; none when the setting is absent or malformed (that is logged).
    static std::optional<std::string> ConfiguredCode(const SettingsStore* settings);
    static bool WellFormed(const std::string& code);
    // Whether `entered` is the code; takes as long whatever the first wrong digit.
    static bool Matches(const std::string& entered, const std::string& code);
};

// The hidden gesture: `TAPS` taps, each within `TAP_GAP` seconds of the one before.
class TapStreak {
public:
    static constexpr int TAPS = 7;
    static constexpr double TAP_GAP = 0.8;

    // Counts a tap at `now` (seconds); true when it completes a streak, which starts over.
    bool Tap(double now);
    int Count() const { return count; }

private:
    int count = 0;
    double last = 0;
};

} // namespace korvel
