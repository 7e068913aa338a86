#pragma once
// Counters that only grow stop at the largest 32-bit value: wrapping would turn a long
// record into a negative one and take a solved day's medal away.

#include <cstdint>
#include <limits>

namespace korvel {

inline int32_t SaturatingAdd(int32_t value, int32_t amount) {
    int64_t sum = int64_t(value) + int64_t(amount);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace korvel
