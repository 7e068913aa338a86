#pragma once
// The game's sounds, synthesised in code (short tones, chimes, arpeggios), so the
// repository holds no audio files. Played by tag with a volume and a pitch.
//
// Synthesis runs on a worker thread started by the constructor, so making the set costs
// start-up nothing; the first call that needs a clip waits for the worker if it is still
// busy (tens of milliseconds at most), and Ready() tells whether that could happen. Without
// threads the clips are made one a frame as start-up asks Ready().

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

    // Starts synthesising every clip on a worker (where the build has threads and onWorker
    // is left on); plays through `output` (which may have no device).
    explicit SoundSet(AudioOutput& output, bool onWorker = true);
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
    // Every clip is synthesised: no call waits for the worker. Without a worker each ask
    // synthesises the next clip (a few milliseconds), so asking once a frame spreads them.
    bool Ready() const;

    // Tests: the synthesised clips, with their length in seconds.
    double Seconds(const std::string& tag) const;

private:
    // Synthesises the next clip of the list; false when every one is made.
    bool MakeNext() const;
    // Blocks until the worker has finished (at once after that); without a worker, makes
    // the clips still to make.
    const std::map<std::string, AudioClip>& Clips() const;

    AudioOutput& output;
    // Written by the worker only (or, without one, by the frame), read once ready.
    mutable std::map<std::string, AudioClip> clips;
    mutable size_t made = 0;
    mutable std::atomic<bool> ready{false};
    mutable std::thread worker;
    mutable std::once_flag joined;
    std::map<std::string, bool> reportedUnknown;
    CurrentInstance<SoundSet> registration{this};
};

} // namespace korvel
