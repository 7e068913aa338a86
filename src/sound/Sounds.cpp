/*
 * Finds library entries by tag through a map of indexes into `audioClips`, which Initialize must
 * build before lookups succeed.
 */
#include "sound/Sounds.h"

#include "log/GameLog.h"

namespace korvel {

void Sounds::Initialize() {
    if (audioClips.empty()) return;
    clipDict.clear();
    for (size_t i = 0; i < audioClips.size(); ++i) {
        audioClips[i].Reset();
        if (!clipDict.emplace(audioClips[i].clipTag, i).second)
            GameLog::Error(GameLog::SERVICES(),
                           "Sound tag used twice, second entry ignored:", audioClips[i].clipTag);
    }
}

ClipInfo* Sounds::GetInfoByTag(const std::string& tag) {
    auto it = clipDict.find(tag);
    // The bounds check covers a map older than the entries: Initialize leaves the map as it was
    // when the list is empty.
    return it == clipDict.end() || it->second >= audioClips.size() ? nullptr : &audioClips[it->second];
}

SoundClip Sounds::GetClipByTag(const std::string& tag) {
    ClipInfo* info = GetInfoByTag(tag);
    return info ? info->GetClip() : SoundClip{};
}

void Sounds::ResetValues() {
    for (auto& info : audioClips)
        info.Reset();
}

} // namespace korvel
