// The daily screen's colours in every authored theme: the calendar's day numbers on the
// card, the selected day on its mark, future days, and the rings and marks against the card.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "themes/ThemeData.h"

namespace korvel {
namespace {

double Luminance(const ThemeColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(const ThemeColor& a, const ThemeColor& b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(DailyTheme, CalendarColoursStayReadableInEveryTheme) {
    struct Pair {
        const char* what;
        const char* fg;
        const char* bg;
        double minimum; // 4.5 for text, 3 for large bold figures, rings and marks
    };
    const Pair pairs[] = {
        {"playable day numbers on the card", "dateActive", "panel", 4.5},
        {"selected day on its mark", "dateSelect", "general", 4.5},
        {"future day numbers (44 bold: large text)", "dateInActive", "panel", 3.0},
        {"progress ring on the card", "dateMark", "panel", 3.0},
        {"selection mark on the card", "general", "panel", 3.0},
        {"medal count on the card", "title", "panel", 4.5},
        {"weekday headers on the card", "descr", "panel", 4.5},
        {"locked cup tint on the card", "cupLocked", "panel", 3.0},
    };
    std::vector<ThemeData> themes = ThemeData::LoadFile(std::string(KORVEL_SOURCE_ASSETS) + "/themes.json");
    ASSERT_GE(themes.size(), size_t(2));
    for (const ThemeData& theme : themes) {
        const auto* base = theme.Find("base");
        ASSERT_NE(base, nullptr) << theme.themeName;
        for (const Pair& p : pairs) {
            SCOPED_TRACE(theme.themeName + ": " + p.what);
            EXPECT_GE(Contrast(base->Find(p.fg), base->Find(p.bg)), p.minimum);
        }
        // Future days must read as different from playable ones.
        EXPECT_GE(Contrast(base->Find("dateActive"), base->Find("dateInActive")), 1.5) << theme.themeName;
    }
}

} // namespace
} // namespace korvel
