#pragma once
// How well the game's shuffle scatters the numbers of a daily template: the share of numbers
// that a scramble leaves on the cell they start on. A narrow neck or a long corridor keeps
// the blank away from part of the board, and the numbers there stay home.

#include "board/BoardText.h"

namespace korvel {

class ShuffleStrength {
public:
    // Seeds of the measure: enough to smooth out a lucky walk, few enough for a whole level text.
    static constexpr int SEEDS = 20;

    // The mean, over the seeds 1 … seeds, of the share of numbers a scramble of the fresh daily
    // board of `dailyTemplate` leaves at home; 0 for a template without numbers.
    static double HomeShare(const BoardCodes& dailyTemplate, int seeds = SEEDS);
};

} // namespace korvel
