#pragma once
// Plays sound library entries as one-shot emitters through the audio sink.

#include <array>
#include <functional>

#include "sound/IAudioSink.h"
#include "sound/TempClip.h"

namespace korvel {

class AudioHelper {
public:
    // The sink sounds go to (none: emitters are still made, nothing is heard).
    static void SetSink(IAudioSink* sink);
    static IAudioSink* Sink();
    // The clock emitters age by: the engine's unscaled time unless a clock is set, so a
    // paused game does not keep them.
    static void SetClock(std::function<double()> now);
    static double Now();

    // 2D at the origin with the entry's volume and pitch.
    static TempClip* Play(ClipInfo& clipInfo);
    // Nothing (null) when the pitch is 0, the volume is 0 or less, or the entry has no clip.
    static TempClip* PlayClipAtPoint(ClipInfo& clipInfo, std::array<float, 3> position, float volume,
                                     float pitch, bool is3d);
};

} // namespace korvel
