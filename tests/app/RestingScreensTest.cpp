// A screen at rest asks for no frame: a phone's battery pays for every frame drawn. The whole
// app is played to each tab, and the one the player ends on must let the frame loop sleep,
// whatever the tabs visited before left behind (a hidden screen keeps its nodes).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "daily/CalendarDateItem.h"
#include "game/ScriptedGame.h"
#include "platform/Engine.h"
#include "platform/TweenRunner.h"

namespace korvel {
namespace {

// Every tab once (closing each first visit's tutorial), ending on `last`.
void VisitEveryTabEndingOn(TestApp& app, const char* last) {
    for (const char* tab : {"dayChallengeButton", "awardsButton", "statsButton", "homeButton", last}) {
        EXPECT_TRUE(app.Tap(tab)) << tab;
        app.Advance(1.6);
        if (!app.App().State()["dialogs"].empty()) {
            app.Back();
            app.Advance(1);
        }
    }
}

CalendarDateItem* SelectedDay(TestApp& app) {
    for (CalendarDateItem* day : app.Root().GetComponentsInChildren<CalendarDateItem>())
        if (day->GetNode().ActiveInHierarchy() && day->IsSelectShown()) return day;
    return nullptr;
}

TEST(RestingScreens, AScreenLeftAloneAsksForNoFrameWhateverWasVisitedBefore) {
    for (const char* tab : {"homeButton", "awardsButton", "statsButton"}) {
        SCOPED_TRACE(tab);
        ScriptedGame game;
        ASSERT_TRUE(game.Started());
        VisitEveryTabEndingOn(game.app, tab);
        game.app.Advance(6); // past the daily calendar's pulse pause, had it gone on hidden
        Engine& engine = game.app.GetEngine();
        EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
        EXPECT_EQ(engine.SecondsUntilNextFrame(), std::numeric_limits<double>::infinity());
    }
}

TEST(RestingScreens, TheDailyCalendarSleepsBetweenItsSelectedDaysPulses) {
    ScriptedGame game;
    ASSERT_TRUE(game.Started());
    VisitEveryTabEndingOn(game.app, "dayChallengeButton");
    CalendarDateItem* day = SelectedDay(game.app);
    ASSERT_NE(day, nullptr);
    Node* holder = day->holder;
    ASSERT_NE(holder, nullptr);
    // Within a pulse's pause and punches the cell swells at least once, and the frame loop
    // sleeps through most of the pause.
    bool swelled = false;
    double longestSleep = 0;
    for (int frame = 0; frame < 60 * (CalendarDateItem::PULSE_DELAY + 2); ++frame) {
        longestSleep = std::max(longestSleep, game.app.GetEngine().SecondsUntilNextFrame());
        game.app.Advance(1.0 / 60);
        swelled |= std::abs(holder->localScale.x - 1) > 0.01f;
    }
    EXPECT_TRUE(swelled);
    EXPECT_GT(longestSleep, 1.0);
}

} // namespace
} // namespace korvel
