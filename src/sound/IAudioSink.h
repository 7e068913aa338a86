#pragma once
// Where the emitters' sounds go: the audio output of the engine, or a recorder in tests.

#include "platform/AudioOutput.h"
#include "sound/ClipInfo.h"

namespace korvel {

class IAudioSink {
public:
    // A sink that goes away stops being AudioHelper's sink, so no emitter reaches it after.
    virtual ~IAudioSink();
    // Starts the clip, over and over when looping; 0 when nothing was started (no device, say).
    virtual VoiceId Play(const SoundClip& clip, float volume, float pitch, float spatialBlend, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // The voice still sounds (a looping one until stopped or pushed out by newer sounds).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Samples per second of the clips this sink plays.
    virtual int SampleRate() const = 0;
};

} // namespace korvel
