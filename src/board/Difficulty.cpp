/*
 * Derives board side, size text and name keys from a difficulty's number. The functions test the
 * number with IsKnown first, since a stored value cast to the enum may lie outside it.
 */
#include "board/Difficulty.h"

#include <array>

namespace korvel {

namespace {
// Indexed by the enum's value, so the order must follow Difficulty.
constexpr std::array<const char*, DIFFICULTY_COUNT> LOWER_NAMES = {"easy",   "basic", "medium", "hard",
                                                                   "expert", "pro",   "master", "legend"};

bool IsKnown(int32_t value) {
    return value >= 0 && value < DIFFICULTY_COUNT;
}
} // namespace

int DifficultySide(Difficulty difficulty) {
    auto value = static_cast<int32_t>(difficulty);
    return IsKnown(value) ? value + 3 : 0;
}

std::string GridSizeString(int32_t difficultyValue) {
    // Tested before IsKnown, which would turn 99 into "0x0".
    if (difficultyValue == 99) return "_x_";
    if (!IsKnown(difficultyValue)) return "0x0";
    auto side = std::to_string(difficultyValue + 3);
    return side + "x" + side;
}

std::string DifficultyLowerName(Difficulty difficulty) {
    auto value = static_cast<int32_t>(difficulty);
    return IsKnown(value) ? LOWER_NAMES[value] : "";
}

std::string DifficultyLocKey(Difficulty difficulty) {
    auto name = DifficultyLowerName(difficulty);
    // Without this test an unknown value would yield the bare prefix "difficulty_".
    return name.empty() ? "" : "difficulty_" + name;
}

} // namespace korvel
