#pragma once
// The daily challenges screen ("DailyScene"). Until the calendar is built it is a
// placeholder page: the screen's title, its back button and back key leading home, and an
// empty state saying what the daily challenges are. Laid out by DailySceneLayout.cpp.

#include <functional>

#include "ui/ScreenHandler.h"

namespace korvel {

class BasePopup;
class Button;
class Text;

class DailySceneHandler : public ScreenHandler {
public:
    static constexpr const char* SCENE = "DailyScene";

    Text* titleText = nullptr;
    Button* buttonBack = nullptr;

    // What the screen does with the daily award dialog once a daily win has led here:
    // the calendar's medal flight for a solved day (`completed`), its progress otherwise,
    // for day `dayNumber`. The calendar sets this hook; unset, the screen takes the dialog
    // and closes it at once.
    std::function<void(BasePopup& dialog, bool completed, int dayNumber)> takeAwardDialog;
    void TakeAwardDialog(BasePopup& dialog, bool completed, int dayNumber);

    // Lays the page out into the screen's content node.
    void Build(Node& content);
};

} // namespace korvel
