#pragma once
// Whether a won game may ask the player for a rating, as a rule over plain numbers: games
// started, completions counted since the last prompt, and whether this run has prompted.
// A prompt needs the first threshold of started games; after it, one completion per run at
// most prompts, and only once the counter is back at 0 or has counted `repeatEvery`
// completions. Every completion that does not prompt past the threshold counts one more.

#include <cstdint>

namespace korvel {

struct RateMeThresholds {
    int64_t firstAfter = 1;   // games started before any prompt ("show_rate")
    int64_t repeatEvery = 10; // completions between two prompts ("show_rate_repeat")
};

struct RateMeState {
    int gamesStarted = 0;
    int sinceLastPrompt = 0; // "game.try.inappreview"
    bool promptedThisRun = false;
};

enum class RateMeVerdict {
    TooFewGames,    // below the first threshold: nothing changes
    Waiting,        // counting towards the next prompt
    Due,            // prompt now: the counter starts again at 0
    AlreadyThisRun, // would be due, but this run has prompted: counted instead
};

struct RateMeDecision {
    RateMeVerdict verdict = RateMeVerdict::TooFewGames;
    RateMeState after; // the state to keep
    bool Show() const { return verdict == RateMeVerdict::Due; }
};

RateMeDecision DecideRateMe(const RateMeState& state, const RateMeThresholds& thresholds);

} // namespace korvel
