#include "board/MoveHistory.h"

namespace korvel {

void MoveHistory::PushPlaceholders(int count) {
    for (int i = 0; i < count; ++i)
        entries.push_back({0, {0, 0}, true});
}

bool MoveHistory::Pop() {
    if (entries.empty()) return false;
    entries.pop_back();
    return true;
}

} // namespace korvel
