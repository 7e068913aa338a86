// The player's text size as drawing and measuring see it: every label's size grows by it
// while best fit keeps the label's own floor, only the offered sizes are taken, a bad
// stored value draws at the normal size (told once), and the choice is there again when
// the app starts anew.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

Text Label(bool bestFit, bool wrap = true) {
    Text label;
    label.wrap = wrap;
    label.text = "Größe";
    label.fontSize = 40;
    label.bestFit = bestFit;
    label.bestFitMax = 40;
    label.bestFitMin = 32;
    return label;
}

class TextScaleTest : public ::testing::Test {
protected:
    TestApp app;
    SettingsStore& Store() { return app.GetEngine().Settings(); }
};

TEST_F(TextScaleTest, AStoredSizeScalesEveryLabelAndItsBestFitRange) {
    struct Case {
        std::optional<int> stored; // none: never chosen
        int percent;
        bool complaint; // the bad value is logged
    } cases[] = {
        {std::nullopt, 100, false}, {100, 100, false}, {115, 115, false}, {130, 130, false},
        {120, 100, true},           {0, 100, true},    {-130, 100, true}, {1300, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        app.ClearLog();
        if (c.stored)
            Store().SetInt(TextScale::SETTING_KEY, *c.stored);
        else
            Store().DeleteKey(TextScale::SETTING_KEY);
        EXPECT_EQ(TextScale::Percent(), c.percent);
        const float factor = c.percent / 100.0f;
        TextStyle plain = TextStyleOf(Label(false));
        EXPECT_FLOAT_EQ(plain.size, 40 * factor);
        // Best fit may still shrink a label to its own floor, wrapped or on one line.
        for (bool wrap : {true, false}) {
            TextStyle fitted = TextStyleOf(Label(true, wrap));
            EXPECT_FLOAT_EQ(fitted.size, 40 * factor);
            EXPECT_FLOAT_EQ(fitted.minSize, 32);
        }
        // A tile's number keeps the size its tile gives it.
        Text number = Label(true);
        number.followsTextSize = false;
        EXPECT_FLOAT_EQ(TextStyleOf(number).size, 40);
        EXPECT_FLOAT_EQ(TextStyleOf(number).minSize, 32);
        EXPECT_FLOAT_EQ(TextMeasure::FittedFontSize(Label(false), {1000, 1000}), 40 * factor);
        EXPECT_EQ(app.LogContains("is not offered"), c.complaint);
        // Asked for every label of every frame, a bad value is told only once.
        app.ClearLog();
        TextScale::Percent();
        EXPECT_FALSE(app.LogContains("is not offered"));
    }
}

TEST_F(TextScaleTest, OnlyAnOfferedSizeIsKeptAndItIsWrittenAtOnce) {
    ASSERT_TRUE(TextScale::SetPercent(130));
    for (int refused : {0, 99, 120, 200, -100}) {
        SCOPED_TRACE(refused);
        app.ClearLog();
        EXPECT_FALSE(TextScale::SetPercent(refused));
        EXPECT_TRUE(app.LogContains("not kept"));
        EXPECT_EQ(TextScale::Percent(), 130);
    }
    SettingsStore onDisk(Store().Path());
    EXPECT_EQ(onDisk.GetInt(TextScale::SETTING_KEY), 130);
}

TEST_F(TextScaleTest, ALargerSizeMakesAWrappedLabelTallerInTheSameBox) {
    Text label = Label(false);
    label.text = "A sentence long enough to wrap onto more than one line in a narrow box";
    const float normal = TextMeasure::PreferredHeight(label, 400);
    ASSERT_TRUE(TextScale::SetPercent(130));
    EXPECT_GT(TextMeasure::PreferredHeight(label, 400), normal * 1.2f);
    EXPECT_GT(TextMeasure::PreferredSize(label).x, 0);
}

TEST_F(TextScaleTest, ABoxThatHoldsALabelAtTheNormalSizeHoldsItAtEveryLargerOne) {
    struct Case {
        const char* text;
        bool wrap;
        Vec2 box;
        bool roomy; // the box holds the label at every size unshrunk
    } cases[] = {
        {"Statistik", false, {600, 120}, true},       {"Gesamtstatistik", false, {300, 70}, false},
        {"Alle Statistiken", true, {600, 120}, true}, {"Alle Statistiken", true, {200, 110}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text label = Label(true, c.wrap);
        label.text = c.text;
        for (int percent : TextScale::CHOICES) {
            SCOPED_TRACE(percent);
            ASSERT_TRUE(TextScale::SetPercent(percent));
            const TextLayout& layout = TextMeasure::LayoutIn(label, c.box);
            EXPECT_LE(layout.width, c.box.x);
            EXPECT_LE(layout.height, c.box.y);
            if (c.roomy) EXPECT_EQ(layout.pixelSize, std::lround(40 * percent / 100.0f));
        }
    }
}

TEST(TextScaleRestart, TheChosenSizeIsThereWhenTheAppStartsAgain) {
    TempFolder folder;
    TestAppOptions options;
    options.dataFolder = folder.Path();
    {
        TestApp first({}, options);
        EXPECT_EQ(TextScale::Percent(), 100);
        ASSERT_TRUE(TextScale::SetPercent(115));
    }
    TestApp second({}, options);
    EXPECT_EQ(TextScale::Percent(), 115);
    EXPECT_FLOAT_EQ(TextStyleOf(Label(true)).size, 46);
}

TEST(TextScaleWithoutStore, DrawsAtTheNormalSizeAndKeepsNothing) {
    ASSERT_EQ(SettingsStore::Current(), nullptr);
    EXPECT_EQ(TextScale::Percent(), 100);
    EXPECT_FALSE(TextScale::SetPercent(130));
    EXPECT_FLOAT_EQ(TextStyleOf(Label(false)).size, 40);
}

} // namespace
} // namespace korvel
