/*
 * Drives the recolouring components: attaching paints once and, for those that follow changes,
 * subscribes; each later change goes through Apply to the derived class's ApplyTheme.
 */
#include "themes/ThemeRecolor.h"

#include "platform/Image.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "themes/ThemeController.h"

namespace korvel {

bool PaintDrawnTarget(const ThemeTarget& target, const Color& color) {
    // A gone target gives null here; both casts then fail and the result is false.
    Component* c = target.Get();
    if (auto* image = dynamic_cast<Image*>(c))
        image->color = color;
    else if (auto* text = dynamic_cast<Text*>(c))
        text->color = color;
    else
        return false;
    return true;
}

void PaintThemeTarget(const ThemeTarget& target, const Color& color) {
    if (PaintDrawnTarget(target, color)) return;
    if (auto* other = dynamic_cast<IThemeColorTarget*>(target.Get())) other->SetThemeColor(color);
}

ThemeRecolor::~ThemeRecolor() {
    // The handler captures this, so it must be removed before the object goes. A zero token means
    // it never subscribed.
    if (token) ThemeController::onThemeChanged.Unsubscribe(token);
}

void ThemeRecolor::OnAttach() {
    if (attached) return; // one subscription, however often it is called
    attached = true;
    CheckAuthored();
    if (!FollowsChanges()) {
        // Uses the index set by the owner and leaves the token at 0.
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
    // Set only after painting, so it names the last index really applied, while themeIndex may
    // already hold a newer one.
    currentThemeIndex = index;
}

} // namespace korvel
