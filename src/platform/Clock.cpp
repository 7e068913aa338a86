#include "platform/Clock.h"

#include <cmath>
#include <mutex>
#include <optional>

namespace korvel {

namespace {
std::mutex clockMutex;
std::optional<DateTime> base;
double elapsed = 0;
} // namespace

DateTime Clock::Now() {
    std::lock_guard lock(clockMutex);
    if (!base) return DateTime::SystemNow();
    // A hair of slack: sixty frames of 1/60 s add up to a whole second, not 0.9999….
    return base->AddSeconds(static_cast<int64_t>(std::floor(elapsed + 1e-6)));
}

void Clock::Set(const DateTime& now) {
    std::lock_guard lock(clockMutex);
    base = now;
    elapsed = 0;
}

void Clock::Reset() {
    std::lock_guard lock(clockMutex);
    base.reset();
    elapsed = 0;
}

bool Clock::IsSet() {
    std::lock_guard lock(clockMutex);
    return base.has_value();
}

void Clock::Advance(double seconds) {
    std::lock_guard lock(clockMutex);
    if (base && seconds > 0) elapsed += seconds;
}

} // namespace korvel
