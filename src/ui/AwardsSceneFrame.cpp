/*
 * Fills the awards screen with an empty page, then marks the handler as prepared.
 */
#include "ui/AwardsSceneFrame.h"

namespace korvel {

void AwardsSceneFrame::Build(Node& content) {
    frame = ScreenLayout::EmptyPage(content, "button_awards", "art/awards.svg", "dc_no_awards_0",
                                    "dc_no_awards_1");
    SetPrepared(true);
}

} // namespace korvel
