#pragma once
// The target order of the numbers. Stored in saves as its number; the names are the keys
// under which the unfinished game of each type is kept.

#include <cstdint>
#include <string>

namespace korvel {

enum class GameType : int32_t {
    Classic = 0,
    Snake = 1,
    Spiral = 2,
};

// "Classic", "Snake", "Spiral"; any other stored value reads as "Classic", the order it is played in.
std::string GameTypeName(GameType type);

// "classic", "snake", "spiral": the tail of the localization key "game_type_…".
std::string GameTypeLowerName(GameType type);

} // namespace korvel
