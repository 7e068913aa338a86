#pragma once
// The play screen's handler: the frame around the board (the board itself comes with
// the game flow). Its back button and the back key lead home; it stays registered.

#include "ui/ScreenHandler.h"
#include "ui/ScreenLayout.h"

namespace korvel {

class PlaySceneHandler : public ScreenHandler {
public:
    static constexpr const char* SCENE = "PlayScene";

    ScreenFrame frame;

    // Builds the page into the screen's content node.
    void Build(Node& content);

    void OnEscape(bool& removeLast) override;
};

} // namespace korvel
