/*
 * Maps a game type to its two spellings, with unknown numbers sharing the Classic branch. The
 * capitalised names serve as storage keys, so changing one would orphan games kept under it.
 */
#include "board/GameType.h"

namespace korvel {

std::string GameTypeName(GameType type) {
    switch (type) {
    case GameType::Snake:
        return "Snake";
    case GameType::Spiral:
        return "Spiral";
    case GameType::Classic:
    default:
        return "Classic";
    }
}

std::string GameTypeLowerName(GameType type) {
    switch (type) {
    case GameType::Snake:
        return "snake";
    case GameType::Spiral:
        return "spiral";
    case GameType::Classic:
    default:
        return "classic";
    }
}

} // namespace korvel
