/*
 * Keeps one on/off flag in the current settings store, which is looked up on each call, so a store
 * installed or replaced later is picked up.
 */
#include "services/NotificationsController.h"

#include "platform/SettingsStore.h"
#include "log/GameLog.h"

namespace korvel {

NotificationsController& NotificationsController::Instance() {
    static NotificationsController instance;
    return instance;
}

bool NotificationsController::IsOn() const {
    SettingsStore* store = SettingsStore::Current();
    // A missing store or key reads as on; a stored value other than 1 reads as off.
    return (store ? store->GetInt(NOTIFICATIONS_KEY, 1) : 1) == 1;
}

namespace {
void Store(int value) {
    SettingsStore* store = SettingsStore::Current();
    if (!store) {
        GameLog::Error(GameLog::DATA(), "No settings store; notifications switch not kept");
        return;
    }
    store->SetInt(NotificationsController::NOTIFICATIONS_KEY, value);
    store->Save();
}
} // namespace

void NotificationsController::OnNotifications() {
    Store(1);
}
void NotificationsController::OffNotifications() {
    Store(0);
}

} // namespace korvel
