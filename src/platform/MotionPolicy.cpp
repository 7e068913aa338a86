/*
 * Keeps the reduced-motion switch in the current settings store and works out tween speeds from a
 * flag the caller passes in.
 */
#include "platform/MotionPolicy.h"

#include "platform/LogStream.h"
#include "platform/SettingsStore.h"

namespace korvel::MotionPolicy {

bool Reduced() {
    SettingsStore* store = SettingsStore::Current();
    return store && store->GetInt(SETTING_KEY, 0) == 1;
}

void SetReduced(bool on) {
    SettingsStore* store = SettingsStore::Current();
    if (!store) {
        LogStream::Write(LogType::Error, "No settings store: reduced motion not kept");
        return;
    }
    store->SetInt(SETTING_KEY, on ? 1 : 0);
    store->Save();
}

double SpeedFor(double seconds, Motion motion, bool reduced) {
    if (!reduced || motion == Motion::TileSlide || seconds <= REDUCED_LIMIT) return 1;
    // A 0.6 second decoration gets 0.6 / 0.15 = 4, and so ends after 0.15 seconds.
    return seconds / REDUCED_LIMIT;
}

} // namespace korvel::MotionPolicy
