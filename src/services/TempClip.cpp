/*
 * Ends sound emitters by erasing them from the shared list, whose unique_ptr entries own and so
 * destroy them.
 */
#include "services/TempClip.h"

#include <algorithm>

namespace korvel {

int TempClip::index = 0;
std::vector<std::unique_ptr<TempClip>> TempClip::tempClips;

void TempClip::UpdateAll(double now) {
    std::erase_if(tempClips, [now](const std::unique_ptr<TempClip>& c) { return !c->IsPlaying(now); });
}

void TempClip::StopAll() {
    tempClips.clear();
}

} // namespace korvel
