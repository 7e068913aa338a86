#pragma once
// The sound switch ("sound" in the settings store, on by default) and every sound effect
// of the app, played by tag from the sound library.

#include <string>

#include "platform/Event.h"
#include "sound/Sounds.h"

namespace korvel {

class AudioOutput;
class SoundSet;

class SoundPlayer {
public:
    static constexpr const char* SOUND_KEY = "sound";

    // Only a stored 1 is on.
    static bool IsOn();
    static void OnSound();
    static void OffSound();

    // Keeps the library (start-up) and retires finished emitters every frame of the
    // running engine.
    static void LoadSounds(Sounds library);
    static Sounds& GetSounds();
    // Start-up in one call: effects go to `output` (silent without a device) from the
    // library of the synthesised `set`. Stop() before the output goes away; it takes the
    // set's library away too.
    static void Start(AudioOutput& output, const SoundSet& set);
    static void Stop();

    static void PlayUIClick();
    static void Play(ClipInfo& clipInfo);
    // A tag without an entry plays nothing.
    static void Play(const std::string& tag);

private:
    static EventToken updateToken;
};

} // namespace korvel
