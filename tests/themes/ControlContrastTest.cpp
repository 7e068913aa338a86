// Every control stands out from what it is drawn on by at least 3 : 1 (non-text contrast) in
// every authored theme: the pill buttons' fills on dialog cards and on the page, the
// switches' two states, the unchosen swatch's ring, the bar's tabs, the header's icons.
// The high-contrast theme holds its controls, rings and the board's outline to 4.5 : 1
// and the captions on them to 7 : 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "themes/ThemeController.h"
#include "themes/ThemeData.h"

namespace korvel {
namespace {

// WCAG relative luminance of an opaque colour.
double Luminance(Color c) {
    auto linear = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr const char* HIGH_CONTRAST = "High Contrast";

TEST(ControlContrast, EveryControlStandsOutFromItsBackgroundInEveryTheme) {
    std::vector<ThemeData> themes = ThemeController::AuthoredThemes();
    ASSERT_GE(themes.size(), 5u);
    ASSERT_TRUE(std::any_of(themes.begin(), themes.end(),
                            [](const ThemeData& t) { return t.themeName == HIGH_CONTRAST; }));
    for (const ThemeData& theme : themes) {
        SCOPED_TRACE(theme.themeName);
        const bool high = theme.themeName == HIGH_CONTRAST;
        const double control = high ? 4.5 : 3.0, caption = high ? 7.0 : 3.0;
        const ThemeColors* base = theme.Find("base");
        const ThemeSet* buttons = theme.FindSet("buttons");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(buttons, nullptr);
        auto key = [&](const char* id) { return base->Find(id); };
        auto fill = [&](const char* set) {
            const ThemeSet::ColorSet* entry = buttons->Find(set);
            EXPECT_NE(entry, nullptr) << set;
            auto normal = entry ? entry->Find("normal") : std::nullopt;
            return normal.value_or(Color{});
        };
        struct Pair {
            const char* what;
            Color control, ground;
        } pairs[] = {
            {"primary button on a card", fill("primary"), key("panel")},
            {"primary button on the page", fill("primary"), key("background")},
            {"secondary button on a card", fill("secondary"), key("panel")},
            {"secondary button on the page", fill("secondary"), key("background")},
            {"switch on", key("toggleOn"), key("panel")},
            {"switch off", key("toggleOff"), key("panel")},
            {"unchosen swatch ring", key("controlBorder"), key("panel")},
            {"chosen swatch ring", key("general"), key("panel")},
            {"bar tab", key("navInactive"), key("navBar")},
            {"bar tab chosen", key("general"), key("navBar")},
            {"header icon", key("icon"), key("background")},
        };
        for (const Pair& p : pairs)
            EXPECT_GE(Contrast(p.control, p.ground), control) << p.what;
        if (high) {
            const ThemeColors* game = theme.Find("game");
            ASSERT_NE(game, nullptr);
            EXPECT_GE(Contrast(game->Find("gridOutline"), key("background")), control) << "board outline";
            EXPECT_GE(Contrast(game->Find("tile"), game->Find("grid")), control) << "tiles on the board";
        }
        // A button's caption still reads on its fill (large bold text: 3 : 1); a ringed
        // secondary pill's caption stands on its inside.
        Color secondaryGround = key("pillInside").a > 0 ? key("pillInside") : fill("secondary");
        EXPECT_GE(Contrast(key("title"), secondaryGround), caption) << "secondary caption";
        EXPECT_GE(Contrast(key("buttonText"), fill("primary")), caption) << "primary caption";
    }
}

} // namespace
} // namespace korvel
