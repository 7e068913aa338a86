#pragma once
// The settings dialog: the sound, notifications, screen auto-lock and reduced motion switches, each kept
// by its own service, the text size (each tap on its row takes the next size, round), and the links
// out (about; the tutorial where the app offers one). While it is up the page behind zooms in slightly.

#include <functional>
#include <string>

#include "platform/Node.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class IAboutDialog;
class Text;
class ToggleSimpleTransition;

// Where the links lead: the about and account dialog, and what the tutorial row opens.
struct SettingsLinks {
    IAboutDialog* about = nullptr;
    std::function<void()> openTutorial;
};

class SettingsPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "SettingsPopup";
    // How far the page behind zooms while the dialog is up.
    static constexpr float PAGE_ZOOM = 1.025f;

    SettingsPopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Text* soundEffectText = nullptr;
    Text* notificationsText = nullptr;
    Text* screenTimeoutText = nullptr;
    Text* reducedMotionText = nullptr;
    Text* relaxedPlayText = nullptr;
    Text* textSizeText = nullptr;
    Text* textSizeValueText = nullptr; // the size in use, "115%"
    Text* tutorialText = nullptr; // null when the dialog has no tutorial row
    Text* aboutText = nullptr;    // null when the dialog has no about row
    Button* buttonClose = nullptr;
    Button* buttonAbout = nullptr;
    Button* buttonTutorial = nullptr;
    Button* buttonTextSize = nullptr;
    ToggleSimpleTransition* soundToggle = nullptr;
    ToggleSimpleTransition* screenTimeoutToggle = nullptr;
    ToggleSimpleTransition* notifToggle = nullptr;
    ToggleSimpleTransition* reducedMotionToggle = nullptr;
    // Hides the play screen's timer.
    ToggleSimpleTransition* relaxedPlayToggle = nullptr;

    // The template: builds the dialog under `holder`. A link without a target (an about
    // dialog that is not available, no tutorial) is left out of the dialog.
    static BasePopup* Build(Node& holder, SettingsLinks links);

private:
    // Binds the buttons and switches and gives the switches their services' states.
    void Bind();
    // A switch's look is painted from the theme: a theme change repaints it in place.
    void RepaintSwitches();
    void OnClickClose();
    void OnClickAbout();
    void OnClickTutorial();
    void OnClickTextSize();
    void ShowTextSize();

    SettingsLinks links;
};

} // namespace korvel
