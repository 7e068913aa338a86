#pragma once
// The statistics screen ("StatsScene"). Until its pages of records are built it is a
// placeholder page: the screen's title, its back button and back key leading home, and an
// empty state for a player who has played nothing yet. Laid out by StatsSceneLayout.cpp.

#include "ui/ScreenHandler.h"

namespace korvel {

class Button;
class Text;

class StatsSceneHandler : public ScreenHandler {
public:
    static constexpr const char* SCENE = "StatsScene";

    Text* titleText = nullptr;
    Button* buttonBack = nullptr;

    // Lays the page out into the screen's content node.
    void Build(Node& content);
};

} // namespace korvel
