#include "core/TimeUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace korvel {

std::string TimeUtils::TimeFormatter(double seconds, bool forceLong) {
    // A negative or broken time (a hand-edited save) reads as zero rather than as garbage.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    int64_t millis = std::llround(seconds * 1000.0);
    int64_t whole = millis / 1000;
    int hours = int((whole / 3600) % 24);
    int minutes = int((whole / 60) % 60);
    int secs = int(whole % 60);
    char text[32];
    if (hours != 0 || forceLong)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    return text;
}

} // namespace korvel
