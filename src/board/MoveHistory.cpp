/*
 * Keeps taps in a list and the older placeholders as a bare number, with the taps on top.
 */
#include "board/MoveHistory.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvel {

namespace {
constexpr int64_t MAX_COUNT = std::numeric_limits<int>::max();
const MoveEntry PLACEHOLDER{0, {0, 0}, true};
} // namespace

void MoveHistory::PushPlaceholders(int count) {
    if (count <= 0) return;
    // Added in 64 bits, since two int counts can overflow before the cap applies.
    placeholders = static_cast<int>(std::min<int64_t>(MAX_COUNT, int64_t{placeholders} + count));
}

bool MoveHistory::Pop() {
    // Taps go first: with 3 placeholders and 2 taps, the third Pop takes a placeholder.
    if (!entries.empty()) {
        entries.pop_back();
        return true;
    }
    if (placeholders == 0) return false;
    --placeholders;
    return true;
}

const MoveEntry* MoveHistory::Top() const {
    if (!entries.empty()) return &entries.back();
    return placeholders > 0 ? &PLACEHOLDER : nullptr;
}

int MoveHistory::Count() const {
    return static_cast<int>(
        std::min<int64_t>(MAX_COUNT, int64_t{placeholders} + static_cast<int64_t>(entries.size())));
}

} // namespace korvel
