// How the statistics read: the win rate in each language's form and the times chart's bars.

#include <gtest/gtest.h>

#include <cmath>

#include "records/StatsFormat.h"

namespace korvel {

struct PercentCase {
    float value;
    const char* locale;
    const char* shown;
};

TEST(StatsFormat, PercentHasAtMostTwoDecimalsInTheLanguagesForm) {
    const PercentCase cases[] = {
        {66.666664f, "en", "66.67%"}, {33.333332f, "en", "33.33%"}, {100, "en", "100%"},
        {50, "en", "50%"},            {0, "en", "0%"},              {12.5f, "en", "12.5%"},
        {200, "en", "200%"},          {66.666664f, "de", "66,67 %"}, {66.666664f, "fr", "66,67 %"},
        {66.666664f, "pt-BR", "66,67%"}, {66.666664f, "tr", "%66,67"}, {66.666664f, "ja", "66.67%"},
        {0.004f, "en", "0%"},         {NAN, "en", "0%"},            {66.666664f, "xx", "66.67%"},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(StatsFormat::Percent(c.value, c.locale), c.shown) << c.value << " in " << c.locale;
}

TEST(StatsFormat, BarsShowTheLastTimesAgainstTheLongest) {
    EXPECT_TRUE(StatsFormat::LastTimesBars({}, 10).empty());
    std::vector<float> bars = StatsFormat::LastTimesBars({99, 10, 20, 40}, 3);
    ASSERT_EQ(bars.size(), 3u) << "only the last three";
    EXPECT_FLOAT_EQ(bars[0], 0.25f);
    EXPECT_FLOAT_EQ(bars[1], 0.5f);
    EXPECT_FLOAT_EQ(bars[2], 1.0f);
    // Wins under a second still show, and a lone zero does not divide by zero.
    EXPECT_EQ(StatsFormat::LastTimesBars({0, 100}, 10)[0], StatsFormat::SLIVER);
    EXPECT_EQ(StatsFormat::LastTimesBars({0}, 10)[0], StatsFormat::SLIVER);
}

} // namespace korvel
