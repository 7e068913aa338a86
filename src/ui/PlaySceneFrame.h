#pragma once
// The play screen's frame around the board (the board and the game flow are added by the
// game's own handler beside it). Its back button and the back key lead home; it stays
// registered.

#include "ui/ScreenHandler.h"
#include "ui/ScreenLayout.h"

namespace korvel {

class PlaySceneFrame : public ScreenHandler {
public:
    static constexpr const char* SCENE = "PlayScene";

    ScreenFrame frame;

    // Builds the page into the screen's content node.
    void Build(Node& content);

    void OnEscape(bool& removeLast) override;
};

} // namespace korvel
