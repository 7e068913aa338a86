#include "themes/ThemeRecolor.h"

#include "platform/SettingsStore.h"
#include "themes/ThemeController.h"

namespace korvel {

ThemeRecolor::~ThemeRecolor() {
    if (token) ThemeController::onThemeChanged.Unsubscribe(token);
}

void ThemeRecolor::OnAttach() {
    if (attached) return; // one subscription, however often it is called
    attached = true;
    CheckAuthored();
    if (!FollowsChanges()) {
        Apply(themeIndex);
        return;
    }
    SettingsStore* store = SettingsStore::Current();
    themeIndex = store ? store->GetInt(ThemeController::THEME_KEY, 0) : 0;
    Apply(themeIndex);
    token = ThemeController::onThemeChanged.Subscribe([this](int index) {
        themeIndex = index;
        Apply(index);
    });
}

void ThemeRecolor::Apply(int index) {
    if (index < 0) return;
    if (!ThemeController::Instance()) return;
    ApplyTheme(index);
    currentThemeIndex = index;
}

} // namespace korvel
