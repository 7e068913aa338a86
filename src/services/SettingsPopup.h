#pragma once
// The settings dialog: the sound, notifications and screen auto-lock switches, each kept
// by its own service, and the links out (about; the tutorial where the app offers one).
// While it is up the page behind zooms in slightly.

#include <functional>
#include <string>

#include "platform/Node.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Text;
class ToggleSimpleTransition;

class SettingsPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "SettingsPopup";
    static constexpr const char* TEMPLATE_PATH = "popups/SettingsPopup";
    // How far the page behind zooms while the dialog is up.
    static constexpr float PAGE_ZOOM = 1.025f;

    // Where the about button leads (the about and account dialog) and what the tutorial
    // row opens. A link without a target is left out of the dialog built after.
    static std::function<void()> openAbout;
    static std::function<void()> openTutorial;

    SettingsPopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Text* soundEffectText = nullptr;
    Text* notificationsText = nullptr;
    Text* screenTimeoutText = nullptr;
    Text* tutorialText = nullptr; // null when the dialog has no tutorial row
    Text* aboutText = nullptr;    // null when the dialog has no about row
    Button* buttonClose = nullptr;
    Button* buttonAbout = nullptr;
    Button* buttonTutorial = nullptr;
    ToggleSimpleTransition* soundToggle = nullptr;
    ToggleSimpleTransition* screenTimeoutToggle = nullptr;
    ToggleSimpleTransition* notifToggle = nullptr;

    // The template: builds the dialog under `holder`.
    static BasePopup* Build(Node& holder);
    static void RegisterTemplate();

private:
    // Binds the buttons and switches and gives the switches their services' states.
    void Bind();
    // A switch's look is painted from the theme: a theme change repaints it in place.
    void RepaintSwitches();
    void OnClickClose();
    void OnClickAbout();
    void OnClickTutorial();
};

} // namespace korvel
