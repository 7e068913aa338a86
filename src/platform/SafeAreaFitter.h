#pragma once
// Keeps a node inside the device's safe area: its anchors become the safe area's corners
// divided by the screen's pixel size, with no offsets, so its children lay out clear of
// notches and system bars. The node should be a full-canvas child (a screen, a dialog).

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace korvel {

class Device;
class Node;

class SafeAreaFitter final : public Component {
public:
    // Fits the node now (a dialog when it starts, the app's layers when the screen changes).
    void Fit(const Device& device);
    static void FitAnchors(Node& node, Rect safeArea, Vec2 screen);
};

} // namespace korvel
