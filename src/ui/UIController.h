#pragma once
// The two input gates: the screens (and the navigation bar over them) alone, and the whole
// interface, dialogs included. Screens stop taking taps while the navigator switches them;
// other parts switch the whole interface off during animations that must not be broken
// into. Also works out how the canvas should fit the screen and hands that to the root.

#include <functional>
#include <vector>

#include "platform/Node.h"
#include "ui/SceneInstance.h"

namespace korvel {

class Group;

class UIController : public SceneInstance<UIController> {
public:
    static constexpr const char* TYPE_NAME = "UIController";
    static constexpr float TABLET_ASPECT = 0.6f;
    static constexpr float MATCH_TABLET = 1.0f;
    static constexpr float MATCH_PHONE = 0.5625f;

    // The canvas scaler's width/height match for a screen: height-led on a phone, width-
    // led when the screen is at least 0.6 times as wide as high (tablet-like).
    static float ScreenMatch(float width, float height);

    // `screenLayers` get the screens' gate, `commonLayers` (every layer of the interface)
    // the whole interface's. `applyMatch` receives the screen fit (the root's canvas
    // scaler); `screenSize` is the screen in pixels.
    UIController(std::vector<Node*> screenLayers, std::vector<Node*> commonLayers,
                 std::function<void(float match)> applyMatch, Vec2 screenSize);
    ~UIController();

    static bool IsBlocksRaycasts();
    static void OnRaycasts();
    static void OffRaycasts();
    static void OnSceneBlocksRaycasts();
    static void OffSceneBlocksRaycasts();

private:
    static void SetGates(std::vector<NodeRef>& layers, bool on);
    std::vector<NodeRef> sceneGroup;
    std::vector<NodeRef> commonGroup;
    bool commonOn = true;
    float match = MATCH_PHONE;
    uint64_t changeToken = 0;
    CurrentInstance<UIController> registration{this};
};

} // namespace korvel
