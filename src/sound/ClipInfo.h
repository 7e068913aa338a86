#pragma once
// One entry of the sound library: a tag, one clip or alternatives played in turn, and how
// loud and how high it plays.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvel {

// A clip of mono float samples at the audio output's rate, with the name it is known by.
struct SoundClip {
    std::string name;
    std::shared_ptr<const std::vector<float>> samples;
    explicit operator bool() const { return samples != nullptr; }
};

struct ClipInfo {
    std::string clipTag;
    SoundClip clip;
    std::vector<SoundClip> clips;
    float volume = 1;
    float pitch = 1;
    std::pair<float, float> randomPitch{0, 0};
    bool loop = false;
    std::string comment;
    int nextIndex = 0;
    SoundClip lastClip;

    // The single clip when set; else the next alternative in turn; none without either.
    SoundClip GetClip();
    float GetVolume() const { return volume; }
    // `pitch`, or a uniform draw from randomPitch when that is not (0, 0).
    float GetPitch() const;
    // Starts the alternation again.
    void Reset();
};

} // namespace korvel
