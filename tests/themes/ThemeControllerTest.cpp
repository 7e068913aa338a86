/*
 * Checks how colours are looked up by theme, group and key, and how the current theme follows the
 * stored "theme" setting. A controller built from three small themes serves both the instance
 * lookups and the static calls, including those of ThemeDataColors. Misses give a transparent
 * colour or a null pointer, and an index outside the themes counts as 0. A change is announced in
 * two steps, first the pre-change event and then the change itself, which stores the index before
 * its subscribers run. The last tests cover running without a controller and with the authored
 * file.
 */
#include <gtest/gtest.h>

#include "themes/CapturedLog.h"
#include "themes/LooksEngine.h"
#include "themes/ThemeController.h"
#include "themes/ThemeDataColors.h"

namespace korvel {
namespace {

// Three small themes: "Light" with both groups, "Dark" likewise, "Bare" without "game".
std::vector<ThemeData> ThreeThemes() {
    // The differences between the themes are what the tests use: just "Light" has a "buttons" set,
    // and "Bare" has one base colour and nothing else.
    return ThemeData::ParseList(R"({"themes": [
      {"themeName": "Light",
       "themeColors": [{"themeId": "base", "colorSet": [{"id": "background", "color": "#FFFFFF"},
                                                         {"id": "title", "color": "#101010"}]},
                       {"themeId": "game", "colorSet": [{"id": "tile", "color": "#EEEEEE"},
                                                         {"id": "tileNumber", "color": "#202020"}]}],
       "themeSet": [{"themeId": "buttons", "colorSet": [{"id": "primary", "color": [
                     {"id": "normal", "color": "#0000FF"}]}]}]},
      {"themeName": "Dark",
       "themeColors": [{"themeId": "base", "colorSet": [{"id": "background", "color": "#000000"},
                                                         {"id": "title", "color": "#F0F0F0"}]},
                       {"themeId": "game", "colorSet": [{"id": "tile", "color": "#303030"},
                                                         {"id": "tileNumber", "color": "#FAFAFA"}]}]},
      {"themeName": "Bare",
       "themeColors": [{"themeId": "base", "colorSet": [{"id": "background", "color": "#808080"}]}]}
    ]})");
}

// Dereferences the parse result, so it is meant for valid literals only.
ThemeColor Hex(const char* text) {
    return *ParseThemeColor(text);
}

class Themes : public ::testing::Test {
protected:
    // Members are built in this order, so the engine with its settings exists before the
    // controller and outlives it.
    LooksEngine app;
    ThemeController controller{ThreeThemes()};
};

TEST_F(Themes, LookupsByThemeGroupAndKey) {
    EXPECT_EQ(controller.GetColor(1, "base", "title"), Hex("#F0F0F0"));
    EXPECT_EQ(controller.GetBaseColor(0, "background"), Hex("#FFFFFF"));
    struct Miss {
        int theme;
        const char *group, *key;
    };
    // Each row misses for another reason: one past the last theme, a negative index, a theme
    // without the group, a group without the key, and "buttons", which is a set and not a colour
    // group.
    for (const auto& m : std::vector<Miss>{{3, "base", "title"},
                                           {-1, "base", "title"},
                                           {2, "game", "tile"},
                                           {0, "base", "descr"},
                                           {0, "buttons", "primary"}})
        EXPECT_EQ(controller.GetColor(m.theme, m.group, m.key), ThemeColor::Clear())
            << m.theme << " " << m.group << " " << m.key;
    // Unlike colours, whole groups report a miss as null. A bad theme index and a missing group
    // look the same to the caller.
    EXPECT_NE(controller.GetSet(0, "buttons"), nullptr);
    EXPECT_EQ(controller.GetSet(1, "buttons"), nullptr);
    EXPECT_EQ(controller.GetSet(7, "buttons"), nullptr);
    EXPECT_EQ(controller.GetColorSet(2, "game"), nullptr);
    EXPECT_NE(controller.GetColorSet(2, "base"), nullptr);
}

TEST_F(Themes, StoredIndexOutsideTheThemesCountsAsTheFirst) {
    EXPECT_EQ(ThemeController::Theme(), 0); // fresh install
    // With three themes the valid indexes are 0 to 2, so 3 is the nearest value that falls back to
    // 0 and 2 the last one kept.
    for (const auto& [stored, expected] :
         std::vector<std::pair<int, int>>{{5, 0}, {3, 0}, {-1, 0}, {2, 2}, {1, 1}}) {
        app.Settings().SetInt("theme", stored);
        EXPECT_EQ(ThemeController::Theme(), expected) << stored;
    }
    // The fallback also has to reach the name and the colours: with 5 stored, both come from
    // "Light".
    app.Settings().SetInt("theme", 5);
    EXPECT_EQ(ThemeController::ThemeName(), "Light");
    EXPECT_EQ(controller.GetBaseColor("title"), Hex("#101010"));
    app.Settings().SetInt("theme", 1);
    EXPECT_EQ(ThemeController::ThemeName(), "Dark");
    EXPECT_EQ(ThemeDataColors::Title(), Hex("#F0F0F0"));
    EXPECT_EQ(ThemeController::GetData().size(), 3u);
}

TEST_F(Themes, ThemeWithoutGameGroupGivesTransparentBoard) {
    // Setting the index directly is enough, without raising a change event: the next colour read
    // already uses the new theme.
    app.Settings().SetInt("theme", 2);
    EXPECT_EQ(ThemeDataColors::TileColor(), ThemeColor::Clear());
    EXPECT_EQ(ThemeDataColors::NumberColor(), ThemeColor::Clear());
    EXPECT_EQ(ThemeDataColors::Background(), Hex("#808080"));
    app.Settings().SetInt("theme", 0);
    EXPECT_EQ(ThemeDataColors::TileColor(), Hex("#EEEEEE"));
}

TEST_F(Themes, ChangeIsStoredOnDiskBeforeAnyoneHearsOfIt) {
    std::vector<std::string> seen;
    // The handlers record what is stored at the moment they run. The default of -1 makes "stored
    // -1" mean that nothing has been written yet.
    auto pre = ThemeController::onPreThemeChanged.Subscribe([&](int i) {
        seen.push_back("pre " + std::to_string(i) + " stored " + std::to_string(app.StoredInt("theme", -1)));
    });
    auto first = ThemeController::onThemeChanged.Subscribe([&](int i) {
        seen.push_back("first " + std::to_string(i) + " stored " +
                       std::to_string(app.StoredInt("theme", -1)) + " current " +
                       std::to_string(ThemeController::Theme()));
    });
    auto second = ThemeController::onThemeChanged.Subscribe([&](int i) { seen.push_back("second"); });
    // The pre-change call leaves the setting alone; the second call writes it and then notifies. A
    // subscriber reading the current theme in onThemeChanged therefore gets the new one.
    ThemeController::RaiseOnThemePreChanged(2);
    ThemeController::RaiseOnThemeChanged(2);
    // The events are static and outlive this test, while the handlers hold references to its
    // locals. Left subscribed, they would run on dead objects when a later test raises a change.
    ThemeController::onPreThemeChanged.Unsubscribe(pre);
    ThemeController::onThemeChanged.Unsubscribe(first);
    ThemeController::onThemeChanged.Unsubscribe(second);
    // The order of the entries matters too: "first" precedes "second", so subscribers run in the
    // order they subscribed.
    EXPECT_EQ(seen, (std::vector<std::string>{"pre 2 stored -1", "first 2 stored 2 current 2", "second"}));
}

TEST(ThemesWithoutController, EverythingIsTransparentAndTheFirstTheme) {
    LooksEngine app;
    CapturedLog log;
    // A nonzero index is stored so that the 0 below comes from the missing controller and not from
    // an unset setting.
    app.Settings().SetInt("theme", 2);
    EXPECT_EQ(ThemeController::Theme(), 0);
    EXPECT_EQ(ThemeDataColors::General(), ThemeColor::Clear());
    EXPECT_TRUE(ThemeController::GetData().empty());
    EXPECT_EQ(ThemeController::ThemeName(), "");
    EXPECT_TRUE(log.Contains("Not found instance: ThemeController"));
}

TEST(ThemesAuthored, ControllerServesTheAuthoredFile) {
    LooksEngine app;
    ThemeController controller(ThemeController::AuthoredThemes());
    // Must hold before data[1] is read below.
    ASSERT_GE(controller.data.size(), 4u);
    ThemeController::RaiseOnThemeChanged(1);
    EXPECT_EQ(ThemeController::ThemeName(), controller.data[1].themeName);
    // A transparent result would mean that the lookup missed, so this shows that the authored base
    // group is reached through the static accessors.
    EXPECT_NE(ThemeDataColors::Background(), ThemeColor::Clear());
}

} // namespace
} // namespace korvel
