#pragma once
// The notifications switch ("notifications" in the settings store, on by default). The
// flag is only kept: nothing in the game schedules notifications.

namespace korvel {

class NotificationsController {
public:
    static constexpr const char* NOTIFICATIONS_KEY = "notifications";

    // Made on first use.
    static NotificationsController& Instance();

    bool IsOn() const;
    void OnNotifications();
    void OffNotifications();
    // Start-up hook for local test notifications; the desktop has none to set up.
    void InitTestNotifications() {}
};

} // namespace korvel
