/*
 * Puts the empty awards page into the given content node, then reports itself prepared.
 */
#include "ui/AwardsSceneHandler.h"

namespace korvel {

void AwardsSceneHandler::Build(Node& content) {
    frame = ScreenLayout::EmptyPage(content, "button_awards", "art/awards.svg", "dc_no_awards_0",
                                    "dc_no_awards_1");
    SetPrepared(true);
}

} // namespace korvel
