#include "core/SafeInt.h"

#include <functional>
#include <limits>
#include <random>

namespace korvel {

namespace {
int32_t NewMask() {
    // One generator per thread, seeded from the device: a generator made afresh per value and
    // seeded by the clock would hand out the same mask to values assigned in the same tick.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int64_t> dist(std::numeric_limits<int32_t>::min(),
                                                int64_t(std::numeric_limits<int32_t>::max()) - 1);
    return static_cast<int32_t>(dist(generator));
}
} // namespace

SafeInt::SafeInt(int32_t v) : offset(NewMask()), value(v ^ offset) {}

size_t SafeInt::GetHashCode() const {
    return std::hash<int32_t>{}(getSafe());
}

} // namespace korvel
