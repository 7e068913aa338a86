#pragma once
// The look every result dialog shares: the full-screen backdrop the circle reveals, the faint turning rays
// lit only inside that circle, and the confetti thrown up when the result plays in. Every colour comes from
// the theme and follows its changes.

#include <string>

#include "platform/Geometry.h"

namespace korvel {

class BaseWinPopup;
class Node;
class ParticleEmitter;
class RaysPicture;
class Text;

namespace WinPopupLook {

// The current theme's colour, or `fallback` while there is no theme.
Color Themed(const std::string& group, const std::string& key, Color fallback);

// The backdrop with its reveal circle as child `siblingIndex` of `root`; binds the
// dialog's backgroundGroup and backgroundEffect.
Node& BuildBackdrop(BaseWinPopup& popup, Node& root, int siblingIndex);

// Rays on `node` (centred on it, hidden until the dialog is set up), lit only inside the
// circle of `popup`'s backdrop.
RaysPicture& BuildRays(Node& node, BaseWinPopup& popup);

// The win title every result dialog opens with: a big title across `header` (full width
// within the page margins) `top` down from its top, the dialog's `highlight` behind it, and the rays turning
// about a point `raysCentre` down the header's middle. Both are named as the dialogs' tests know them
// ("titleText", "rays").
struct WinTitle {
    Node& rays;
    Text& title;
};
inline constexpr float WIN_TITLE_SIZE = 96, WIN_TITLE_HEIGHT = 120;
WinTitle BuildWinTitle(BaseWinPopup& popup, Node& header, float top, float raysSize, float raysCentre);

// A confetti emitter on `node` (its rect is where the pieces start).
ParticleEmitter& BuildConfetti(Node& node);

// One frame of the rays: they grow with the revealing circle and turn by `speed` degrees
// per second of real time.
void TurnRays(const BaseWinPopup& popup, RaysPicture& rays, float speed);

} // namespace WinPopupLook
} // namespace korvel
