// The authored themes: every group and key the interface asks for, and readable text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "themes/ThemeData.h"

namespace korvel {
namespace {

// Keys that each theme's base group must hold. An optional key such as pillInside, which Pick
// reads, stays off this list.
const std::vector<std::string> BASE_KEYS = {
    "background", "title",       "descr",     "general",    "dateActive", "dateInActive",
    "dateSelect", "dateMark",    "cupLocked", "panel",      "separator",  "icon",
    "navBar",     "navInactive", "shade",     "buttonText", "toggleOn",   "toggleOff",
    "divider",    "default"};
const std::vector<std::string> GAME_KEYS = {"grid", "gridOutline", "tile", "tileHint", "tileNumber"};
const std::vector<std::string> BUTTON_STATES = {"normal", "highlighted", "pressed", "selected", "disabled"};
const std::vector<std::string> RIPPLE_STATES = {"normal", "highlight", "ripple"};
const std::vector<std::string> GRADIENT_STOPS = {"0", "1"};

// LoadFile answers an unusable file with the one built-in theme, so the count check in the key
// test also catches a file that could not be read.
std::vector<ThemeData> Themes() {
    return ThemeData::LoadFile(std::string(KORVEL_SOURCE_ASSETS) + "/themes.json");
}

// WCAG 2 relative luminance and contrast ratio; alpha is ignored (text is drawn opaque).
double Luminance(const ThemeColor& c) {
    // Turns a gamma-encoded sRGB channel into linear light: a straight line near black, a power
    // curve above it. A channel of 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(const ThemeColor& a, const ThemeColor& b) {
    double la = Luminance(a), lb = Luminance(b);
    // Lighter over darker makes the order of the arguments irrelevant, and the 0.05 keeps black
    // from dividing by zero: white with black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ThemeContrast, MatchesTheKnownExtremes) {
    EXPECT_NEAR(Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0, 1e-9);
}

TEST(ThemeAssets, FourOrMoreNamedThemesWithEveryGroupAndKey) {
    auto themes = Themes();
    ASSERT_GE(themes.size(), 4u);
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.themeName);
        EXPECT_FALSE(theme.themeName.empty());
        for (const auto& [group, keys] : {std::pair{"base", BASE_KEYS}, std::pair{"game", GAME_KEYS}}) {
            const ThemeColors* colors = theme.Find(group);
            ASSERT_NE(colors, nullptr) << group;
            for (const auto& key : keys) {
                // Searches the entries directly, because Find answers a missing key with a clear
                // colour and so cannot tell it from a key authored as transparent.
                bool present = std::any_of(colors->colorSet.begin(), colors->colorSet.end(),
                                           [&](const auto& e) { return e.id == key; });
                EXPECT_TRUE(present) << group << "/" << key;
                // A colour text that cannot be parsed reads as transparent black, so an alpha
                // above 0 also rules out a mistyped value.
                EXPECT_GT(colors->Find(key).a, 0.0f) << group << "/" << key;
            }
        }
        // Group, then the entries it must hold, then the states each entry must hold. Only
        // presence is checked here, so a transparent state passes.
        const std::vector<std::tuple<std::string, std::vector<std::string>, std::vector<std::string>>> sets =
            {{"buttons", {"primary", "secondary", "tab"}, BUTTON_STATES},
             {"ripple", {"primary", "list"}, RIPPLE_STATES},
             {"gradient", {"header", "card"}, GRADIENT_STOPS}};
        for (const auto& [group, entries, states] : sets) {
            const ThemeSet* set = theme.FindSet(group);
            ASSERT_NE(set, nullptr) << group;
            for (const auto& entry : entries) {
                const auto* colorSet = set->Find(entry);
                ASSERT_NE(colorSet, nullptr) << group << "/" << entry;
                for (const auto& state : states)
                    EXPECT_TRUE(colorSet->Find(state)) << group << "/" << entry << "/" << state;
            }
        }
    }
}

// One foreground and background to compare. For the buttons group the key joins entry and state,
// as in primary/pressed.
struct Pair {
    const char* what;
    std::string fgGroup, fgKey, bgGroup, bgKey;
    double minimum; // 4.5 for text, 3 for icons and large figures
};

// Needs the group, entry and state to be there, as the key test above requires, because the
// lookups are dereferenced directly.
ThemeColor Pick(const ThemeData& theme, const std::string& group, const std::string& key) {
    // A ringed secondary pill (its inside opaque) carries its caption on the inside.
    if (group == "buttons" && key == "secondary/normal") {
        // A theme without pillInside gets a clear colour with alpha 0 from Find and falls through
        // to the button's fill.
        ThemeColor inside = theme.Find("base")->Find("pillInside");
        if (inside.a > 0) return inside;
    }
    if (group == "base" || group == "game") return theme.Find(group)->Find(key);
    // "buttons/primary/normal"
    auto slash = key.find('/');
    // For primary/normal the slash is at 7, so the first part is primary and the rest from 8 is
    // normal.
    return *theme.FindSet(group)->Find(key.substr(0, slash))->Find(key.substr(slash + 1));
}

TEST(ThemeAssets, TextStaysReadableOnItsBackground) {
    const std::vector<Pair> pairs = {
        {"tile numbers on tiles", "game", "tileNumber", "game", "tile", 4.5},
        {"titles on the page", "base", "title", "base", "background", 4.5},
        {"secondary text on the page", "base", "descr", "base", "background", 4.5},
        {"accent text and links on the page", "base", "general", "base", "background", 4.5},
        {"titles in dialogs", "base", "title", "base", "panel", 4.5},
        {"secondary text in dialogs", "base", "descr", "base", "panel", 4.5},
        {"calendar days", "base", "dateActive", "base", "background", 4.5},
        {"selected calendar day", "base", "dateSelect", "base", "dateMark", 4.5},
        {"primary button text", "base", "buttonText", "buttons", "primary/normal", 4.5},
        {"primary button text pressed", "base", "buttonText", "buttons", "primary/pressed", 4.5},
        {"primary button text highlighted", "base", "buttonText", "buttons", "primary/highlighted", 4.5},
        {"secondary button text", "base", "title", "buttons", "secondary/normal", 4.5},
        {"active navigation item", "base", "general", "base", "navBar", 3.0},
        {"inactive navigation item", "base", "navInactive", "base", "navBar", 3.0},
        {"inactive tabs on the page", "base", "default", "base", "background", 4.5},
        {"accent figures on cards", "base", "general", "base", "panel", 4.5},
        {"dividers and disabled captions on the page", "base", "divider", "base", "background", 3.0},
        {"dividers on cards", "base", "divider", "base", "panel", 3.0},
    };
    // The stricter limit hangs on the theme's name; without this flag a rename would quietly drop
    // the theme to the ordinary limits.
    bool sawHighContrast = false;
    for (const auto& theme : Themes()) {
        // The high-contrast theme: every one of these texts at 7 : 1 (AAA).
        const bool high = theme.themeName == "High Contrast";
        sawHighContrast |= high;
        for (const auto& p : pairs) {
            SCOPED_TRACE(theme.themeName + ": " + p.what);
            double ratio = Contrast(Pick(theme, p.fgGroup, p.fgKey), Pick(theme, p.bgGroup, p.bgKey));
            // For the high-contrast theme 7 replaces each pair's own minimum, the 3.0 ones
            // included.
            EXPECT_GE(ratio, high ? 7.0 : p.minimum);
        }
    }
    EXPECT_TRUE(sawHighContrast);
}

} // namespace
} // namespace korvel
