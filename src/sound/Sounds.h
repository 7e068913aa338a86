#pragma once
// The sound library: its entries and the map from tag to entry built at start-up.

#include <map>
#include <string>
#include <vector>

#include "sound/ClipInfo.h"

namespace korvel {

class Sounds {
public:
    std::vector<ClipInfo> audioClips;

    // Rebuilds the map (when there are entries) and restarts every entry's alternation.
    // A repeated tag is logged; the first entry keeps it.
    void Initialize();
    ClipInfo* GetInfoByTag(const std::string& tag);
    SoundClip GetClipByTag(const std::string& tag);
    void ResetValues();

private:
    std::map<std::string, size_t> clipDict; // tag → index into audioClips
};

} // namespace korvel
