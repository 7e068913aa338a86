#include "ui/PopupSettings.h"

#include "ui/UiStyle.h"

namespace korvel {

PopupSettings PopupSettings::Dialog() {
    PopupSettings s;
    s.useFade = true;
    s.faderOpenDuration = s.popupOpenDuration = s.scaleOpenDuration = s.moveOpenDuration =
        UiStyle::DIALOG_OPEN;
    s.faderCloseDuration = s.popupCloseDuration = s.scaleCloseDuratrion = s.moveCloseDuratrion =
        UiStyle::DIALOG_CLOSE;
    // The card rises into place rather than growing: a moved card keeps its drawn shapes,
    // a scaled one would be drawn anew every frame.
    s.useScale = false;
    s.blurBackground = true;
    // The still's read-back, its blur and its pixels, and the content's pictures, each in a
    // frame of its own instead of all in the first that shows the dialog.
    s.openLead = 3.0f / 60;
    return s;
}

} // namespace korvel
