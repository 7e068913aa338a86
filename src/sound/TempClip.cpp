/*
 * Judges when a played sound is over and destroys its emitter, whose destructor silences a loop
 * that still sounds.
 */
#include "sound/TempClip.h"

#include <algorithm>

#include "sound/AudioHelper.h"

namespace korvel {

int TempClip::index = 0;
std::vector<std::unique_ptr<TempClip>> TempClip::tempClips;

TempClip::~TempClip() {
    // Only the current sink is known to be alive.
    if (loop && voice != 0 && sink && sink == AudioHelper::Sink()) sink->Stop(voice);
}

bool TempClip::IsPlaying(double now) const {
    if (loop && voice != 0 && sink && sink == AudioHelper::Sink()) return sink->IsPlaying(voice);
    // The end is exclusive: with startTime 10 and length 2 it plays at 11.9 and is over at 12.
    return now < startTime + length;
}

void TempClip::UpdateAll(double now) {
    std::erase_if(tempClips, [now](const std::unique_ptr<TempClip>& c) { return !c->IsPlaying(now); });
}

void TempClip::StopAll() {
    tempClips.clear();
}

} // namespace korvel
