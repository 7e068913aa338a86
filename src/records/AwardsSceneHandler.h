#pragma once
// The awards screen ("AwardsScene"). Until the cups are built it is a placeholder page: the
// screen's title, its back button and back key leading home, and an empty state showing
// what wins a cup. Laid out by AwardsSceneLayout.cpp.

#include "ui/ScreenHandler.h"

namespace korvel {

class Button;
class Text;

class AwardsSceneHandler : public ScreenHandler {
public:
    static constexpr const char* SCENE = "AwardsScene";

    Text* titleText = nullptr;
    Button* buttonBack = nullptr;

    // Lays the page out into the screen's content node.
    void Build(Node& content);
};

} // namespace korvel
