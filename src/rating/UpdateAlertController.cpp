/*
 * Compares the published build number with the app's and opens the update alert unless that number
 * was the last one announced. CheckForUpdate keeps the store page, asks VersionToAnnounce, saves
 * the number and only then opens the dialog, which reads the kept page.
 */
#include "rating/UpdateAlertController.h"

#include <exception>

#include "log/GameLog.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "rating/UpdateAlertPopup.h"
#include "telemetry/RemoteConfig.h"
#include "telemetry/RemoteConfigKeys.h"
#include "ui/Popup.h"

namespace korvel {

std::optional<std::string> UpdateAlertController::VersionToAnnounce(int64_t latest, int64_t current,
                                                                    const std::string& announced) {
    // With the app at 120, a latest of 0 or 120 gives none and 121 gives "121", until "121" is the
    // stored text; 122 is then announced in its turn.
    if (latest <= 0 || latest <= current) return std::nullopt;
    std::string text = std::to_string(latest);
    if (announced == text) return std::nullopt;
    return text;
}

void UpdateAlertController::CheckForUpdate(const std::string& url, int currentAppVersion) {
    try {
        storeUrl = url;
        const int64_t latest = RemoteConfig::GetLong(RemoteConfigKeys::LATEST_APP_VERSION, currentAppVersion);
        GameLog::Print(GameLog::LOADING(), "UpdateStatus", "Current:", currentAppVersion, "Latest:", latest);
        // The rule's own first test, made early so that an up-to-date app is logged as such and
        // needs no settings store.
        if (latest <= 0 || latest <= currentAppVersion) {
            GameLog::Print(GameLog::LOADING(), "UpdateStatus", "No app updated needed");
            return;
        }
        // Without a store the number could not be remembered, and the alert would return at each
        // check.
        SettingsStore* settings = SettingsStore::Current();
        if (!settings) {
            GameLog::Error(GameLog::LOADING(), "UpdateStatus", "no settings store: the alert is not shown");
            return;
        }
        std::optional<std::string> announce =
            VersionToAnnounce(latest, currentAppVersion, settings->GetString(SETTING));
        if (!announce) return;
        // Remembered on disk before it shows: a kill under the dialog does not bring it back.
        settings->SetString(SETTING, *announce);
        settings->Save();
        ShowAlertPopup();
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::LOADING(), "UpdateStatus", "check failed:", e.what());
    }
}

void UpdateAlertController::ShowAlertPopup() {
    // The page is copied into the callbacks, so the button does not depend on this controller
    // still existing.
    Popup::OpenByType<UpdateAlertPopup>([url = storeUrl](UpdateAlertPopup& popup) {
        popup.Init([url] {
            if (url.empty()) return;
            if (Engine* engine = Engine::Current()) engine->GetDevice().OpenUrl(url);
        });
    });
}

} // namespace korvel
