#pragma once
// Sounds into the engine's audio output (silent when there is no device).

#include "platform/AudioOutput.h"
#include "sound/IAudioSink.h"

namespace korvel {

class SoundSet;
class Sounds;

class AudioOutputSink : public IAudioSink {
public:
    explicit AudioOutputSink(AudioOutput& output) : output(output) {}
    // The output is mono: a 3D sound plays like a 2D one at the listener.
    VoiceId Play(const SoundClip& clip, float volume, float pitch, float, bool loop) override {
        return clip.samples ? output.Play(clip.samples, volume, pitch, loop) : 0;
    }
    void Stop(VoiceId voice) override { output.Stop(voice); }
    bool IsPlaying(VoiceId voice) const override { return output.IsPlaying(voice); }
    int SampleRate() const override { return AudioOutput::SAMPLE_RATE; }

    // The library of the synthesised sound set: one entry per tag, with its authored
    // volume and pitch.
    static Sounds LibraryOf(const SoundSet& set);

private:
    AudioOutput& output;
};

} // namespace korvel
