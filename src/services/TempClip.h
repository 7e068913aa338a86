#pragma once
// A one-shot sound emitter, made per play and destroyed once its sound has played out.
// The live ones are kept in `tempClips`; the engine's frame update retires finished ones.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "services/ClipInfo.h"

namespace korvel {

class TempClip {
public:
    // Running counter used in the emitters' names.
    static int index;
    static std::vector<std::unique_ptr<TempClip>> tempClips;

    std::string name;
    ClipInfo clipInfo;
    SoundClip clip;
    std::array<float, 3> position{0, 0, 0};
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // 0 for 2D sound, 1 for 3D sound with linear roll-off.
    float spatialBlend = 0;

    double startTime = 0;
    double length = 0; // seconds at the chosen pitch

    bool IsPlaying(double now) const { return loop || now < startTime + length; }

    // Destroys every emitter whose sound is over; a looping one stays until StopAll.
    static void UpdateAll(double now);
    static void StopAll();
};

} // namespace korvel
