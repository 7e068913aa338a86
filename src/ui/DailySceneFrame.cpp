/*
 * Shows the daily screen's introductory page and passes the award dialog on to a hook, if one is
 * set.
 */
#include "ui/DailySceneFrame.h"

#include "ui/BasePopup.h"

namespace korvel {

void DailySceneFrame::Build(Node& content) {
    frame = ScreenLayout::EmptyPage(content, "title_daily_challenge_1", "art/daily.svg",
                                    "tutorial_daily_title", "tutorial_daily_desc_0");
    SetPrepared(true);
}

void DailySceneFrame::TakeAwardDialog(BasePopup& dialog, bool completed, int dayNumber) {
    if (takeAwardDialog) {
        takeAwardDialog(dialog, completed, dayNumber);
        return;
    }
    // An immediate close finishes within this call, so the caller should not use the dialog
    // afterwards.
    dialog.CloseDialog(true);
}

} // namespace korvel
