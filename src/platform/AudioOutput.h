#pragma once
// The audio device and a small mixer: mono float clips played as voices with a volume and
// a pitch (playback speed). Without a device (none present, or the audio system refuses)
// it stays silent and every call is harmless.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace korvel {

using AudioClip = std::shared_ptr<const std::vector<float>>;
// One started voice; 0 is none.
using VoiceId = uint64_t;

class AudioOutput {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr size_t MAX_VOICES = 16;

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default output device; false (logged once) when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return device != 0; }

    // Starts a voice; volume 0..1, pitch > 0 (1 = as recorded). A looping voice starts over
    // at its end until it is stopped. The oldest voice gives way when all are busy. Returns
    // the voice, or 0 when nothing was started.
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop = false);
    void Stop(VoiceId voice);
    void StopAll();
    // Still sounding: started, not stopped, not played out and not given way.
    bool IsPlaying(VoiceId voice) const;
    // The app going to the background and back: the device stops asking for samples.
    void SetPaused(bool paused);
    size_t ActiveVoices() const;

    // Mixes `frames` mono samples into `out` and advances the voices (the device callback;
    // public so the mixer can be checked without a device).
    void Mix(float* out, int frames);

private:
    struct Voice {
        AudioClip clip;
        double position = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        VoiceId id = 0;
    };
    static void Callback(void* self, uint8_t* stream, int length);
    uint32_t device = 0;
    bool audioStarted = false;
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    VoiceId lastId = 0;
};

} // namespace korvel
