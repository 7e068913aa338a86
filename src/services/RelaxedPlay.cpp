/*
 * Reads and writes a switch in the current settings store and tells listeners about it; without a
 * store it reads as off.
 */
#include "services/RelaxedPlay.h"

#include "log/GameLog.h"
#include "platform/SettingsStore.h"

namespace korvel {

Event<bool> RelaxedPlay::onChanged;

bool RelaxedPlay::IsOn() {
    SettingsStore* store = SettingsStore::Current();
    return store && store->GetInt(KEY, 0) == 1;
}

void RelaxedPlay::SetOn(bool on) {
    if (SettingsStore* store = SettingsStore::Current()) {
        store->SetInt(KEY, on ? 1 : 0);
        store->Save();
    } else {
        GameLog::Error(GameLog::DATA(), "No settings store; relaxed play switch not kept");
    }
    // Raised after the store is updated, and also when the value did not change.
    onChanged.Raise(on);
}

} // namespace korvel
