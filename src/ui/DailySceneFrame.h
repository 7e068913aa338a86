#pragma once
// The daily challenges screen's handler: the frame with its title and, until the
// calendar is built, what the daily challenges are.

#include <functional>

#include "ui/ScreenHandler.h"
#include "ui/ScreenLayout.h"

namespace korvel {

class BasePopup;

class DailySceneFrame : public ScreenHandler {
public:
    static constexpr const char* SCENE = "DailyScene";

    ScreenFrame frame;

    // What the screen does with the daily award dialog once a daily win has led here:
    // the calendar's medal flight for a solved day (`completed`), its progress otherwise,
    // for day `dayNumber`. The calendar sets this hook; unset, the screen takes the dialog
    // and closes it at once.
    std::function<void(BasePopup& dialog, bool completed, int dayNumber)> takeAwardDialog;
    void TakeAwardDialog(BasePopup& dialog, bool completed, int dayNumber);

    // Builds the page into the screen's content node.
    void Build(Node& content);
};

} // namespace korvel
