/*
 * Picks the clip and pitch for each playing of a library entry, remembering its place among the
 * alternatives.
 */
#include "sound/ClipInfo.h"

#include <random>

namespace korvel {

SoundClip ClipInfo::GetClip() {
    if (clip) {
        lastClip = clip;
    } else if (clips.empty()) {
        lastClip = {};
    } else {
        int count = int(clips.size());
        // Wraps any index into range, negative ones too: with 3 clips, -1 gives (-1 + 3) % 3 = 2.
        int index = ((nextIndex % count) + count) % count;
        lastClip = clips[index];
        nextIndex = (index + 1) % count;
    }
    return lastClip;
}

float ClipInfo::GetPitch() const {
    auto [low, high] = randomPitch;
    if (low * low + high * high < 1e-10f) return pitch;
    static std::mt19937 random{std::random_device{}()};
    if (high < low) std::swap(low, high);
    return std::uniform_real_distribution<float>(low, high)(random);
}

void ClipInfo::Reset() {
    nextIndex = 0;
    lastClip = {};
}

} // namespace korvel
