/*
 * Keeps one settings record, created on the first Current() call, and picks the number tile's face
 * from it.
 */
#include "board/GameValues.h"

namespace korvel {

GameValues& GameValues::Current() {
    static GameValues values;
    return values;
}

const std::string& GameValues::GetNumberBG() const {
    // Checked for being set first, since calling an empty std::function throws.
    bool remoteSimple = numberTileVariant && numberTileVariant() == 1;
    return useSimpleTile || remoteSimple ? tileSimple : tileCircle;
}

} // namespace korvel
