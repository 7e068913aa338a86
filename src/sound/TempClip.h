#pragma once
// A sound emitter, made per play and destroyed once its sound has played out; a looping
// one lives while its voice sounds, until StopAll. The live ones are kept in `tempClips`;
// the engine's frame update retires finished ones.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sound/ClipInfo.h"
#include "sound/IAudioSink.h"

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
    // The sink's voice; 0 when the sink started nothing.
    IAudioSink* sink = nullptr;
    VoiceId voice = 0;

    TempClip() = default;
    TempClip(const TempClip&) = delete;
    TempClip& operator=(const TempClip&) = delete;
    // Silences a voice that is still sounding (a loop) in the sink it was started in.
    ~TempClip();

    // A looping emitter plays while its voice sounds; any other (a loop the sink could not
    // start included) for the length of one pass of its clip.
    bool IsPlaying(double now) const;

    // Destroys every emitter whose sound is over.
    static void UpdateAll(double now);
    static void StopAll();
};

} // namespace korvel
