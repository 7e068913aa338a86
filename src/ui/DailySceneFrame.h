#pragma once
// The daily challenges screen's handler: the frame with its title and, until the
// calendar is built, what the daily challenges are.

#include "ui/ScreenHandler.h"
#include "ui/ScreenLayout.h"

namespace korvel {

class DailySceneFrame : public ScreenHandler {
public:
    static constexpr const char* SCENE = "DailyScene";

    ScreenFrame frame;

    // Builds the page into the screen's content node.
    void Build(Node& content);
};

} // namespace korvel
