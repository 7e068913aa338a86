#pragma once
// Records what would have been played; a voice sounds until it is stopped or dropped.

#include <set>
#include <string>
#include <vector>

#include "sound/ClipInfo.h"
#include "sound/IAudioSink.h"

namespace korvel {

class FakeAudioSink : public IAudioSink {
public:
    struct Played {
        std::string clip;
        float volume, pitch, spatialBlend;
        bool loop;
    };
    VoiceId Play(const SoundClip& clip, float volume, float pitch, float spatialBlend, bool loop) override {
        played.push_back({clip.name, volume, pitch, spatialBlend, loop});
        return played.size();
    }
    void Stop(VoiceId voice) override { stopped.insert(voice); }
    bool IsPlaying(VoiceId voice) const override { return voice != 0 && !stopped.count(voice); }
    int SampleRate() const override { return 1000; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& p : played)
            names.push_back(p.clip);
        return names;
    }
    std::vector<Played> played;
    // Voices stopped by the emitters, or dropped as a full mixer would.
    std::set<VoiceId> stopped;
};

// A clip of `samples` silent samples (at the fake's 1000 per second).
inline SoundClip MakeClip(const std::string& name, size_t samples = 500) {
    return {name, std::make_shared<const std::vector<float>>(samples, 0.0f)};
}

// The UI click ("clickUI", one short clip) as the one entry of a sound library.
inline ClipInfo ClickEntry() {
    ClipInfo click;
    click.clipTag = "clickUI";
    click.clip = MakeClip("tick", 100);
    return click;
}

} // namespace korvel
