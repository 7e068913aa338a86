#pragma once
// Where one-shot sounds go: the audio output of the engine, or a recorder in tests.

#include "services/ClipInfo.h"

namespace korvel {

class IAudioSink {
public:
    virtual ~IAudioSink() = default;
    // Starts the clip; false when nothing was started (no device, say).
    virtual bool Play(const SoundClip& clip, float volume, float pitch, float spatialBlend) = 0;
    // Samples per second of the clips this sink plays.
    virtual int SampleRate() const = 0;
};

} // namespace korvel
