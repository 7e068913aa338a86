#pragma once
// How a play time reads on screen: "mm:ss", or "h:mm:ss" once there are hours (or when the
// caller wants the long form). Whole days are not shown.

#include <string>

namespace korvel {

class TimeUtils {
public:
    // Seconds are rounded to the millisecond first, so 59.9996 reads as 01:00.
    static std::string TimeFormatter(double seconds, bool forceLong = false);
};

} // namespace korvel
