/*
 * Turns one stored setting into the device's sleep behaviour. The public setters go through two
 * helpers, one for the device and one for the store, and each logs an error and returns when its
 * service is absent. The pause handler re-reads the store on resume, so the stored value is what
 * decides after a pause.
 */
#include "services/ScreenTimeoutController.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "log/GameLog.h"

namespace korvel {

EventToken ScreenTimeoutController::pauseToken = 0;

namespace {

void AllowSleep(bool allowed) {
    Engine* engine = Engine::Current();
    if (!engine) {
        GameLog::Error(GameLog::SERVICES(), "No engine; screen sleep unchanged");
        return;
    }
    engine->GetDevice().SetScreenSleep(allowed);
}

void Store(int value) {
    SettingsStore* store = SettingsStore::Current();
    if (!store) {
        GameLog::Error(GameLog::DATA(), "No settings store; auto-lock switch not kept");
        return;
    }
    store->SetInt(ScreenTimeoutController::SCREEN_TIMEOUT_KEY, value);
    store->Save();
}

} // namespace

bool ScreenTimeoutController::IsOn() {
    SettingsStore* store = SettingsStore::Current();
    return (store ? store->GetInt(SCREEN_TIMEOUT_KEY, 0) : 0) == 1;
}

void ScreenTimeoutController::CheckAndSetScreenTimeout() {
    if (IsOn())
        SetSystemSetting();
    else
        SetNeverSleep();
}

void ScreenTimeoutController::SetSystemSetting() {
    AllowSleep(true);
}
void ScreenTimeoutController::SetNeverSleep() {
    AllowSleep(false);
}

// The device changes first, so the switch takes effect for this session even if there is no store
// to keep it.
void ScreenTimeoutController::OnScreenTimeout() {
    SetSystemSetting();
    Store(1);
}

void ScreenTimeoutController::OffScreenTimeout() {
    SetNeverSleep();
    Store(0);
}

void ScreenTimeoutController::StartWatching() {
    CheckAndSetScreenTimeout();
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Dropping the earlier subscription first keeps a repeated StartWatching on the same engine
    // from stacking handlers.
    engine->onApplicationPause.Unsubscribe(pauseToken);
    pauseToken = engine->onApplicationPause.Subscribe([](bool paused) {
        // Pausing allows sleep without writing the setting, so the player's choice is intact for
        // the resume branch.
        if (paused)
            SetSystemSetting();
        else
            CheckAndSetScreenTimeout();
    });
}

void ScreenTimeoutController::StopWatching() {
    if (Engine* engine = Engine::Current()) engine->onApplicationPause.Unsubscribe(pauseToken);
    pauseToken = 0;
}

} // namespace korvel
