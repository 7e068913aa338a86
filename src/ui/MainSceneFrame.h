#pragma once
// The home screen's frame: the title and the way into a game. The back key stays with
// it and asks the leave dialog, once one is given.

#include <functional>

#include "ui/ScreenHandler.h"
#include "ui/ScreenLayout.h"

namespace korvel {

class MainSceneFrame : public ScreenHandler {
public:
    static constexpr const char* SCENE = "MainScene";

    ScreenFrame frame;

    // Builds the page into the screen's content node.
    void Build(Node& content);

    // Opens the leave dialog (set by the dialog's owner); the back key on home calls it.
    std::function<void()> openLeaveDialog;
    void OnEscape(bool& removeLast) override;
};

} // namespace korvel
