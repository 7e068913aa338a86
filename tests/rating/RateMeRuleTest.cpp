// The due test of the rating prompt over plain numbers: the first threshold, the counter's
// wait between prompts, one prompt a run at most, and the counter never wrapping.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "rating/RateMeRule.h"

namespace korvel {
namespace {

TEST(RateMeRule, PromptsAfterTheThresholdThenOncePerRunEveryRepeatCompletions) {
    struct Case {
        const char* what;
        RateMeState before;
        RateMeThresholds thresholds;
        RateMeVerdict verdict;
        int counterAfter;
        bool promptedAfter;
    } cases[] = {
        {"no game started yet", {0, 0, false}, {1, 10}, RateMeVerdict::TooFewGames, 0, false},
        {"below the threshold, the counter is left alone",
         {2, 5, false},
         {3, 10},
         RateMeVerdict::TooFewGames,
         5,
         false},
        {"the first completion at the threshold", {1, 0, false}, {1, 10}, RateMeVerdict::Due, 0, true},
        {"a second completion in the same run",
         {2, 0, true},
         {1, 10},
         RateMeVerdict::AlreadyThisRun,
         1,
         true},
        {"counting between prompts", {9, 1, true}, {1, 10}, RateMeVerdict::Waiting, 2, true},
        {"counting in a fresh run", {9, 9, false}, {1, 10}, RateMeVerdict::Waiting, 10, false},
        {"the counter reached the repeat", {9, 10, false}, {1, 10}, RateMeVerdict::Due, 0, true},
        {"reached, but this run has prompted",
         {9, 10, true},
         {1, 10},
         RateMeVerdict::AlreadyThisRun,
         11,
         true},
        {"past the repeat (a lowered setting)", {9, 25, false}, {1, 10}, RateMeVerdict::Due, 0, true},
        {"a run starting at 0 after an earlier prompt", {30, 0, false}, {1, 10}, RateMeVerdict::Due, 0, true},
        {"the counter stops at its limit",
         {9, INT_MAX, true},
         {1, 10},
         RateMeVerdict::AlreadyThisRun,
         INT_MAX,
         true},
        {"a repeat of 0 prompts at every run's first completion",
         {9, 4, false},
         {1, 0},
         RateMeVerdict::Due,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RateMeDecision decision = DecideRateMe(c.before, c.thresholds);
        EXPECT_EQ(decision.verdict, c.verdict);
        EXPECT_EQ(decision.Show(), c.verdict == RateMeVerdict::Due);
        EXPECT_EQ(decision.after.sinceLastPrompt, c.counterAfter);
        EXPECT_EQ(decision.after.promptedThisRun, c.promptedAfter);
        EXPECT_EQ(decision.after.gamesStarted, c.before.gamesStarted);
    }
}

// Eight completions in each of three runs with the defaults: a prompt at the first, then
// one only once ten more have been counted, and only in a run that has not prompted yet.
TEST(RateMeRule, ThreeRunsOfCompletionsPromptWhereTheCounterSays) {
    RateMeState state{1, 0, false};
    std::vector<int> promptsAt;
    int completion = 0;
    for (int run = 0; run < 3; ++run) {
        state.promptedThisRun = false;
        for (int i = 0; i < 8; ++i) {
            ++completion;
            RateMeDecision decision = DecideRateMe(state, {});
            if (decision.Show()) promptsAt.push_back(completion);
            state = decision.after;
        }
    }
    // Run 1 prompts at 1 and counts 1..7; run 2 counts 8..10 and prompts at its fourth
    // (completion 12), then counts 1..4; run 3 counts 5..10 and prompts at completion 23.
    EXPECT_EQ(promptsAt, (std::vector<int>{1, 12, 23}));
}

} // namespace
} // namespace korvel
