/*
 * Works on a copy of the state and returns it with the verdict; storing it and showing the prompt
 * are left to the caller.
 */
#include "rating/RateMeRule.h"

#include <climits>

namespace korvel {

namespace {
// The counter stops at the 32-bit limit instead of wrapping to a negative count.
int CountOne(int counter) {
    return counter == INT_MAX ? counter : counter + 1;
}
} // namespace

RateMeDecision DecideRateMe(const RateMeState& state, const RateMeThresholds& thresholds) {
    RateMeDecision decision;
    decision.after = state;
    if (state.gamesStarted < thresholds.firstAfter) {
        decision.verdict = RateMeVerdict::TooFewGames;
        return decision;
    }
    const int counter = state.sinceLastPrompt;
    // A counter of 0 does not wait. With repeatEvery 10, counters 1 to 9 wait and become 2 to 10,
    // and 10 goes on.
    if (counter != 0 && counter < thresholds.repeatEvery) {
        decision.verdict = RateMeVerdict::Waiting;
        decision.after.sinceLastPrompt = CountOne(counter);
        return decision;
    }
    if (!state.promptedThisRun) {
        decision.verdict = RateMeVerdict::Due;
        decision.after.promptedThisRun = true;
        decision.after.sinceLastPrompt = 0;
        return decision;
    }
    // The completion after a prompt arrives here with 0 and leaves 1, which starts the wait.
    decision.verdict = RateMeVerdict::AlreadyThisRun;
    decision.after.sinceLastPrompt = CountOne(counter);
    return decision;
}

} // namespace korvel
