/*
 * Decides when the hidden tap gesture is complete, whether the device has a usable access code and
 * whether a typed one equals it. TapStreak keeps state between taps, while ConsoleAccess is made
 * of static functions. A code has to pass WellFormed before ConfiguredCode hands it out.
 */
#include "console/ConsoleAccess.h"

#include <algorithm>

#include "log/GameLog.h"
#include "platform/SettingsStore.h"

namespace korvel {

std::optional<std::string> ConsoleAccess::ConfiguredCode(const SettingsStore* settings) {
    if (!settings || !settings->HasKey(CODE_SETTING)) return std::nullopt;
    // A number would lose its leading zeros: only a string is taken.
    const std::string code = settings->GetString(CODE_SETTING, "\x01");
    // The fallback is one character and no digit, so a setting read as the fallback fails here
    // too.
    if (!WellFormed(code)) {
        GameLog::Error(GameLog::UI(), "Console", "the setting", CODE_SETTING,
                       "is not a string of 4 to 12 digits: the console stays off");
        return std::nullopt;
    }
    return code;
}

bool ConsoleAccess::WellFormed(const std::string& code) {
    return code.size() >= MIN_DIGITS && code.size() <= MAX_DIGITS &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ConsoleAccess::Matches(const std::string& entered, const std::string& code) {
    if (entered.size() != code.size() || code.empty()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < code.size(); ++i)
        difference |= static_cast<unsigned char>(entered[i] ^ code[i]);
    return difference == 0;
}

bool TapStreak::Tap(double now) {
    // Seven taps half a second apart give true on the seventh; after a pause of more than 0.8 s
    // the next tap is number 1 again.
    count = (count > 0 && now - last <= TAP_GAP) ? count + 1 : 1;
    last = now;
    if (count < TAPS) return false;
    count = 0;
    return true;
}

} // namespace korvel
