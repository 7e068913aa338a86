/*
 * Expresses the safe area as anchor fractions of the screen, so the node follows it without
 * offsets.
 */
#include "platform/SafeAreaFitter.h"

#include "platform/Device.h"
#include "platform/Node.h"

namespace korvel {

void SafeAreaFitter::Fit(const Device& device) {
    if (!enabled) return;
    FitAnchors(GetNode(), device.SafeArea(),
               {static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())});
}

void SafeAreaFitter::FitAnchors(Node& node, Rect safeArea, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;
    // With a screen 2000 high, a Bottom() of 100 and a Top() of 1900 give anchors 0.05 and 0.95.
    node.anchorMin = {safeArea.Left() / screen.x, safeArea.Bottom() / screen.y};
    node.anchorMax = {safeArea.Right() / screen.x, safeArea.Top() / screen.y};
    node.anchoredPosition = {0, 0};
    node.sizeDelta = {0, 0};
}

} // namespace korvel
