#include "daily/DailySceneHandler.h"

#include "ui/BasePopup.h"

namespace korvel {

void DailySceneHandler::TakeAwardDialog(BasePopup& dialog, bool completed, int dayNumber) {
    if (takeAwardDialog) {
        takeAwardDialog(dialog, completed, dayNumber);
        return;
    }
    dialog.CloseDialog(true);
}

} // namespace korvel
