#pragma once
// How a dialog animates: its backdrop colour, the content fade, the fly-in from an anchor
// and the panel scale. A new record holds the defaults below; Dialog() is the record the
// app's own dialogs are authored with (the motion of the visual language).

#include "platform/Ease.h"
#include "platform/Geometry.h"

namespace korvel {

struct PopupSettings {
    float faderCloseWait = 0;
    bool useFade = false;
    Ease faderOpenEase = Ease::OutCubic;
    Ease faderCloseEase = Ease::InCubic;
    float faderOpenAlpha = 0;  // not read
    float faderCloseAlpha = 0; // not read
    float faderOpenDuration = 0.5f;
    float faderCloseDuration = 0.4f;
    Color fadeColorFrom = Color::Black();
    Color fadeColorTo = Color::Black();

    bool usePopupFade = true;
    bool usePopupFadeOut = true;
    Ease popupOpenEase = Ease::OutCubic;
    Ease popupCloseEase = Ease::InCubic;
    float popupOpenAlpha = 0;
    float popupCloseAlpha = 0;
    float popupOpenDuration = 0.5f;
    float popupCloseDuration = 0.4f;

    Ease moveOpenEase = Ease::OutCubic;
    Ease moveCloseEase = Ease::InCubic;
    float moveOpenDuration = 0.5f;
    float moveCloseDuratrion = 0.4f;

    bool useScale = false;
    Ease scaleOpenEase = Ease::OutCubic;
    Ease scaleCloseEase = Ease::InCubic;
    float scaleOpenDuration = 0.5f;
    float scaleCloseDuratrion = 0.4f;
    Vec2 scaleOpenStart{0, 0};
    Vec2 scaleCloseTarget{0, 0};

    // Shows a blurred still of the screen behind the dialog.
    bool blurBackground = false;

    // Seconds the opening shows nothing of the dialog (the card hidden, the backdrop and the
    // content not fading yet) while the still behind it is taken and its pictures are made,
    // a share of each frame, so the first frame that shows the dialog only copies them.
    float openLead = 0;

    // Backdrop fade, content fade and a short rise of the card, 0.3 s in and 0.25 s out,
    // after a lead of three frames (at 60 a second).
    static PopupSettings Dialog();
};

} // namespace korvel
