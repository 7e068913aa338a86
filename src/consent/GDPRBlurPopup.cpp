/*
 * Builds the backdrop as a stretched root with two layers, the blurred still first and the shade
 * over it, and gives both to the popup's fields along with the colours to fade between.
 */
#include "consent/GDPRBlurPopup.h"

#include "platform/BlurredStill.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "themes/ThemeController.h"
#include "ui/PopupSettings.h"

namespace korvel {

BasePopup* GDPRBlurPopup::Build(Node& holder) {
    Node& root = holder.AddChild(TYPE_NAME);
    root.Stretch();
    GDPRBlurPopup& popup = root.Add<GDPRBlurPopup>();
    popup.settings = PopupSettings::Dialog();
    Color shade = Color::Black().WithAlpha(0.6f);
    // Without a theme the shade is black at 0.6 alpha; with one, the theme's colour brings its own
    // alpha.
    if (ThemeController* theme = ThemeController::Instance()) shade = theme->GetBaseColor("shade");
    // Both ends share one colour and differ only in alpha, so the fade changes no hue.
    popup.settings.fadeColorFrom = shade.WithAlpha(0);
    popup.settings.fadeColorTo = shade;

    Node& still = root.AddChild("blurredStill");
    still.Stretch();
    still.Add<Image>().raycastTarget = false;
    still.Add<BlurredStill>();
    popup.staticBluredScreen = still;

    // The shade takes every tap, so nothing under the consent dialog reacts.
    Node& backdrop = root.AddChild("fader");
    backdrop.Stretch();
    backdrop.Add<Image>().color = popup.settings.fadeColorFrom;
    backdrop.Add<Button>();
    popup.fader = backdrop;
    return &popup;
}

} // namespace korvel
