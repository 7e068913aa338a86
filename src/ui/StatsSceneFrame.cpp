/*
 * Fills the screen with the shared empty page and reports it prepared in the same call.
 */
#include "ui/StatsSceneFrame.h"

namespace korvel {

void StatsSceneFrame::Build(Node& content) {
    frame = ScreenLayout::EmptyPage(content, "button_statistics", "art/statistics.svg", "label_no_games_yet",
                                    "label_no_games_yet_descr");
    SetPrepared(true);
}

} // namespace korvel
