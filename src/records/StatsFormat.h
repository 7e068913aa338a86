#pragma once
// How the statistics read on screen in the shown language: whole counts, a win rate with at
// most two decimals and no trailing zeros ("66.67%", German "66,67 %", Turkish "%66,67"),
// and the heights of the last games' bars in the times chart.

#include <string>
#include <vector>

namespace korvel {

class StatsFormat {
public:
    // The decimal separator and the place of the percent sign follow the locale's language
    // ("de", "pt-BR", "ja"…); an unknown one reads as English.
    static std::string Percent(float value, const std::string& locale);
    static std::string Count(int value) { return std::to_string(value); }
    // The last `bars` winning times, oldest first, each as a share (0 … 1) of the longest of
    // them; a win under a second still shows a sliver. Empty when there are none.
    static std::vector<float> LastTimesBars(const std::vector<int>& times, size_t bars);
    static constexpr float SLIVER = 0.04f;
};

} // namespace korvel
