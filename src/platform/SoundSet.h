#pragma once
// The game's sounds, synthesised in code (short tones, chimes, arpeggios), so the
// repository holds no audio files. Played by tag with a volume and a pitch.
//
// Synthesis runs on a worker thread started by the constructor, so making the set costs
// start-up nothing; the first call that needs a clip waits for the worker if it is still
// busy (tens of milliseconds at most), and Ready() tells whether that could happen. A build
// without threads synthesises in that first call instead.

#include "platform/AudioOutput.h"
#include "platform/CurrentInstance.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvel {

class SoundSet {
public:
    // The tags every sound call uses.
    static const std::vector<std::string>& Tags();

    // Starts synthesising every clip; plays through `output` (which may have no device).
    explicit SoundSet(AudioOutput& output);
    ~SoundSet();
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    // The set of the running app (the newest one alive), or null: what the game's sound
    // facade plays through.
    static SoundSet* Current();

    // Plays a clip; an unknown tag is logged once and plays nothing. False when nothing played.
    bool Play(const std::string& tag, float volume = 1, float pitch = 1);
    // Known without waiting: every tag of Tags() is synthesised.
    bool Has(const std::string& tag) const;
    AudioClip Clip(const std::string& tag) const;
    // Every clip is synthesised: no call waits for the worker.
    bool Ready() const { return ready.load(); }

    // Tests: the synthesised clips, with their length in seconds.
    double Seconds(const std::string& tag) const;

private:
    void Synthesise();
    // Blocks until the worker has finished (at once after that).
    const std::map<std::string, AudioClip>& Clips() const;

    AudioOutput& output;
    std::map<std::string, AudioClip> clips; // written by the worker only, read once ready
    std::atomic<bool> ready{false};
    mutable std::thread worker;
    mutable std::once_flag joined;
    std::map<std::string, bool> reportedUnknown;
    CurrentInstance<SoundSet> registration{this};
};

} // namespace korvel
