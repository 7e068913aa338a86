#pragma once
// The difficulty of an ordinary game; it sets the board side (value + 3). A daily challenge
// has None: its board size comes from its template.

#include <cstdint>
#include <string>

namespace korvel {

enum class Difficulty : int32_t {
    None = -1,
    Easy = 0,
    Basic = 1,
    Medium = 2,
    Hard = 3,
    Expert = 4,
    Pro = 5,
    Master = 6,
    Legend = 7,
};

constexpr int DIFFICULTY_COUNT = 8;

// Board side of a difficulty (Easy 3 … Legend 10); 0 for None or any unknown value.
int DifficultySide(Difficulty difficulty);

// "3x3" … "10x10" for 0 … 7, "_x_" for 99, "0x0" for every other stored number.
std::string GridSizeString(int32_t difficultyValue);

// "easy" … "legend"; empty for None or an unknown value.
std::string DifficultyLowerName(Difficulty difficulty);

// "difficulty_easy" … "difficulty_legend"; empty for None or an unknown value.
std::string DifficultyLocKey(Difficulty difficulty);

} // namespace korvel
