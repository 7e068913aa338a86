#pragma once
// The frame every dialog of the app is built in: a full-screen backdrop (a dim shade, and
// the blurred still under it when the app captures one), a centred card of radius 48 with
// the content group inside, the dialog component on the root. The builder binds the
// dialog's optional parts and authors its settings; the backdrop's tap cancels.

#include <string>

#include "platform/Geometry.h"
#include "platform/Node.h"
#include "ui/BasePopup.h"

namespace korvel {

struct PopupFrame {
    Node* root = nullptr;
    Node* panel = nullptr;   // the card (moves and scales)
    Node* content = nullptr; // the content group, spanning the card inside its padding
};

// Builds the frame for `popup` (already attached to a root made here under `holder`).
template <class T> T& MakePopupRoot(Node& holder, PopupFrame& frame) {
    Node& root = holder.AddChild(T::TYPE_NAME);
    root.Stretch();
    frame.root = &root;
    return root.Add<T>();
}

// The backdrop, the card of `panelSize` and the content group; `tapBackdropCancels`
// binds the backdrop's tap to OnClickFader.
void BuildPopupFrame(BasePopup& popup, PopupFrame& frame, Vec2 panelSize, bool tapBackdropCancels = true);

} // namespace korvel
