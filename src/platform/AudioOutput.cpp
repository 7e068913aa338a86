/*
 * Plays mono clips through an SDL audio device by mixing the active voices into each buffer SDL
 * asks for. Open starts the audio system and the device, after which SDL calls Callback on its own
 * thread and Callback runs Mix. Play, Stop and the queries run on the caller's side, so the voice
 * list is shared between threads and guarded by the mutex. Close may be followed by another Open.
 */
#include "platform/AudioOutput.h"

#include "platform/LogStream.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace korvel {

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open() {
    if (device) return true;
    // Remembered separately from the device, so a retry after a failed device open does not start
    // the subsystem twice, and Close quits it once.
    if (!audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogStream::Write(LogType::Warning,
                             std::string("Audio: no audio system, sound is off: ") + SDL_GetError());
            return false;
        }
        audioStarted = true;
    }
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the hardware format itself, and Mix can rely on
    // mono floats at SAMPLE_RATE. The device opens paused, hence the unpause below.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        LogStream::Write(LogType::Warning,
                         std::string("Audio: no output device, sound is off: ") + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioOutput::Close() {
    // The device is closed before the mutex is taken: closing waits for a running callback, and
    // that callback needs the mutex in Mix.
    if (device) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted = false;
    }
    std::lock_guard lock(mutex);
    voices.clear();
}

VoiceId AudioOutput::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    // Written as !(pitch > 0) so that NaN is refused as well.
    if (!device || !clip || clip->empty() || volume <= 0 || !(pitch > 0)) return 0;
    std::lock_guard lock(mutex);
    // Voices are kept in start order, so the first is the oldest.
    if (voices.size() >= MAX_VOICES) voices.erase(voices.begin());
    // The voice shares ownership of the clip, so its samples outlive the caller's pointer. Ids are
    // counted up before use, so the first is 1 and 0 stays free for none.
    voices.push_back({clip, 0.0, std::min(volume, 1.0f), std::clamp(pitch, 0.1f, 4.0f), loop, ++lastId});
    return lastId;
}

void AudioOutput::Stop(VoiceId voice) {
    std::lock_guard lock(mutex);
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioOutput::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex);
    return voice != 0 &&
           std::any_of(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioOutput::SetPaused(bool paused) {
    // Voices keep their positions, since Mix is not called while the device is paused.
    if (device) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void AudioOutput::StopAll() {
    std::lock_guard lock(mutex);
    voices.clear();
}

size_t AudioOutput::ActiveVoices() const {
    std::lock_guard lock(mutex);
    return voices.size();
}

void AudioOutput::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex);
    for (auto& voice : voices) {
        const auto& samples = *voice.clip;
        auto size = static_cast<double>(samples.size());
        for (int i = 0; i < frames; ++i) {
            // fmod keeps the fraction across the seam: in a clip of 100 samples, position 100.5
            // becomes 0.5.
            if (voice.loop && voice.position >= size) voice.position = std::fmod(voice.position, size);
            auto index = static_cast<size_t>(voice.position);
            // A loop blends its last sample into its first.
            size_t next = voice.loop ? (index + 1) % samples.size() : index + 1;
            // A one-shot voice ends on its last sample, which has no successor to blend with.
            if (next >= samples.size()) {
                voice.position = size;
                break;
            }
            // Linear interpolation: position 2.5 takes half of sample 2 and half of sample 3. A
            // pitch of 2 then moves on by two samples, doubling the speed.
            float t = static_cast<float>(voice.position - index);
            out[i] += (samples[index] * (1 - t) + samples[next] * t) * voice.volume;
            voice.position += voice.pitch;
        }
    }
    // Matches the end test above: a one-shot clip of 100 samples is finished once its position
    // reaches 99.
    std::erase_if(voices, [](const Voice& v) { return !v.loop && v.position + 1 >= v.clip->size(); });
    for (int i = 0; i < frames; ++i)
        out[i] = std::tanh(out[i]); // soft limit when voices pile up
}

void AudioOutput::Callback(void* self, uint8_t* stream, int length) {
    // SDL gives the length in bytes; with one channel, 4096 bytes are 1024 frames.
    static_cast<AudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                         length / static_cast<int>(sizeof(float)));
}

} // namespace korvel
