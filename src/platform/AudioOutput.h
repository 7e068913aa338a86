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

    // Starts a voice; volume 0..1, pitch > 0 (1 = as recorded). The oldest voice gives way
    // when all are busy. Returns false when nothing was started.
    bool Play(const AudioClip& clip, float volume, float pitch);
    void StopAll();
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
    };
    static void Callback(void* self, uint8_t* stream, int length);
    uint32_t device = 0;
    bool audioStarted = false;
    mutable std::mutex mutex;
    std::vector<Voice> voices;
};

} // namespace korvel
