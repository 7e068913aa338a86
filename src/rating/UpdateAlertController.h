#pragma once
// The update alert: when the remote configuration publishes a build number newer than the
// app's, the update dialog is shown once for that number (the settings store remembers the
// last one announced, as decimal text), and its update button opens the store page.

#include <cstdint>
#include <optional>
#include <string>

namespace korvel {

class UpdateAlertController {
public:
    static constexpr const char* SETTING = "alert.update.app";

    // Compares `currentAppVersion` with "latest_app_version"; shows the dialog when that is
    // newer and not yet announced. A failure is logged and shows nothing.
    void CheckForUpdate(const std::string& storeUrl, int currentAppVersion);
    // Opens the update dialog, its update button bound to the store page.
    void ShowAlertPopup();

    // The rule: the text to store and announce, or none. `latest` 0 or less means none is
    // published; `announced` is what the settings store holds.
    static std::optional<std::string> VersionToAnnounce(int64_t latest, int64_t current,
                                                        const std::string& announced);

    std::string storeUrl;
};

} // namespace korvel
