/*
 * Turns statistics into what the screen shows: a percentage written by the rules of a language,
 * and chart bar heights relative to the longest time shown.
 */
#include "records/StatsFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvel {

namespace {

std::string Language(const std::string& locale) {
    // Without a separator, end is npos and substr keeps the whole string: "pt-BR" gives "pt", "ja"
    // stays "ja".
    size_t end = locale.find_first_of("-_");
    std::string language = locale.substr(0, end);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return language;
}

bool DecimalComma(const std::string& language) {
    for (const char* l : {"de", "es", "fr", "it", "pt", "ru", "tr"})
        if (language == l) return true;
    return false;
}

} // namespace

std::string StatsFormat::Percent(float value, const std::string& locale) {
    // A broken figure (a hand-edited save) reads as zero.
    if (!std::isfinite(value)) value = 0;
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.2f", double(value));
    std::string number = digits;
    // "0.##": no trailing zeros, no lone separator.
    while (!number.empty() && number.back() == '0') number.pop_back();
    // The zero trimming stops at the point, so zeros of the whole part survive: "100.00" becomes
    // "100." and then "100".
    if (!number.empty() && number.back() == '.') number.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    if (number == "-0") number = "0";
    std::string language = Language(locale);
    if (DecimalComma(language)) std::replace(number.begin(), number.end(), '.', ',');
    if (language == "tr") return "%" + number;
    if (language == "de" || language == "fr" || language == "es" || language == "ru") return number + " %";
    return number + "%";
}

std::vector<float> StatsFormat::LastTimesBars(const std::vector<int>& times, size_t bars) {
    size_t from = times.size() > bars ? times.size() - bars : 0;
    std::vector<int> last(times.begin() + from, times.end());
    // Starts at 0, so negative times cannot become the scale. Times 30, 60 and 0 give 0.5, 1 and
    // SLIVER; if all are 0, each bar is a SLIVER and nothing is divided by zero.
    int longest = 0;
    for (int t : last) longest = std::max(longest, t);
    std::vector<float> heights;
    heights.reserve(last.size());
    for (int t : last)
        heights.push_back(longest > 0 ? std::max(SLIVER, float(std::max(t, 0)) / float(longest)) : SLIVER);
    return heights;
}

} // namespace korvel
