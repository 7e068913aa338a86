#pragma once
// The game's sounds, synthesised in code at start-up (short tones, chimes, arpeggios), so
// the repository holds no audio files. Played by tag with a volume and a pitch.

#include "platform/AudioOutput.h"
#include "platform/CurrentInstance.h"

#include <map>
#include <string>
#include <vector>

namespace korvel {

class SoundSet {
public:
    // The tags every sound call uses.
    static const std::vector<std::string>& Tags();

    // Synthesises every clip; plays through `output` (which may have no device).
    explicit SoundSet(AudioOutput& output);
    ~SoundSet();
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    // The set of the running app (the newest one alive), or null: what the game's sound
    // facade plays through.
    static SoundSet* Current();

    // Plays a clip; an unknown tag is logged once and plays nothing. False when nothing played.
    bool Play(const std::string& tag, float volume = 1, float pitch = 1);
    bool Has(const std::string& tag) const { return clips.count(tag) != 0; }
    AudioClip Clip(const std::string& tag) const;

    // Tests: the synthesised clips, with their length in seconds.
    double Seconds(const std::string& tag) const;

private:
    AudioOutput& output;
    std::map<std::string, AudioClip> clips;
    std::map<std::string, bool> reportedUnknown;
    CurrentInstance<SoundSet> registration{this};
};

} // namespace korvel
