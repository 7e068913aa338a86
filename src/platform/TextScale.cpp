/*
 * Reads and keeps the text size through the current settings store, looked up anew on each call,
 * so no copy of the size is held here. Reads replace a value outside CHOICES by NORMAL; writes
 * refuse one, and announce a new size only after storing and saving it.
 */
#include "platform/TextScale.h"

#include <algorithm>
#include <string>

#include "platform/LogStream.h"
#include "platform/SettingsStore.h"

namespace korvel::TextScale {

bool IsChoice(int percent) {
    return std::find(CHOICES.begin(), CHOICES.end(), percent) != CHOICES.end();
}

int Percent() {
    const SettingsStore* store = SettingsStore::Current();
    if (!store) return NORMAL;
    int percent = store->GetInt(SETTING_KEY, NORMAL);
    if (IsChoice(percent)) return percent;
    // Read for every label of every frame: a bad value is told once, not every frame.
    static int reported = NORMAL;
    // Only the last bad value is remembered: 90, then 120, then 90 again logs three times.
    if (percent != reported) {
        reported = percent;
        LogStream::Write(LogType::Error, "Text size " + std::to_string(percent) +
                                             " % in the settings is not offered; drawing text at 100 %");
    }
    return NORMAL;
}

float Factor() {
    return static_cast<float>(Percent()) / 100.0f;
}

bool SetPercent(int percent) {
    if (!IsChoice(percent)) {
        LogStream::Write(LogType::Error,
                         "Text size " + std::to_string(percent) + " % is not offered; not kept");
        return false;
    }
    SettingsStore* store = SettingsStore::Current();
    if (!store) {
        LogStream::Write(LogType::Error, "No settings store: text size not kept");
        return false;
    }
    store->SetInt(SETTING_KEY, percent);
    store->Save();
    // Raised even when the size is the one already kept.
    OnChanged().Raise(percent);
    return true;
}

Event<int>& OnChanged() {
    static Event<int> changed;
    return changed;
}

} // namespace korvel::TextScale
