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
    return s;
}

} // namespace korvel
