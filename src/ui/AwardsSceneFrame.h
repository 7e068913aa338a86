#pragma once
// The awards screen's handler: the frame with its title and, while no cup is won,
// what wins one.

#include "ui/ScreenHandler.h"
#include "ui/ScreenLayout.h"

namespace korvel {

class AwardsSceneFrame : public ScreenHandler {
public:
    static constexpr const char* SCENE = "AwardsScene";

    ScreenFrame frame;

    // Builds the page into the screen's content node.
    void Build(Node& content);
};

} // namespace korvel
