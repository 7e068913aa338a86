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
    s.useScale = true;
    s.scaleOpenEase = Ease::OutBack;
    s.scaleOpenStart = {0.9f, 0.9f};
    s.scaleCloseTarget = {0.95f, 0.95f};
    s.blurBackground = true;
    return s;
}

} // namespace korvel
