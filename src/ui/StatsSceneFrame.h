#pragma once
// The statistics screen's handler: the frame with its title and the state of a player
// who has played nothing yet.

#include "ui/ScreenHandler.h"
#include "ui/ScreenLayout.h"

namespace korvel {

class StatsSceneFrame : public ScreenHandler {
public:
    static constexpr const char* SCENE = "StatsScene";

    ScreenFrame frame;

    // Builds the page into the screen's content node.
    void Build(Node& content);
};

} // namespace korvel
