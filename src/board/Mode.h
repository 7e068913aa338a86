#pragma once
// How a game is played. Stored in saves as its number.

#include <cstdint>

namespace korvel {

enum class Mode : int32_t {
    None = -1,
    Game = 0,
    Progress = 1, // declared; nothing starts a game in it
    Daily = 2,
    Event = 3, // declared; nothing starts a game in it
};

} // namespace korvel
