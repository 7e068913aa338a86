#include "sound/AudioOutputSink.h"

#include "platform/SoundSet.h"
#include "sound/Sounds.h"

namespace korvel {

Sounds AudioOutputSink::LibraryOf(const SoundSet& set) {
    struct Authored {
        const char* tag;
        float volume;
        std::pair<float, float> randomPitch;
        const char* comment;
    };
    // Taps are frequent and quiet; a tile slide varies its pitch a little so a run of
    // moves does not sound mechanical.
    static const Authored authored[] = {
        {"clickUI", 0.6f, {0, 0}, "every button and switch"},
        {"select", 0.7f, {0.94f, 1.06f}, "a tile moves"},
        {"level_complete", 0.9f, {0, 0}, "the board is solved"},
        {"win", 1.0f, {0, 0}, "result dialogs"},
        {"get_medal", 1.0f, {0, 0}, "a daily medal"},
        {"trophy", 1.0f, {0, 0}, "a month's cup"},
        {"calendar_anim", 0.8f, {0, 0}, "the calendar moves"},
    };
    Sounds library;
    for (const auto& a : authored) {
        if (!set.Has(a.tag)) continue;
        ClipInfo info;
        info.clipTag = a.tag;
        info.clip = {a.tag, set.Clip(a.tag)};
        info.volume = a.volume;
        info.randomPitch = a.randomPitch;
        info.comment = a.comment;
        library.audioClips.push_back(std::move(info));
    }
    return library;
}

} // namespace korvel
